/*
 * Builds the Set Access rule table and routes the row buttons to the rule grid. Create_View lays
 * out twelve data columns beside a 40-wide number column. The Dev/Sen, Function and byte-count
 * lists also offer an empty choice, and the Type list is worked out per row from that row's
 * Dev/Sen text. Set_Lang reloads captions and header hints from the workspace's messages. Each row
 * button acts on the view's current row; the ones that edit wrap the change in Undoable and then
 * call Refresh.
 */
#include "dali/SetAccessPage.h"

#include "rows/GridRowsCB.h"
#include "dali/ChoiceLists.h"
#include "dali/GridModel.h"
#include "dali/GridView.h"
#include "dali/RowQuestions.h"
#include "shell/Workspace.h"

namespace {

constexpr int Number_Column_Width = 40;

} // namespace

SetAccessPage::SetAccessPage(Workspace &workspace, QWidget *parent)
    : GridPage(parent), workspace_(workspace) {}

GridView *SetAccessPage::Create_View() {
  using Editor = Grid_Column::Editor;
  const QColor device(0xE0, 0xFA, 0xFE), timing(0xA8, 0xFF, 0xA8), data(0xFC, 0xD6, 0xF4);
  // Every list of a rule may be emptied again.
  const QStringList dev_sen = Or_Empty(Choice_Items(DevSen)),
                    num_bytes = Or_Empty(Choice_Items(NumBytes));
  // dev_sen and num_bytes are captured by value, so those lists are fixed when the view is built.
  // The Type and Function callbacks capture this and read the page on each call, so later
  // Set_Function_Entries calls show up without rebuilding the view.
  std::vector<Grid_Column> columns = {
      {50, Editor::Check_Box, QColor(0xFF, 0xD8, 0xB0), nullptr},
      {80, Editor::List, device, [dev_sen](int) { return dev_sen; }},
      {120, Editor::List, device, [this](int row) { return Type_Items(row); }},
      {80, Editor::Text, device, nullptr},
      {60, Editor::Text, device, nullptr},
      {70, Editor::Text, timing, nullptr},
      {70, Editor::Text, timing, nullptr},
      {70, Editor::Text, timing, nullptr},
      {70, Editor::List, QColor(0xD5, 0xD5, 0xFF), [this](int) { return Or_Empty(SelFunct); }},
      {70, Editor::Text, data, nullptr},
      {70, Editor::List, data, [num_bytes](int) { return num_bytes; }},
      {130, Editor::Text, QColor(0xFF, 0xFF, 0xFF), nullptr},
  };
  auto *view =
      new GridView(table_.Cells(), std::move(columns), Number_Column_Width, workspace_, this);
  return view;
}

// The Type list follows the row's Dev/Sen as it stands; a Dev/Sen of anything else offers none.
QStringList SetAccessPage::Type_Items(int row) const {
  // Reads the Dev/Sen cell of the same row. For example, a row holding "Sensor" gets the SenType
  // items plus the empty choice, while a blank or other Dev/Sen gets whatever Or_Empty makes of an
  // empty list.
  const std::string &dev_sen = table_.Cells().Cell(Rule_Table::Col_Dev_Sen, row).Text;
  if (dev_sen == "Sensor")
    return Or_Empty(Choice_Items(SenType));
  if (dev_sen == "Device")
    return Or_Empty(Choice_Items(DevType));
  return Or_Empty({});
}

void SetAccessPage::Set_Lang() {
  table_.Set_Lang(workspace_);
  QStringList hints;
  // One hint per entry of Rule_Table::Hint_Messages, in that order.
  for (int message : Rule_Table::Hint_Messages)
    hints << QString::fromStdString(workspace_.Message(message));
  Set_Hints(std::move(hints));
  Refresh();
}

void SetAccessPage::Btn_DelRowClick(MessageBoxes &boxes) {
  // Current_Row gives row 1 when no cell is current, so the question always names a row.
  const int row = View().Current_Row();
  if (!Confirm_Delete_Row(workspace_, boxes, row))
    return;
  // The deletion runs only after Yes, as one Undoable step.
  Undoable(table_.Cells(), [&] { Delete_Row_CB(row, table_.Cells()); });
  Refresh();
}

void SetAccessPage::Btn_InsRowClick() {
  // Current_Row is read inside the lambda, and the new row is inserted at that position.
  Undoable(table_.Cells(), [&] { Insert_Row_CB(View().Current_Row(), table_.Cells()); });
  Refresh();
}

void SetAccessPage::Btn_CopyRowClick() {
  Copy_Row_CB(table_.Cells(), View().Current_Row(), workspace_);
}

void SetAccessPage::Btn_PasteRowClick(bool copied, MessageBoxes &boxes) {
  // copied is the dialog's Do_Copy flag, telling Paste_Row_CB whether a rule row was copied first.
  Undoable(table_.Cells(),
           [&] { Paste_Row_CB(table_.Cells(), View().Current_Row(), copied, workspace_, boxes); });
  Refresh();
}
