#pragma once
#include "common/Grid.h"

class MessageBoxes;
struct Workspace;

// Row copy, paste, insert and delete for the fixed-size tables. Column 0 is never written, so
// row k keeps showing number k while contents move under the numbers. Copy and paste cover the
// visible columns, insert and delete the hidden ones as well. A row outside the data rows is
// left alone.

// Replaces the program-wide Row_Buffer with the texts of columns 1.. of `row`.
void Copy_Row(const Grid &table, int row, Workspace &workspace);

// Pastes Row_Buffer onto `row`. Without a copy in this table (`copied` false) it reports 902;
// with a copy from a table of another width 901; onto a row with text in a column that is not
// a check box it first asks 900. The buffer stays, so the same row can be pasted again.
void Paste_Row(Grid &table, int row, bool copied, Workspace &workspace, MessageBoxes &boxes);

// The checks before a paste onto `row`: 902 without a copy in this table, 901 when the buffer
// does not hold one value per visible column, then the 900 question when a text cell of the row
// is in use (`blanks_are_text`: a cell of blanks counts as in use). True when the paste may go on.
bool Paste_Row_Allowed(const Grid &table, int row, bool copied, Workspace &workspace,
                       MessageBoxes &boxes, bool blanks_are_text);

// Moves rows `row`..last-1 one down (the last row's content is lost) and empties `row`, or
// puts "Y" into its column 1 when `mark` is set.
void Insert_Row(int row, Grid &table, bool mark);

// Moves the rows below `row` one up and empties the last row.
void Delete_Row(int row, Grid &table);

// Enter-key jump: with the switch on and the key Enter (13), moves the current cell one column
// right, from the last column to column 1 of the next row, and from the last row back to row 1.
// Returns true when the key is swallowed (also on a header or fixed cell); false lets the
// table handle it as usual.
bool Grid_Enter_Jump(const Grid &table, int &col, int &row, int key, const Workspace &workspace);

// Header double-click: true when the clicked column should be sized to its widest content
// (the switch is on and the click was on the header row).
bool Grid_DblClick_AutoSize(int clicked_row, const Workspace &workspace);
