/*
 * Asks for a new project's name in a fixed 331×162 dialog whose controls are made on first
 * showing. OK, or Enter in the name field, passes the text to Create_Project. A nonzero result is
 * a message number: it is shown as an error and the dialog stays open. Zero accepts the dialog.
 */
#include "shell/TFNew_Project.h"

#include <QLabel>
#include <QLineEdit>

#include "common/MessageBoxes.h"
#include "shell/Projects.h"
#include "shell/Workspace.h"
#include "widgets/BottomBar.h"
#include "widgets/FitLabel.h"
#include "widgets/FlatButton.h"
#include "widgets/Look.h"
#include "widgets/TitlePanel.h"

using Look::Q;

TFNew_Project::TFNew_Project(Workspace &workspace, MessageBoxes &boxes, QWidget *parent)
    : BuiltOnShowDialog(parent), workspace_(workspace), boxes_(boxes) {
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(331, 162);
  // No controls exist yet, so this call sets only the window title.
  Set_Lang();
}

void TFNew_Project::Create_Controls() {
  P_Title = new TitlePanel(Q(workspace_.SW_Code), this);
  P_Title->setGeometry(0, 0, 331, 69);
  Label1 = new QLabel(this);
  Label1->move(16, 70);
  E_New_Proj = new QLineEdit(this);
  E_New_Proj->setGeometry(16, 94, 297, 21);
  P_Bottom = new BottomBar(this);
  // The 40-high bar starts at 122, so it ends at the window's bottom edge at 162.
  P_Bottom->setGeometry(0, 162 - 40, 331, 40);
  P_Bottom->Place_Buttons(85, 203);
  Btn_OK = P_Bottom->Btn_OK;
  Btn_Cancel = P_Bottom->Btn_Cancel;

  connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
  // Enter in the field behaves exactly like OK, including the error path.
  connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  Set_Lang();
}

void TFNew_Project::Set_Lang() {
  const Workspace &ws = workspace_;
  setWindowTitle(Q(ws.Message(100)));
  // The title is set at once; the controls' texts when they are built.
  if (!Has_Controls())
    return;
  Fit_In_Parent(P_Title->L_SW_Desc, Q(ws.Message(101)));
  Label1->setText(Q(ws.Message(102)));
  Label1->adjustSize();
  Btn_OK->setText(Q(ws.Message(103)));
  Btn_Cancel->setText(Q(ws.Message(104)));
  E_New_Proj->setToolTip(Q(ws.Message(108)));
  Btn_OK->setToolTip(Q(ws.Message(109)));
  Btn_Cancel->setToolTip(Q(ws.Message(110)));
}

void TFNew_Project::showEvent(QShowEvent *event) {
  // Every showing starts with an empty field that already has the focus.
  E_New_Proj->clear();
  E_New_Proj->setFocus();
  BuiltOnShowDialog::showEvent(event);
}

void TFNew_Project::Btn_OKClick() {
  // The name exactly as typed, never trimmed: blanks at either end are refused, not removed.
  const int failure = Create_Project(workspace_, E_New_Proj->text().toStdString());
  if (failure != 0) {
    // The same code is both the error number and the index of its message text.
    boxes_.Error(failure, workspace_.Message(failure));
    return;
  }
  accept();
}
