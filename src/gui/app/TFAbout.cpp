/*
 * Builds the About dialog at fixed coordinates. The constructor sets only the window frame and the
 * Open_Url action. Create_Controls places the picture, the text labels, the web address and the OK
 * button. Clicking the picture or the address calls Open_Url with the maker's home page, and OK
 * accepts the dialog.
 */
#include "app/TFAbout.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "shell/ProductIdentity.h"
#include "widgets/ClickableLabel.h"
#include "widgets/FlatButton.h"
#include "widgets/Glyphs.h"
#include "widgets/Look.h"

namespace {
// The bold font is a copy of the label's own, so the size and family inherited from the dialog are
// kept. adjustSize runs after the move and sizes the label to its text, so only the top-left
// corner is fixed.
QLabel *Text_Label(QWidget *parent, const QString &text, int left, int top, bool bold = false) {
  auto *label = new QLabel(text, parent);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->move(left, top);
  label->adjustSize();
  return label;
}
} // namespace

TFAbout::TFAbout(const QString &product_desc, QWidget *parent)
    : BuiltOnShowDialog(parent), product_desc_(product_desc) {
  // The default opens the address with the desktop's handler. The member is public, so a holder of
  // the window can put another action in its place; both links call whatever is set at click time.
  Open_Url = [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); };
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("About"));
  // These two numbers are repeated in Create_Controls, which places the web address from the
  // bottom-right corner.
  setFixedSize(425, 148);
}

void TFAbout::Create_Controls() {
  Image1 = new ClickableLabel(this);
  Image1->setGeometry(32, 24, 81, 81);
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setPixmap(Glyphs::Product_Picture(81));

  Text_Label(this, QStringLiteral("Software Sorvane "), 136, 16, true);
  L_Product = Text_Label(this, product_desc_, 136, 36);
  Text_Label(this, QStringLiteral("Software Code : "), 136, 60);
  Text_Label(this, QString::fromLatin1(Product_SW_Code), 260, 60, true);
  Text_Label(this, QStringLiteral("Version :"), 136, 78);
  Text_Label(this, QString::fromLatin1(Current_Version), 260, 78, true);
  Text_Label(this, QStringLiteral("Document Code :"), 136, 96);
  Text_Label(this, QString::fromLatin1(Manual_Code), 260, 96, true);

  LL_Web = new ClickableLabel(this);
  // The link look is plain HTML styling. The click comes from ClickableLabel's clicked signal, not
  // from a hyperlink.
  LL_Web->setText(QStringLiteral("<span style=\"color:#0000FF; text-decoration:underline\">%1"
                                 "</span>")
                      .arg(QString::fromLatin1(Maker_Web_Host)));
  LL_Web->setCursor(Qt::PointingHandCursor);
  LL_Web->adjustSize();
  // Places the address 16 px from the right edge and 14 px from the bottom: a 120 by 16 text lands
  // at 289, 118.
  LL_Web->move(425 - 16 - LL_Web->width(), 148 - 14 - LL_Web->height());

  Btn_OK = new FlatButton(FlatButton::Kind::Plain, QIcon(), this);
  Btn_OK->setText(QStringLiteral("OK"));
  Btn_OK->setGeometry(32, 112, 81, 26);
  Btn_OK->setDefault(true);
  connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);

  // Picture and address share this one action, so changing Open_Url changes both.
  auto open_home = [this] { Open_Url(QString::fromStdString(Maker_Home_Page())); };
  connect(Image1, &ClickableLabel::clicked, this, open_home);
  connect(LL_Web, &ClickableLabel::clicked, this, open_home);
}
