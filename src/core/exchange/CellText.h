#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/ExchangeTables.h"

// A workbook cell holds at most this many characters, counted as spreadsheets count them: in
// UTF-16 units, so a character beyond U+FFFF counts twice.
inline constexpr size_t Workbook_Cell_Limit = 32767;

// The UTF-16 units of a UTF-8 text (a byte that is no UTF-8 counts as one).
size_t Utf16_Length(std::string_view text);

// "the text has 40000 characters, more than the 32767 a workbook cell holds"
std::string Too_Long_For_A_Cell(size_t units);

// Why a text an export writes into a cell would not come back through an import (which refuses
// a text that is no UTF-8, one holding a byte-order mark or a control character other than
// tab, CR and LF, and one longer than a workbook cell holds); nothing when it comes back as it is.
std::optional<std::string> Cell_Export_Problem(std::string_view text);

// The first cell of a sheet's rows whose text would not come back through an import: its row
// and column in Rows (from 0) and why.
struct Export_Cell_Problem {
  size_t Row = 0;
  size_t Column = 0;
  std::string Text;
};
std::optional<Export_Cell_Problem> First_Export_Problem(const Sheet_Content &sheet);
