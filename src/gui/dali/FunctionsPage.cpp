/*
 * Shows the DALI Access window's function table as an editable grid and carries out its row
 * buttons. Create_View gives each of the seven columns a width, an editor, a colour and, for list
 * columns, its choices. It also ties edits and picks in Col_Value to setting the condition the
 * chosen event requires. Each row button that changes the cells wraps the change in Undoable and
 * then calls Refresh.
 */
#include "dali/FunctionsPage.h"

#include "rows/GridRows.h"
#include "dali/ChoiceLists.h"
#include "dali/GridModel.h"
#include "dali/GridView.h"
#include "dali/RowQuestions.h"
#include "shell/Workspace.h"

namespace {

constexpr int Number_Column_Width = 40;

} // namespace

FunctionsPage::FunctionsPage(Workspace &workspace, QWidget *parent)
    : GridPage(parent), workspace_(workspace) {}

GridView *FunctionsPage::Create_View() {
  using Editor = Grid_Column::Editor;
  const QColor condition(0xA8, 0xFF, 0xA8), target(0xFF, 0xFF, 0xA8);
  // Every list of a function may be emptied again: an empty Function ends the list.
  const QStringList functions = Or_Empty(Choice_Items(Function_List)),
                    conditions = Or_Empty(Choice_Items(Condition_List)),
                    events = Choice_Items(Event_List),
                    channels = Or_Empty(Choice_Items(Channel_List()));
  std::vector<Grid_Column> columns = {
      {140, Editor::List, QColor(0xE0, 0xFA, 0xFE), [functions](int) { return functions; }},
      {140, Editor::List, condition, [conditions](int) { return conditions; }},
      {140, Editor::List_Typing, condition, [events](int) { return events; }},
      {140, Editor::List, target, [channels](int) { return channels; }},
      {140, Editor::Text, target, nullptr},
      {140, Editor::Text, QColor(0xFF, 0xD8, 0xB0), nullptr},
      {200, Editor::Text, QColor(), nullptr},
  };
  auto *view =
      new GridView(table_.Cells(), std::move(columns), Number_Column_Width, workspace_, this);

  // An event, picked (even the one the cell holds) or typed in full, brings the condition it
  // requires.
  const auto set_condition = [this](int col, int row) {
    // Edits and picks in any column other than Col_Value do nothing further here.
    if (col != Function_Table::Col_Value)
      return;
    Undoable(table_.Cells(),
             [&] { table_.SetConditionOnEvent(table_.Cells().Cell(col, row).Text, row); });
    Refresh();
  };
  // The same handler is connected to the model's edit signal and to the view's pick signal, since
  // both report a column and a row.
  connect(&view->Model(), &GridModel::Cell_Edited, this, set_condition);
  connect(view, &GridView::Item_Picked, this, set_condition);
  return view;
}

void FunctionsPage::Set_Lang() {
  table_.Set_Lang(workspace_);
  QStringList hints;
  for (int message : Function_Table::Hint_Messages)
    hints << QString::fromStdString(workspace_.Message(message));
  Set_Hints(std::move(hints));
  Refresh();
}

void FunctionsPage::Btn_DelRowClick(MessageBoxes &boxes) {
  const int row = View().Current_Row();
  // When Confirm_Delete_Row returns false, nothing changes and no undo step is recorded.
  if (!Confirm_Delete_Row(workspace_, boxes, row))
    return;
  Undoable(table_.Cells(), [&] { Delete_Row(row, table_.Cells()); });
  Refresh();
}

void FunctionsPage::Btn_InsRowClick() {
  Undoable(table_.Cells(), [&] { Insert_Row(View().Current_Row(), table_.Cells(), false); });
  Refresh();
}

// Copying changes no cell, so it needs neither Undoable nor Refresh.
void FunctionsPage::Btn_CopyRowClick() {
  Copy_Row(table_.Cells(), View().Current_Row(), workspace_);
}

void FunctionsPage::Btn_PasteRowClick(bool copied, MessageBoxes &boxes) {
  // Paste_Row runs inside Undoable, so whatever it writes at the current row can be undone in one
  // step.
  Undoable(table_.Cells(),
           [&] { Paste_Row(table_.Cells(), View().Current_Row(), copied, workspace_, boxes); });
  Refresh();
}
