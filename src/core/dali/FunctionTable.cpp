#include "dali/FunctionTable.h"

#include "common/TrimBlanks.h"
#include "dali/ChoiceLists.h"
#include "shell/Workspace.h"

Function_Table::Function_Table() : grid_(Row_Count, Col_Count) {
  grid_.Number_Rows();
}

void Function_Table::Set_Lang(const Workspace &workspace) {
  for (int col = 0; col < Col_Count; ++col)
    grid_.Set_Text(col, 0, workspace.Message(Header_Messages[col]));
}

void Function_Table::Reset() {
  for (int row = 1; row < Row_Count; ++row)
    for (int col = 1; col < Col_Count; ++col)
      grid_.Cell(col, row).Text.clear();
}

int Function_Table::Function_List_Length() const {
  int rows = 0;
  while (rows + 1 < Row_Count && !Trim_Blanks(grid_.Text(Col_Function, rows + 1)).empty())
    ++rows;
  return rows;
}

void Function_Table::SetConditionOnEvent(const std::string &Event, int Row) {
  if (Row < 1 || Row >= Row_Count)
    return;
  // A typed name is the event whatever its case: the cell takes the event's own text, which is
  // what the checks and the compiler know ("short press" would compile as the value 1).
  const char *event = Event_Named(Event);
  if (!event)
    return;
  if (Event != event)
    grid_.Set_Text(Col_Value, Row, event);
  grid_.Set_Text(Col_Condition, Row, Condition_For_Event(event));
}

std::vector<std::string> Compile_Function(const Function_Table &functions) {
  std::vector<std::string> SelFunct;
  SelFunct.reserve(Function_Table::Row_Count);
  SelFunct.emplace_back("0 - None");
  for (int row = 1; row < Function_Table::Row_Count; ++row)
    SelFunct.push_back(std::to_string(row) + " - " +
                       functions.Cells().Text(Function_Table::Col_Mnemonic, row));
  return SelFunct;
}
