/*
 * Converts between table cells and tab-separated text: rows are joined with tabs and ended with
 * newlines, and parsing splits the text back on line breaks and tabs.
 */
#include "common/CellBlock.h"

std::string Cell_Block_Text(const Cell_Block &block) {
  std::string text;
  for (const std::vector<std::string> &row : block) {
    for (size_t col = 0; col < row.size(); ++col) {
      if (col > 0)
        text += '\t';
      text += row[col];
    }
    text += '\n';
  }
  return text;
}

Cell_Block Parse_Cell_Block(std::string_view text) {
  Cell_Block block;
  // Only one trailing break is dropped, so "a\n\n" still gives two rows, ["a"] and [""].
  if (text.ends_with('\n'))
    text.remove_suffix(1);
  if (text.ends_with('\r'))
    text.remove_suffix(1);
  if (text.empty())
    return block;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    std::vector<std::string> &row = block.emplace_back();
    size_t cell = 0;
    // A line with no tab still yields one cell, so every row has at least one; "x\t" gives "x" and
    // "".
    while (true) {
      const size_t tab = line.find('\t', cell);
      row.emplace_back(line.substr(cell, tab == std::string_view::npos ? line.npos : tab - cell));
      if (tab == std::string_view::npos)
        break;
      cell = tab + 1;
    }
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return block;
}
