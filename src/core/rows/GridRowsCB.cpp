/*
 * Row operations for grids that mix text and check-box cells: each moved cell carries its tick or
 * its text, chosen by the target cell's kind, together with its read-only mark. Copy_Row_CB fills
 * Row_Buffer with values and Row_Buffer_CB with per-column check-box flags; Paste_Row_CB reuses
 * Paste_Row_Allowed with blanks counting as text, then uses the flags to decide whether each value
 * ticks a box or becomes text.
 */
#include "rows/GridRowsCB.h"

#include "common/MessageBoxes.h"
#include "rows/GridRows.h"
#include "shell/Workspace.h"

namespace {

bool Is_Data_Row(const Grid &table, int row) {
  return row >= 1 && row <= table.Last_Row();
}

void Move_Cells(Grid &table, int from, int to) {
  for (int col = 1; col < table.Col_Count(); ++col) {
    const Grid_Cell &source = table.Cell(col, from);
    Grid_Cell &target = table.Cell(col, to);
    // The target's kind decides what moves, so only what the target cell can show is carried over.
    if (target.Has_Check_Box)
      target.Ticked = source.Ticked;
    else
      target.Text = source.Text;
    target.Read_Only = source.Read_Only;
  }
}

void Empty_Cells(Grid &table, int row, bool read_only) {
  for (int col = 1; col < table.Col_Count(); ++col) {
    Grid_Cell &cell = table.Cell(col, row);
    if (cell.Has_Check_Box)
      cell.Ticked = true;
    else
      cell.Text.clear();
    cell.Read_Only = read_only;
  }
}

} // namespace

void Delete_Row_CB(int row, Grid &table) {
  if (!Is_Data_Row(table, row))
    return;
  for (int r = row; r < table.Last_Row(); ++r)
    Move_Cells(table, r + 1, r);
  // The freed last row is made read-only, while an inserted row is left editable.
  Empty_Cells(table, table.Last_Row(), true);
}

void Insert_Row_CB(int row, Grid &table) {
  if (!Is_Data_Row(table, row))
    return;
  for (int r = table.Last_Row() - 1; r >= row; --r)
    Move_Cells(table, r, r + 1);
  Empty_Cells(table, row, false);
}

void Copy_Row_CB(const Grid &table, int row, Workspace &workspace) {
  if (!Is_Data_Row(table, row))
    return;
  workspace.Row_Buffer.clear();
  workspace.Row_Buffer_CB.clear();
  for (int col = 1; col < table.Col_Count(); ++col) {
    const Grid_Cell &cell = table.Cell(col, row);
    // A check box is stored as "Y" or "N", so pasting it onto a text column gives that letter.
    workspace.Row_Buffer.push_back(cell.Has_Check_Box ? (cell.Ticked ? "Y" : "N") : cell.Text);
    workspace.Row_Buffer_CB.push_back(cell.Has_Check_Box);
  }
}

void Paste_Row_CB(Grid &table, int row, bool copied, Workspace &workspace, MessageBoxes &boxes) {
  if (!Paste_Row_Allowed(table, row, copied, workspace, boxes, true))
    return;
  const std::vector<std::string> &buffer = workspace.Row_Buffer;
  // A buffer filled by a plain copy has no check-box flags: every value is then a text.
  const std::vector<bool> &from_check_box = workspace.Row_Buffer_CB;
  for (int col = 1; col < table.Col_Count(); ++col) {
    const size_t at = static_cast<size_t>(col - 1);
    Grid_Cell &cell = table.Cell(col, row);
    // The size check lets a buffer from Copy_Row, whose flags are empty, paste every value as
    // text.
    if (at < from_check_box.size() && from_check_box[at])
      cell.Ticked = buffer[at] == "Y";
    else
      cell.Text = buffer[at];
  }
}
