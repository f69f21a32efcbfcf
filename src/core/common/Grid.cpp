#include "common/Grid.h"

Grid::Grid(int row_count, int col_count, int hidden_col_count)
    : rows_(row_count), cols_(col_count), hidden_(hidden_col_count),
      cells_(static_cast<size_t>(row_count) * static_cast<size_t>(col_count + hidden_col_count)) {}

void Grid::Set_Check_Box_Column(int col) {
  for (int row = 1; row < rows_; ++row)
    Cell(col, row).Has_Check_Box = true;
}

void Grid::Number_Rows() {
  for (int row = 1; row < rows_; ++row)
    Cell(0, row).Text = std::to_string(row);
}
