#pragma once
#include <string>
#include <vector>

// One cell of a table: its text, and for a cell drawn as a check box its tick state.
struct Grid_Cell {
  std::string Text;
  bool Has_Check_Box = false;
  bool Ticked = false;
  bool Read_Only = false;
};

// A table of fixed size: row 0 is the header row, column 0 the fixed column that shows the row
// number (or a fixed name); data cells are rows 1..Row_Count()-1 and columns 1..Col_Count()-1.
// Insert and delete move contents between rows, so the number of rows never changes. Hidden
// columns follow the visible ones; they move with their rows but are never shown or copied.
// Cells are addressed (column, row), column first.
class Grid {
public:
  Grid(int row_count, int col_count, int hidden_col_count = 0);

  int Row_Count() const { return rows_; }
  // Visible columns, column 0 included.
  int Col_Count() const { return cols_; }
  int Hidden_Col_Count() const { return hidden_; }
  int Last_Row() const { return rows_ - 1; }

  bool Is_Data_Cell(int col, int row) const {
    return col >= 1 && col < cols_ + hidden_ && row >= 1 && row < rows_;
  }
  bool Contains(int col, int row) const {
    return col >= 0 && col < cols_ + hidden_ && row >= 0 && row < rows_;
  }

  Grid_Cell &Cell(int col, int row) { return cells_[Index(col, row)]; }
  const Grid_Cell &Cell(int col, int row) const { return cells_[Index(col, row)]; }
  const std::string &Text(int col, int row) const { return Cell(col, row).Text; }
  void Set_Text(int col, int row, std::string text) { Cell(col, row).Text = std::move(text); }

  // True when a data cell of the row other than a check box holds any text, blanks included.
  bool Row_Has_Text(int row) const;
  // The rows after `last` that hold any text: what a list ending at `last` leaves out.
  std::vector<int> Rows_With_Text_After(int last) const;

  // Gives every data cell of the column a check box.
  void Set_Check_Box_Column(int col);
  // Column 0 shows 1, 2, 3 ... on the data rows.
  void Number_Rows();

private:
  size_t Index(int col, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(cols_ + hidden_) +
           static_cast<size_t>(col);
  }

  int rows_;
  int cols_;
  int hidden_;
  std::vector<Grid_Cell> cells_;
};
