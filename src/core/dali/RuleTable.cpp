/*
 * Holds the rule grid. Reset clears every cell from column 1 on and ticks Enable on every row. The
 * rule list runs from row 1 up to the row before the first one whose Dev/Sen is blank.
 */
#include "dali/RuleTable.h"

#include "common/TrimBlanks.h"
#include "shell/Workspace.h"

Rule_Table::Rule_Table() : grid_(Row_Count, Col_Count) {
  grid_.Number_Rows();
  grid_.Set_Check_Box_Column(Col_Enable);
  Reset();
}

void Rule_Table::Set_Lang(const Workspace &workspace) {
  for (int col = 0; col < Col_Count; ++col)
    grid_.Set_Text(col, 0, workspace.Message(Header_Messages[col]));
}

void Rule_Table::Reset() {
  for (int row = 1; row < Row_Count; ++row) {
    // Enable is ticked after a reset, so a rule row starts enabled.
    grid_.Cell(Col_Enable, row).Ticked = true;
    for (int col = 1; col < Col_Count; ++col)
      grid_.Cell(col, row).Text.clear();
  }
}

int Rule_Table::Rule_List_Length() const {
  int rows = 0;
  while (rows + 1 < Row_Count && !Trim_Blanks(grid_.Text(Col_Dev_Sen, rows + 1)).empty())
    ++rows;
  return rows;
}
