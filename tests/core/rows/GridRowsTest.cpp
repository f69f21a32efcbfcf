/*
 * Checks the plain row operations on a Grid. Insert and delete shift every column, hidden ones
 * included, within the data rows. Copy takes the visible columns into the workspace buffer, and
 * paste asks before overwriting a used row. Grid_Enter_Jump moves the cursor on Enter when the
 * workspace switch is on, and Grid_DblClick_AutoSize answers only for the header row.
 */
#include <gtest/gtest.h>

#include "localisation/Language.h"
#include "rows/GridRows.h"
#include "shell/Workspace.h"
#include "support/core/RecordingMessageBoxes.h"

namespace {

// A 10-row table (header + 9 data rows) of three visible columns and one hidden column, every
// data cell holding "c<col>r<row>" so moves can be followed.
Grid Numbered_Table(int rows = 10, int cols = 3, int hidden = 1) {
  // Column 0 takes the row numbers; columns 1 up to cols + hidden - 1 get text, so the defaults
  // give c1 to c3, with c3 hidden.
  Grid table(rows, cols, hidden);
  table.Number_Rows();
  for (int row = 1; row < rows; ++row)
    for (int col = 1; col < cols + hidden; ++col)
      table.Set_Text(col, row, "c" + std::to_string(col) + "r" + std::to_string(row));
  return table;
}

// Joins every cell of the row, number and hidden columns included, each followed by "|".
std::string Row_Texts(const Grid &table, int row) {
  std::string texts;
  for (int col = 0; col < table.Col_Count() + table.Hidden_Col_Count(); ++col)
    texts += table.Text(col, row) + "|";
  return texts;
}

struct GridRowsTest : testing::Test {
  GridRowsTest() { Build_Default_Messages(ws.Message_Table); }
  Workspace ws;
  RecordingMessageBoxes boxes;
};

TEST(GridRows, InsertRowMovesRowsDownHiddenColumnsIncludedAndLosesTheLast) {
  Grid table = Numbered_Table();
  Insert_Row(3, table, false);
  EXPECT_EQ(Row_Texts(table, 2), "2|c1r2|c2r2|c3r2|");
  EXPECT_EQ(Row_Texts(table, 3), "3||||") << "the inserted row is empty; its number stays";
  for (int row = 4; row <= 9; ++row)
    EXPECT_EQ(table.Text(3, row), "c3r" + std::to_string(row - 1)) << "hidden column of " << row;
  EXPECT_EQ(Row_Texts(table, 9), "9|c1r8|c2r8|c3r8|") << "the old row 9 is lost";
}

TEST(GridRows, InsertRowWithMarkPutsYIntoColumnOne) {
  Grid table = Numbered_Table();
  Insert_Row(1, table, true);
  EXPECT_EQ(Row_Texts(table, 1), "1|Y|||");
  EXPECT_EQ(Row_Texts(table, 2), "2|c1r1|c2r1|c3r1|");
}

TEST(GridRows, InsertOrDeleteOnTheLastRowOnlyEmptiesIt) {
  for (const bool insert : {true, false}) {
    Grid table = Numbered_Table();
    // Row 9 is the last data row, with nothing below it to shift, so both calls only clear it.
    insert ? Insert_Row(9, table, false) : Delete_Row(9, table);
    EXPECT_EQ(Row_Texts(table, 9), "9||||");
    EXPECT_EQ(Row_Texts(table, 8), "8|c1r8|c2r8|c3r8|");
  }
}

TEST(GridRows, DeleteRowMovesRowsUpAndEmptiesTheLast) {
  Grid table = Numbered_Table();
  Delete_Row(2, table);
  EXPECT_EQ(Row_Texts(table, 1), "1|c1r1|c2r1|c3r1|");
  EXPECT_EQ(Row_Texts(table, 2), "2|c1r3|c2r3|c3r3|");
  EXPECT_EQ(Row_Texts(table, 8), "8|c1r9|c2r9|c3r9|");
  EXPECT_EQ(Row_Texts(table, 9), "9||||");
}

TEST(GridRows, RowsOutsideTheDataRowsAreLeftAlone) {
  const Grid original = Numbered_Table();
  // Row 0 is the header, -1 lies before the table and 10 past its nine data rows; neither call may
  // change any data row.
  for (const int row : {0, -1, 10}) {
    Grid table = original;
    Insert_Row(row, table, true);
    Delete_Row(row, table);
    for (int r = 1; r <= 9; ++r)
      EXPECT_EQ(Row_Texts(table, r), Row_Texts(original, r)) << row;
  }
}

TEST_F(GridRowsTest, CopyThenPasteOntoAnEmptyRowCopiesTheVisibleColumnsWithoutAsking) {
  Grid table = Numbered_Table();
  // Deleting row 9 empties it, giving an unused target for the paste.
  Delete_Row(9, table);
  // Only visible columns 1 and 2 are buffered: column 0 holds the number and column 3 is hidden,
  // so row 9's hidden cell stays empty after the paste.
  Copy_Row(table, 2, ws);
  EXPECT_EQ(ws.Row_Buffer, (std::vector<std::string>{"c1r2", "c2r2"})) << "visible columns only";
  Paste_Row(table, 9, true, ws, boxes);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Row_Texts(table, 9), "9|c1r2|c2r2||");
  // The buffer stays: the same row can be pasted again.
  Paste_Row(table, 9, true, ws, boxes);
  ASSERT_EQ(boxes.Messages(), std::vector<int>{900}) << "the row is now in use";
  EXPECT_EQ(ws.Row_Buffer.size(), 2u);
}

TEST_F(GridRowsTest, PasteOntoAUsedRowAsksAndNoKeepsIt) {
  // Runs once refusing and once accepting the overwrite question; the answer comes from the queued
  // entry in boxes.answers.
  for (const bool yes : {false, true}) {
    Grid table = Numbered_Table();
    Copy_Row(table, 1, ws);
    boxes.answers = {yes};
    Paste_Row(table, 5, true, ws, boxes);
    EXPECT_EQ(boxes.shown.back().message, 900);
    EXPECT_EQ(boxes.shown.back().text, "Row Already used. Do you want to overwrite the values?");
    EXPECT_EQ(table.Text(1, 5), yes ? "c1r1" : "c1r5");
  }
}

TEST_F(GridRowsTest, BlanksDoNotMakeARowUsedNorDoesACheckBoxColumn) {
  Grid table = Numbered_Table();
  // Column 1 becomes a check-box column. Its "Y" and the blanks in column 2 leave row 4 unused, so
  // the paste goes ahead without the question.
  table.Set_Check_Box_Column(1);
  Copy_Row(table, 1, ws);
  table.Set_Text(1, 4, "Y"); // only the check-box column has content
  table.Set_Text(2, 4, "   ");
  Paste_Row(table, 4, true, ws, boxes);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(table.Text(1, 4), "c1r1") << "check-box columns are overwritten too";
  EXPECT_EQ(table.Text(2, 4), "c2r1");
}

TEST_F(GridRowsTest, PasteWithoutACopyOrFromATableOfAnotherWidthReportsAndChangesNothing) {
  Grid table = Numbered_Table();
  // The wider table has four visible columns and none hidden, so its buffer is one entry wider
  // than this table's.
  Grid wider = Numbered_Table(5, 4, 0);
  Copy_Row(wider, 1, ws);
  // With the flag false the paste gives 902 even though the buffer is filled; with true the width
  // mismatch gives 901.
  Paste_Row(table, 3, false, ws, boxes);
  Paste_Row(table, 3, true, ws, boxes);
  ASSERT_EQ(boxes.Messages(), (std::vector<int>{902, 901}));
  EXPECT_EQ(boxes.shown[0].text, "Error!!! Copy a valid row before Paste it");
  EXPECT_EQ(boxes.shown[1].text, "Error in the Copy values!!! Copy a valid row before Paste it");
  EXPECT_EQ(boxes.shown[1].kind, RecordingMessageBoxes::Kind::Error);
  EXPECT_EQ(Row_Texts(table, 3), "3|c1r3|c2r3|c3r3|");
}

struct JumpCase {
  int col, row;
  int to_col, to_row;
};

TEST(GridEnterJump, MovesRightThenToTheNextRowAndWrapsToTheTop) {
  Workspace ws;
  ws.Enable_Jump_Field_Tables = true;
  const Grid table = Numbered_Table(); // visible columns 0..2, rows 1..9
  // Enter at (1,1) steps right to (2,1). At the last visible column, (2,1), it goes to column 1 of
  // row 2, and at (2,9) it wraps to (1,1). Column 0 and header row 0 stay put, and the key is
  // swallowed in every case.
  const JumpCase cases[] = {{1, 1, 2, 1}, {2, 1, 1, 2}, {2, 9, 1, 1}, {0, 4, 0, 4}, {1, 0, 1, 0}};
  for (const JumpCase &c : cases) {
    int col = c.col, row = c.row;
    EXPECT_TRUE(Grid_Enter_Jump(table, col, row, 13, ws)) << "the key is swallowed";
    EXPECT_EQ(col, c.to_col) << c.col << "," << c.row;
    EXPECT_EQ(row, c.to_row) << c.col << "," << c.row;
  }
}

TEST(GridEnterJump, OtherKeysAndTheSwitchOffLeaveTheKeyToTheTable) {
  Workspace ws;
  const Grid table = Numbered_Table();
  int col = 2, row = 9;
  // Key 13 is Enter; with the switch off, even Enter is left to the table.
  EXPECT_FALSE(Grid_Enter_Jump(table, col, row, 13, ws));
  ws.Enable_Jump_Field_Tables = true;
  EXPECT_FALSE(Grid_Enter_Jump(table, col, row, 'a', ws));
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 9);
}

TEST(GridDblClickAutoSize, OnlyOnTheHeaderRowWithTheSwitchOn) {
  Workspace ws;
  EXPECT_FALSE(Grid_DblClick_AutoSize(0, ws));
  ws.Enable_Double_Click_Auto_Size = true;
  EXPECT_TRUE(Grid_DblClick_AutoSize(0, ws));
  EXPECT_FALSE(Grid_DblClick_AutoSize(3, ws));
}

} // namespace
