/*
 * Builds and fills the read-only notes dialog. The constructor fixes only the frame.
 * Create_Controls lays out a title panel, a word-wrapped list and a bottom bar with a single close
 * button. Show_Findings builds those controls first, then sets every text from the workspace's
 * current language and lists one line per finding. Notes_Link_Text uses the singular message for
 * exactly one finding and the count-formatted message for any other number, zero included.
 */
#include "check/TFProject_Notes.h"

#include <QLabel>
#include <QListWidget>

#include "common/MessageFormat.h"
#include "localisation/AddedMessages.h"
#include "shell/Workspace.h"
#include "widgets/BottomBar.h"
#include "widgets/FitLabel.h"
#include "widgets/FlatButton.h"
#include "widgets/Look.h"
#include "widgets/TitlePanel.h"

using Look::Q;

namespace {
constexpr int Client_Width = 694, Client_Height = 396;
constexpr int Title_Height = 69, Bar_Height = 40, Margin = 16;
} // namespace

TFProject_Notes::TFProject_Notes(const Workspace &workspace, QWidget *parent)
    : BuiltOnShowDialog(parent), workspace_(workspace) {
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(Client_Width, Client_Height);
}

void TFProject_Notes::Create_Controls() {
  P_Title = new TitlePanel(Q(workspace_.SW_Code), this);
  P_Title->setGeometry(0, 0, Client_Width, Title_Height);
  LB_Notes = new QListWidget(this);
  // The list fills the space between the title panel and the bar, with 8 pixels to spare: 694 - 2
  // * 16 = 662 wide, and 396 - 69 - 40 - 8 = 279 high.
  LB_Notes->setGeometry(Margin, Title_Height, Client_Width - 2 * Margin,
                        Client_Height - Title_Height - Bar_Height - 8);
  LB_Notes->setWordWrap(true);
  LB_Notes->setSpacing(3);
  LB_Notes->setSelectionMode(QAbstractItemView::SingleSelection);
  LB_Notes->setFocusPolicy(Qt::StrongFocus);

  P_Bottom = new BottomBar(this);
  P_Bottom->setGeometry(0, Client_Height - Bar_Height, Client_Width, Bar_Height);
  P_Bottom->Place_Buttons(16, 134);
  // One button is enough: the report changes nothing.
  P_Bottom->Btn_Cancel->hide();
  Btn_Close = P_Bottom->Btn_OK;
  connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
}

void TFProject_Notes::Show_Findings(const std::vector<Project_Finding> &findings) {
  // This comes first because P_Title, LB_Notes and Btn_Close, used below, start out null.
  Build_Controls();
  setWindowTitle(Q(workspace_.Message(Added_Message::Notes_Title)));
  Btn_Close->setText(Q(workspace_.Message(Added_Message::Notes_Close)));
  Fit_In_Parent(P_Title->L_SW_Desc, Notes_Link_Text(workspace_, findings.size()) +
                                        QStringLiteral(": ") + Q(workspace_.Project_Name));
  // Cleared so that a second call replaces the earlier findings instead of adding to them.
  LB_Notes->clear();
  // The codes are for scripts (the command-line check); the user reads places and sentence.
  for (const Project_Finding &finding : findings)
    LB_Notes->addItem(Q(Finding_Text(finding, workspace_.Message_Table)));
}

QString Notes_Link_Text(const Workspace &workspace, size_t count) {
  if (count == 1)
    return Q(workspace.Message(Added_Message::One_Note));
  return Q(Format_Message(workspace.Message(Added_Message::Some_Notes),
                          {static_cast<long long>(count)}));
}
