#include "shell/TFOpenConf.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "shell/Projects.h"
#include "shell/Workspace.h"
#include "widgets/BottomBar.h"
#include "widgets/FitLabel.h"
#include "widgets/FlatButton.h"
#include "widgets/Look.h"
#include "widgets/TitlePanel.h"

using Look::Q;

namespace {
constexpr int List_Left = 16, List_Top = 94, Margin = 16;
}

TFOpenConf::TFOpenConf(Workspace &workspace, QWidget *parent)
    : BuiltOnShowDialog(parent), workspace_(workspace) {
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  resize(377, 351);
  setMinimumSize(280, 220);
  Set_Lang();
}

void TFOpenConf::Create_Controls() {
  P_Title = new TitlePanel(Q(workspace_.SW_Code), this);
  Label1 = new QLabel(this);
  Label1->move(16, 70);
  ListBox1 = new QListWidget(this);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  P_Bottom = new BottomBar(this);
  P_Bottom->Keep_Buttons_Right(true);
  Btn_OK = P_Bottom->Btn_OK;
  Btn_Cancel = P_Bottom->Btn_Cancel;
  Lay_Out();

  // The name follows the highlight, which mouse and keyboard both move; a click on the empty
  // area of the list clears it. There is no double-click action.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    Name_Conf = selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
  });
  connect(Btn_OK, &QPushButton::clicked, this, &TFOpenConf::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  Set_Lang();
}

void TFOpenConf::Set_Lang() {
  const Workspace &ws = workspace_;
  setWindowTitle(Q(ws.Message(200)));
  // The title is set at once; the controls' texts when they are built.
  if (!Has_Controls())
    return;
  Fit_In_Parent(P_Title->L_SW_Desc, Q(ws.Message(201)));
  Label1->setText(Q(ws.Message(202)));
  Label1->adjustSize();
  Btn_OK->setText(Q(ws.Message(203)));
  Btn_Cancel->setText(Q(ws.Message(204)));
  ListBox1->setToolTip(Q(ws.Message(205)));
  Btn_OK->setToolTip(Q(ws.Message(206)));
  Btn_Cancel->setToolTip(Q(ws.Message(207)));
}

void TFOpenConf::Load_Existing_Configuration() {
  SL = List_Projects(workspace_.Projects_Dir);
}

int TFOpenConf::Search_Open_Conf(const std::string &snc) const {
  return ::Search_Open_Conf(SL, snc);
}

void TFOpenConf::showEvent(QShowEvent *event) {
  Load_Existing_Configuration();
  ListBox1->clear();
  for (const std::string &name : SL)
    ListBox1->addItem(Q(name));
  Select_Active_Project();
  BuiltOnShowDialog::showEvent(event);
}

void TFOpenConf::Select_Active_Project() {
  const std::string active =
      workspace_.Project_Open() ? workspace_.Project_Dir.filename().string() : std::string();
  int row = Search_Open_Conf(active);
  if (row < 0 && !SL.empty())
    row = 0;
  ListBox1->setCurrentRow(row);
  Name_Conf = row >= 0 ? SL[static_cast<size_t>(row)] : std::string();
}

void TFOpenConf::Btn_OKClick() {
  // OK acts on what the user sees: with projects listed but none highlighted it opens nothing
  // and leaves the open project as it is. OK on an empty list still closes the project.
  if (Name_Conf.empty() && ListBox1->count() > 0)
    reject();
  else
    accept();
}

// Enter is the keyboard's OK, on the list as anywhere in the window; on a focused Cancel it is
// that button's click. The list itself only reports Enter and leaves it to the window.
void TFOpenConf::keyPressEvent(QKeyEvent *event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    BuiltOnShowDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  if (Btn_Cancel->hasFocus())
    reject();
  else
    Btn_OKClick();
}

void TFOpenConf::resizeEvent(QResizeEvent *event) {
  BuiltOnShowDialog::resizeEvent(event);
  Lay_Out();
}

void TFOpenConf::Lay_Out() {
  if (!Has_Controls())
    return;
  P_Title->setGeometry(0, 0, width(), 69);
  P_Bottom->setGeometry(0, height() - 40, width(), 40);
  ListBox1->setGeometry(List_Left, List_Top, width() - List_Left - Margin,
                        height() - 40 - 8 - List_Top);
}
