/*
 * Implements row copy, paste, insert and delete on a Grid by moving cell texts between rows, plus
 * the Enter-key and header double-click helpers. Copy fills the Workspace's shared Row_Buffer;
 * Paste_Row_Allowed checks it against the target table's width and the target row's contents
 * before Paste_Row writes it.
 */
#include "rows/GridRows.h"

#include "common/MessageBoxes.h"
#include "common/TrimBlanks.h"
#include "shell/Workspace.h"

namespace {

constexpr int Message_Row_Used = 900;
constexpr int Message_Copy_Other_Table = 901;
constexpr int Message_Nothing_Copied = 902;
constexpr int Enter_Key = 13;

bool Is_Data_Row(const Grid &table, int row) {
  return row >= 1 && row <= table.Last_Row();
}

// Hidden columns come after the visible ones, so this bound lets insert and delete carry hidden
// values too; loops start at 1 so column 0 is never touched.
int All_Columns(const Grid &table) {
  return table.Col_Count() + table.Hidden_Col_Count();
}

void Move_Texts(Grid &table, int from, int to) {
  for (int col = 1; col < All_Columns(table); ++col)
    table.Set_Text(col, to, table.Text(col, from));
}

void Empty_Texts(Grid &table, int row) {
  for (int col = 1; col < All_Columns(table); ++col)
    table.Cell(col, row).Text.clear();
}

void Report(MessageBoxes &boxes, const Workspace &workspace, int message) {
  boxes.Error(message, workspace.Message(message));
}

} // namespace

void Copy_Row(const Grid &table, int row, Workspace &workspace) {
  if (!Is_Data_Row(table, row))
    return;
  workspace.Row_Buffer.clear();
  // Clearing the check-box flags marks the buffer as plain text for Paste_Row_CB.
  workspace.Row_Buffer_CB.clear();
  for (int col = 1; col < table.Col_Count(); ++col)
    workspace.Row_Buffer.push_back(table.Text(col, row));
}

bool Paste_Row_Allowed(const Grid &table, int row, bool copied, Workspace &workspace,
                       MessageBoxes &boxes, bool blanks_are_text) {
  if (!Is_Data_Row(table, row))
    return false;
  if (!copied) {
    Report(boxes, workspace, Message_Nothing_Copied);
    return false;
  }
  // The buffer holds columns 1..Col_Count-1, so a table of n columns needs n-1 values; e.g. 5
  // columns need 4.
  if (static_cast<size_t>(table.Col_Count()) != workspace.Row_Buffer.size() + 1) {
    Report(boxes, workspace, Message_Copy_Other_Table);
    return false;
  }
  bool used = false;
  for (int col = 1; col < table.Col_Count() && !used; ++col) {
    const Grid_Cell &cell = table.Cell(col, row);
    // Check-box cells never count as used; the loop stops at the first used cell.
    used = !cell.Has_Check_Box &&
           !(blanks_are_text ? std::string_view(cell.Text) : Trim_Blanks(cell.Text)).empty();
  }
  // The question is asked only when the row holds text, and its answer decides the paste.
  return !used || boxes.Confirm(Message_Row_Used, workspace.Message(Message_Row_Used));
}

void Paste_Row(Grid &table, int row, bool copied, Workspace &workspace, MessageBoxes &boxes) {
  if (!Paste_Row_Allowed(table, row, copied, workspace, boxes, false))
    return;
  const std::vector<std::string> &buffer = workspace.Row_Buffer;
  for (int col = 1; col < table.Col_Count(); ++col)
    table.Set_Text(col, row, buffer[static_cast<size_t>(col - 1)]);
}

void Insert_Row(int row, Grid &table, bool mark) {
  if (!Is_Data_Row(table, row))
    return;
  // Walks from the bottom up so each row is copied before it is overwritten; the last row's texts
  // are lost.
  for (int r = table.Last_Row() - 1; r >= row; --r)
    Move_Texts(table, r, r + 1);
  Empty_Texts(table, row);
  // The guard makes sure column 1 exists before marking it.
  if (mark && All_Columns(table) > 1)
    table.Set_Text(1, row, "Y");
}

void Delete_Row(int row, Grid &table) {
  if (!Is_Data_Row(table, row))
    return;
  for (int r = row; r < table.Last_Row(); ++r)
    Move_Texts(table, r + 1, r);
  // After shifting up, the last row still holds its old texts, so it is emptied.
  Empty_Texts(table, table.Last_Row());
}

bool Grid_Enter_Jump(const Grid &table, int &col, int &row, int key, const Workspace &workspace) {
  if (!workspace.Enable_Jump_Field_Tables || key != Enter_Key)
    return false;
  // Off the data area the position stays as it is, but Enter is still swallowed.
  if (col >= 1 && row >= 1 && row <= table.Last_Row()) {
    // Col_Count-1 is the last visible column; e.g. with 4 columns, Enter on column 3 wraps to
    // column 1.
    if (col < table.Col_Count() - 1) {
      ++col;
    } else {
      col = 1;
      row = row < table.Last_Row() ? row + 1 : 1;
    }
  }
  return true;
}

bool Grid_DblClick_AutoSize(int clicked_row, const Workspace &workspace) {
  return workspace.Enable_Double_Click_Auto_Size && clicked_row == 0;
}
