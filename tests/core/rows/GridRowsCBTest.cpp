/*
 * Checks the check-box variants of the row operations on a rule table, where a tick travels with
 * its row and read-only marks move with the cells. The fixture fills all 256 data rows with
 * numbered mnemonics, odd rows ticked, so each shift can be traced. Copy and paste go through the
 * workspace buffer. A paste gives the same refusals as the plain row functions when the buffer
 * came from the other page.
 */
#include <gtest/gtest.h>

#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/Language.h"
#include "rows/GridRows.h"
#include "rows/GridRowsCB.h"
#include "shell/Workspace.h"
#include "support/core/RecordingMessageBoxes.h"

namespace {

using R = Rule_Table;

struct GridRowsCBTest : testing::Test {
  GridRowsCBTest() {
    Build_Default_Messages(ws.Message_Table);
    // A full table: every row holds its number in Mnemonic; even rows unticked.
    Grid &cells = rules.Cells();
    for (int row = 1; row <= 256; ++row) {
      cells.Set_Text(R::Col_Dev_Sen, row, "Sensor");
      cells.Set_Text(R::Col_Mnemonic, row, "rule " + std::to_string(row));
      cells.Cell(R::Col_Enable, row).Ticked = row % 2 == 1;
    }
  }
  const Grid_Cell &Cell(int col, int row) { return rules.Cells().Cell(col, row); }

  Workspace ws;
  RecordingMessageBoxes boxes;
  Rule_Table rules;
};

TEST_F(GridRowsCBTest, DeleteOnRow10MovesRowsUpAndLeavesTheLastEmptyTickedReadOnly) {
  // Marks row 200 so that its move to row 199 on deletion can be seen.
  rules.Cells().Cell(R::Col_Type, 200).Read_Only = true;
  Delete_Row_CB(10, rules.Cells());
  EXPECT_EQ(Cell(R::Col_Mnemonic, 9).Text, "rule 9");
  EXPECT_EQ(Cell(R::Col_Mnemonic, 10).Text, "rule 11");
  EXPECT_TRUE(Cell(R::Col_Enable, 10).Ticked) << "row 11 was ticked";
  EXPECT_FALSE(Cell(R::Col_Enable, 11).Ticked) << "row 12 was not";
  EXPECT_EQ(Cell(R::Col_Mnemonic, 255).Text, "rule 256");
  EXPECT_TRUE(Cell(R::Col_Type, 199).Read_Only) << "read-only marks move with their rows";
  EXPECT_FALSE(Cell(R::Col_Type, 200).Read_Only);
  for (int col = 1; col < R::Col_Count; ++col) {
    EXPECT_TRUE(Cell(col, 256).Text.empty()) << col;
    EXPECT_TRUE(Cell(col, 256).Read_Only) << col;
  }
  EXPECT_TRUE(Cell(R::Col_Enable, 256).Ticked);
  EXPECT_EQ(Cell(R::Col_N, 256).Text, "256");

  // Reset keeps the marks; Insert moves them down and makes the inserted row editable.
  rules.Reset();
  EXPECT_TRUE(Cell(R::Col_Mnemonic, 256).Read_Only);
  // Inserting at 199 pushes the mark that deletion left on row 199 down to 200 and leaves the new
  // row 199 editable.
  Insert_Row_CB(199, rules.Cells());
  EXPECT_TRUE(Cell(R::Col_Type, 200).Read_Only);
  EXPECT_FALSE(Cell(R::Col_Type, 199).Read_Only);
}

TEST_F(GridRowsCBTest, InsertMovesRowsDownAndEmptiesTheRowTicked) {
  // Row 4, unticked, moves to 5; the last row's contents fall off, so "rule 255" ends up at 256.
  Insert_Row_CB(3, rules.Cells());
  EXPECT_EQ(Cell(R::Col_Mnemonic, 3).Text, "");
  EXPECT_EQ(Cell(R::Col_Dev_Sen, 3).Text, "");
  EXPECT_TRUE(Cell(R::Col_Enable, 3).Ticked);
  EXPECT_EQ(Cell(R::Col_Mnemonic, 5).Text, "rule 4");
  EXPECT_FALSE(Cell(R::Col_Enable, 5).Ticked);
  EXPECT_EQ(Cell(R::Col_Mnemonic, 256).Text, "rule 255");
}

TEST_F(GridRowsCBTest, CopyAndPasteCarryTheTickState) {
  Copy_Row_CB(rules.Cells(), 2, ws);
  // The buffer holds twelve cell texts, with the tick of each cell kept beside it in
  // Row_Buffer_CB.
  ASSERT_EQ(ws.Row_Buffer.size(), 12u);
  EXPECT_EQ(ws.Row_Buffer[0], "N");
  EXPECT_TRUE(ws.Row_Buffer_CB[0]);
  EXPECT_FALSE(ws.Row_Buffer_CB[11]);
  rules.Reset();
  // A lone blank makes row 5 count as used for the check-box paste, so overwrite question 900
  // comes up; the queued yes lets the paste through.
  rules.Cells().Set_Text(R::Col_Mnemonic, 5, " ");
  boxes.answers = {true};
  Paste_Row_CB(rules.Cells(), 5, true, ws, boxes);
  EXPECT_EQ(boxes.Messages(), std::vector<int>{900}) << "blanks count as text here";
  // Row 2 was unticked, and its tick state is pasted along with the texts.
  EXPECT_FALSE(Cell(R::Col_Enable, 5).Ticked);
  EXPECT_EQ(Cell(R::Col_Mnemonic, 5).Text, "rule 2");
  EXPECT_EQ(Cell(R::Col_Dev_Sen, 5).Text, "Sensor");
  // After Reset, row 6 is empty and ticked, so it takes the paste without a question.
  Paste_Row_CB(rules.Cells(), 6, true, ws, boxes);
  EXPECT_EQ(boxes.Messages(), std::vector<int>{900}) << "an empty ticked row is not in use";
}

TEST_F(GridRowsCBTest, PasteWithoutCopyOrAfterACopyOnTheOtherPageChangesNothing) {
  // Three refusals follow. A paste with the flag false gives 902. A rule copy overwritten by a
  // Functions copy gives 901 on the rule page. A rule copy pasted on Functions gives 901 again.
  Paste_Row_CB(rules.Cells(), 1, false, ws, boxes);
  Copy_Row_CB(rules.Cells(), 1, ws); // an earlier copy on this page
  Function_Table functions;
  functions.Cells().Set_Text(Function_Table::Col_Function, 1, "Toggle");
  Copy_Row(functions.Cells(), 1, ws);
  Paste_Row_CB(rules.Cells(), 4, true, ws, boxes);
  // And the other way: a rule copied, pasted on the Functions page.
  Copy_Row_CB(rules.Cells(), 1, ws);
  Paste_Row(functions.Cells(), 2, true, ws, boxes);
  EXPECT_EQ(boxes.Messages(), (std::vector<int>{902, 901, 901}));
  EXPECT_EQ(Cell(R::Col_Mnemonic, 4).Text, "rule 4");
  EXPECT_EQ(functions.Cells().Text(Function_Table::Col_Function, 2), "");
}

} // namespace
