/*
 * Builds a grid's cell storage and the helpers that fill and scan its data rows. Cells lie row
 * after row, and each row holds the visible columns, then the hidden ones.
 */
#include "common/Grid.h"

Grid::Grid(int row_count, int col_count, int hidden_col_count)
    : rows_(row_count), cols_(col_count), hidden_(hidden_col_count),
      cells_(static_cast<size_t>(row_count) * static_cast<size_t>(col_count + hidden_col_count)) {}

void Grid::Set_Check_Box_Column(int col) {
  // Row 0 is the header, so only data rows get the box.
  for (int row = 1; row < rows_; ++row)
    Cell(col, row).Has_Check_Box = true;
}

void Grid::Number_Rows() {
  for (int row = 1; row < rows_; ++row)
    Cell(0, row).Text = std::to_string(row);
}

bool Grid::Row_Has_Text(int row) const {
  // Hidden columns count; column 0 does not.
  for (int col = 1; col < cols_ + hidden_; ++col) {
    const Grid_Cell &cell = Cell(col, row);
    if (!cell.Has_Check_Box && !cell.Text.empty())
      return true;
  }
  return false;
}

std::vector<int> Grid::Rows_With_Text_After(int last) const {
  std::vector<int> rows;
  // With last 5 in a 10-row grid, rows 6 to 9 are checked.
  for (int row = last + 1; row < rows_; ++row)
    if (Row_Has_Text(row))
      rows.push_back(row);
  return rows;
}
