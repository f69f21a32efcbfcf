#include "dali/FunctionsPage.h"

#include <QVBoxLayout>

#include "common/GridRows.h"
#include "dali/ChoiceLists.h"
#include "dali/GridModel.h"
#include "dali/GridView.h"
#include "dali/RowQuestions.h"
#include "shell/Workspace.h"

namespace {

constexpr int Number_Column_Width = 40;

} // namespace

FunctionsPage::FunctionsPage(Workspace &workspace, QWidget *parent)
    : QWidget(parent), workspace_(workspace) {
  using Editor = Grid_Column::Editor;
  const QColor condition(0xA8, 0xFF, 0xA8), target(0xFF, 0xFF, 0xA8);
  const QStringList functions = Choice_Items(Function_List),
                    conditions = Choice_Items(Condition_List), events = Choice_Items(Event_List),
                    channels = Choice_Items(Channel_List());
  std::vector<Grid_Column> columns = {
      {140, Editor::List, QColor(0xE0, 0xFA, 0xFE), [functions](int) { return functions; }},
      {140, Editor::List, condition, [conditions](int) { return conditions; }},
      {140, Editor::List_Typing, condition, [events](int) { return events; }},
      {140, Editor::List, target, [channels](int) { return channels; }},
      {140, Editor::Text, target, nullptr},
      {140, Editor::Text, QColor(0xFF, 0xD8, 0xB0), nullptr},
      {200, Editor::Text, QColor(), nullptr},
  };
  ACG = new GridView(table_.Cells(), std::move(columns), Number_Column_Width, workspace_, this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ACG);

  // An event, picked (even the one the cell holds) or typed in full, brings the condition it
  // requires.
  const auto set_condition = [this](int col, int row) {
    if (col != Function_Table::Col_Value)
      return;
    table_.SetConditionOnEvent(table_.Cells().Cell(col, row).Text, row);
    Refresh();
  };
  connect(&ACG->Model(), &GridModel::Cell_Edited, this, set_condition);
  connect(ACG, &GridView::Item_Picked, this, set_condition);
}

void FunctionsPage::Set_Lang() {
  table_.Set_Lang(workspace_);
  QStringList hints;
  for (int message : Function_Table::Hint_Messages)
    hints << QString::fromStdString(workspace_.Message(message));
  ACG->Model().Set_Hints(std::move(hints));
  Refresh();
}

void FunctionsPage::Refresh() {
  ACG->Refresh();
}

void FunctionsPage::Btn_DelRowClick(MessageBoxes &boxes) {
  const int row = ACG->Current_Row();
  if (!Confirm_Delete_Row(workspace_, boxes, row))
    return;
  Delete_Row(row, table_.Cells());
  Refresh();
}

void FunctionsPage::Btn_InsRowClick() {
  Insert_Row(ACG->Current_Row(), table_.Cells(), false);
  Refresh();
}

void FunctionsPage::Btn_CopyRowClick() {
  Copy_Row(table_.Cells(), ACG->Current_Row(), workspace_);
}

void FunctionsPage::Btn_PasteRowClick(bool copied, MessageBoxes &boxes) {
  Paste_Row(table_.Cells(), ACG->Current_Row(), copied, workspace_, boxes);
  Refresh();
}
