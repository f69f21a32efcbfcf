/*
 * Lists the open project's update records in a table and, for the selected one, its changes
 * against the project as it now stands, with Restore putting that record back. FormShow rebuilds
 * History and the rows in the same order, so a row index is a record index for Selected. Each
 * change of current row runs Show_Changes, which compares again and enables Restore only while a
 * record is selected. Controls are built on the first showing, so until then Set_Lang sets only
 * the title.
 */
#include "history/TFHistory.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "common/MessageBoxes.h"
#include "common/MessageFormat.h"
#include "history/HistoryCompare.h"
#include "history/HistoryReasons.h"
#include "history/RestoreRecord.h"
#include "shell/Workspace.h"
#include "update/UpdateJob.h"
#include "widgets/BottomBar.h"
#include "widgets/FitLabel.h"
#include "widgets/FlatButton.h"
#include "widgets/Look.h"
#include "widgets/TitlePanel.h"

using Look::Q;
namespace M = History_Messages;

namespace {
// Pixel layout: the records table sits right under the title, the other controls stack below it,
// and the bottom bar fills the last Bar_Height pixels.
constexpr int Client_Width = 694, Client_Height = 396;
constexpr int Title_Height = 69, Bar_Height = 40, Margin = 16;
} // namespace

TFHistory::TFHistory(Workspace &workspace, MessageBoxes &boxes, QWidget *parent)
    : BuiltOnShowDialog(parent), workspace_(workspace), boxes_(boxes) {
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(Client_Width, Client_Height);
  Set_Lang();
}

void TFHistory::Create_Controls() {
  P_Title = new TitlePanel(Q(workspace_.SW_Code), this);
  P_Title->setGeometry(0, 0, Client_Width, Title_Height);
  const int inner = Client_Width - 2 * Margin;
  LV_Records = new QTreeWidget(this);
  LV_Records->setGeometry(Margin, Title_Height, inner, 120);
  LV_Records->setRootIsDecorated(false);
  LV_Records->setColumnCount(5);
  LV_Records->setSelectionMode(QAbstractItemView::SingleSelection);
  LV_Records->header()->setStretchLastSection(true);
  // Widths of the first four columns. The fifth, the updater, takes whatever is left, because the
  // last section stretches.
  for (const auto &[column, width] : {std::pair{0, 40}, {1, 130}, {2, 120}, {3, 190}})
    LV_Records->setColumnWidth(column, width);
  L_Skipped = new QLabel(this);
  L_Skipped->setGeometry(Margin, Title_Height + 122, inner, 16);
  L_Changes = new QLabel(this);
  L_Changes->move(Margin, Title_Height + 140);
  LB_Changes = new QListWidget(this);
  LB_Changes->setGeometry(Margin, Title_Height + 158, inner, 100);
  L_Result = new QLabel(this);
  L_Result->setGeometry(Margin, Title_Height + 262, inner, 16);

  P_Bottom = new BottomBar(this);
  P_Bottom->setGeometry(0, Client_Height - Bar_Height, Client_Width, Bar_Height);
  P_Bottom->Place_Buttons(16, 134);
  // The bar's OK and Cancel buttons serve as Restore and Close. Close ends the dialog with accept,
  // since Restore has already acted at once.
  Btn_Restore = P_Bottom->Btn_OK;
  Btn_Close = P_Bottom->Btn_Cancel;
  connect(Btn_Restore, &QPushButton::clicked, this, &TFHistory::Btn_RestoreClick);
  connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
  connect(LV_Records, &QTreeWidget::currentItemChanged, this, [this] { Show_Changes(); });
  // Called again now that the controls exist; the constructor's call could only set the title.
  Set_Lang();
}

void TFHistory::Set_Lang() {
  const Workspace &ws = workspace_;
  setWindowTitle(Q(ws.Message(M::Window_Title)));
  // The title is set at once; the controls' texts when they are built.
  if (!Has_Controls())
    return;
  Fit_In_Parent(P_Title->L_SW_Desc, Q(ws.Message(M::Window_Description) + ": " + ws.Project_Name));
  LV_Records->setHeaderLabels({Q(ws.Message(M::Column_Number)), Q(ws.Message(M::Column_Date)),
                               Q(ws.Message(M::Column_Device)), Q(ws.Message(M::Column_Option)),
                               Q(ws.Message(M::Column_Updater))});
  Look::Set_Caption(L_Changes, ws.Message(M::Changes_Caption));
  Btn_Restore->setText(Q(ws.Message(M::Restore_Button)));
  Btn_Restore->setToolTip(Q(ws.Message(M::Restore_Hint)));
  Btn_Close->setText(Q(ws.Message(M::Close_Button)));
}

void TFHistory::FormShow() {
  Set_Lang();
  L_Result->clear();
  LV_Records->clear();
  // With no project open the history is empty, which leaves the table empty and Restore disabled.
  History =
      workspace_.Project_Open() ? List_Update_History(workspace_.Project_Dir) : Update_History{};
  for (const History_Entry &entry : History.Records) {
    const Record_Manifest &m = entry.Manifest;
    // Records that are not updates get no device, and a before-restore text in the option column.
    const bool update = m.Kind == Record_Kind::Update;
    auto *row = new QTreeWidgetItem(LV_Records);
    row->setText(0, QString::number(entry.Number));
    row->setText(1, Q(Display_Time(m.Local_Time)));
    if (update) {
      row->setText(2, Q(m.Device_Address));
      // Update options map to consecutive messages: option n reads message
      // First_Update_Option_Message + n.
      row->setText(3, Q(workspace_.Message(First_Update_Option_Message + m.Update_Option)));
    } else {
      row->setText(3, Q(workspace_.Message(M::Before_Restore)));
    }
    row->setText(4, Q(History_Reason_In_Words(m.Updater_Ending, workspace_.Message_Table)));
  }
  // The notes of the records left out: the first in the line, all of them in its hint.
  QStringList skipped;
  if (!History.Problem.empty())
    skipped << Q(History_Reason_In_Words(History.Problem, workspace_.Message_Table));
  for (const Skipped_Record &record : History.Skipped)
    skipped << Q(Fill_Texts(
        workspace_.Message(M::Skipped_Record),
        {record.Name, History_Reason_In_Words(record.Reason, workspace_.Message_Table)}));
  L_Skipped->setText(skipped.isEmpty() ? QString() : skipped.front());
  L_Skipped->setToolTip(skipped.join(QLatin1Char('\n')));
  // The record the main window's line speaks of: the last that sent the configuration. Each
  // selection compiles the project to compare: selected quietly, compared once.
  const History_Entry *last = Last_Configuration_Update(History);
  // Last_Configuration_Update points into History.Records, so the pointer difference is the row.
  // When it finds none, the first row, the newest, is taken.
  const int selected = last ? static_cast<int>(last - History.Records.data()) : 0;
  if (LV_Records->topLevelItemCount() > 0) {
    const QSignalBlocker quiet(LV_Records);
    LV_Records->setCurrentItem(LV_Records->topLevelItem(selected));
  }
  // This also runs when the table is empty, which clears the changes and disables Restore.
  Show_Changes();
}

const History_Entry *TFHistory::Selected() const {
  // With no current item the index is -1, which the check below treats like an out-of-range row.
  const int row = LV_Records->indexOfTopLevelItem(LV_Records->currentItem());
  if (row < 0 || row >= static_cast<int>(History.Records.size()))
    return nullptr;
  return &History.Records[static_cast<size_t>(row)];
}

void TFHistory::Show_Changes() {
  LB_Changes->clear();
  const History_Entry *entry = Selected();
  Btn_Restore->setEnabled(entry != nullptr);
  if (!entry)
    return;
  std::string problem;
  // An empty optional means the comparison failed and problem says why; an empty list means there
  // are no differences.
  const auto changes = Record_Changes(workspace_.Project_Dir, *entry, problem);
  if (!changes)
    LB_Changes->addItem(Q(History_Reason_In_Words(problem, workspace_.Message_Table)));
  else if (changes->empty())
    LB_Changes->addItem(Q(workspace_.Message(M::No_Changes)));
  else
    for (const Config_Change &change : *changes)
      LB_Changes->addItem(Q(Change_In_Words(change, workspace_.Message_Table)));
}

void TFHistory::Btn_RestoreClick() {
  const History_Entry *entry = Selected();
  if (!entry)
    return;
  // The number is copied because FormShow below replaces History, leaving entry dangling.
  const int number = entry->Number;
  if (!boxes_.Confirm(M::Restore_Question,
                      Format_Message(workspace_.Message(M::Restore_Question), {number})))
    return;
  const Restore_Result result = Restore_Record(workspace_.Project_Dir, number);
  // The list is rebuilt whether or not the restore worked, so a record kept by it appears and the
  // selection goes back to the last configuration update.
  FormShow();
  if (!result.Ok) {
    boxes_.Error(M::Restore_Failed,
                 Fill_Texts(workspace_.Message(M::Restore_Failed),
                            {History_Reason_In_Words(result.Problem, workspace_.Message_Table)}));
    return;
  }
  // Names both the restored record and Kept_Number, the record that now holds the state from
  // before the restore.
  L_Result->setText(
      Q(Format_Message(workspace_.Message(M::Restored), {number, result.Kept_Number})));
}

void TFHistory::showEvent(QShowEvent *event) {
  // Only a show asked for by the program reloads; a show from the window system keeps the current
  // list and selection.
  if (!event->spontaneous())
    FormShow();
  BuiltOnShowDialog::showEvent(event);
}
