/*
 * Checks each text an export would write into a spreadsheet cell against what an import refuses,
 * in a fixed order: UTF-8, a byte-order mark, control characters, then the length in UTF-16 units.
 * First_Export_Problem walks a sheet row by row and stops at the first refused cell.
 */
#include "exchange/CellText.h"

#include <cstdio>

#include "localisation/TextDecoding.h"

size_t Utf16_Length(std::string_view text) {
  size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A lead byte or an ASCII byte starts a character; a 4-byte one needs a surrogate pair.
    if ((byte & 0xC0) != 0x80)
      ++units;
    // A lead byte of 0xF0 or above starts a four-byte character beyond U+FFFF, which takes two
    // units. For example, "a" plus a four-byte emoji counts 1 + 2 = 3 units.
    if (byte >= 0xF0)
      ++units;
  }
  return units;
}

std::string Too_Long_For_A_Cell(size_t units) {
  return "the text has " + std::to_string(units) + " characters, more than the " +
         std::to_string(Workbook_Cell_Limit) + " a workbook cell holds";
}

std::optional<std::string> Cell_Export_Problem(std::string_view text) {
  const std::string fix = "; change it in DALI Access first";
  if (!Is_Valid_Utf8(text))
    return "the text is not UTF-8, which an import refuses" + fix;
  if (text.find("\xEF\xBB\xBF") != std::string_view::npos)
    return "the text holds an invisible byte-order mark (U+FEFF), which an import refuses" + fix;
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(c));
      return std::string("the text holds the control character ") + code +
             ", which an import refuses" + fix;
    }
  // Length is checked last, so a text with a bad byte is named for that byte, not for its size.
  if (const size_t units = Utf16_Length(text); units > Workbook_Cell_Limit)
    return Too_Long_For_A_Cell(units) + fix;
  return std::nullopt;
}

std::optional<Export_Cell_Problem> First_Export_Problem(const Sheet_Content &sheet) {
  for (size_t row = 0; row < sheet.Rows.size(); ++row)
    for (size_t col = 0; col < sheet.Rows[row].size(); ++col)
      if (auto problem = Cell_Export_Problem(sheet.Rows[row][col]))
        return Export_Cell_Problem{row, col, std::move(*problem)};
  return std::nullopt;
}
