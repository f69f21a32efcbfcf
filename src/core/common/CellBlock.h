#pragma once
#include <string>
#include <string_view>
#include <vector>

// A block of table cells as text, the way spreadsheets put it on the clipboard: one line per
// row, the cells of a row separated by tabs.
using Cell_Block = std::vector<std::vector<std::string>>;

// The block as text, each row ending in a line break.
std::string Cell_Block_Text(const Cell_Block &block);

// Reads clipboard text into rows of cells. Lines end in "\n" or "\r\n"; the break after the last
// row ends it and starts no row of its own. Cells keep their text exactly, blanks included.
// An empty text is an empty block.
Cell_Block Parse_Cell_Block(std::string_view text);
