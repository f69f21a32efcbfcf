#pragma once
#include "common/Grid.h"

class MessageBoxes;
struct Workspace;

// Row operations for tables with check-box cells: a cell with a check box carries its tick
// state, every other cell its text, and read-only marks move with their cells. They cover the
// visible data columns; column 0 keeps the row numbers.

// Moves the rows below `row` one up; the last row becomes empty, ticked and read-only.
void Delete_Row_CB(int row, Grid &table);

// Moves rows `row`..last-1 one down (the last row's content is lost); `row` becomes empty,
// ticked and editable.
void Insert_Row_CB(int row, Grid &table);

// Replaces Row_Buffer with the row's values ("Y"/"N" for a check box) and Row_Buffer_CB with
// which of them came from a check box.
void Copy_Row_CB(const Grid &table, int row, Workspace &workspace);

// Pastes the buffer onto `row`: 902 without a copy in this table, 901 when the buffer does
// not hold one value per column, the 900 question when a text cell of the row holds anything
// (blanks included). A check-box value ticks the cell for "Y" and unticks it otherwise.
void Paste_Row_CB(Grid &table, int row, bool copied, Workspace &workspace, MessageBoxes &boxes);
