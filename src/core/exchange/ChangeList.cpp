#include "exchange/ChangeList.h"

#include <algorithm>

namespace {

std::string Quoted(const std::string &value) {
  std::string text = "\"";
  for (const char c : value) {
    switch (c) {
    case '\\':
      text += "\\\\";
      break;
    case '"':
      text += "\\\"";
      break;
    case '\t':
      text += "\\t";
      break;
    case '\r':
      text += "\\r";
      break;
    case '\n':
      text += "\\n";
      break;
    default:
      text += c;
    }
  }
  return text + "\"";
}

const std::string &Cell_Of(const std::vector<std::vector<std::string>> &rows, size_t row,
                           size_t col) {
  static const std::string empty;
  return row < rows.size() && col < rows[row].size() ? rows[row][col] : empty;
}

} // namespace

std::vector<Value_Change> List_Changes(const Project_Tables &before, const Project_Tables &after) {
  std::vector<Value_Change> changes;
  for (const Sheet_Kind kind : Sheet_Kinds) {
    const Sheet_Content old_sheet = Sheet_Of(before, kind);
    const Sheet_Content new_sheet = Sheet_Of(after, kind);
    const size_t rows = std::max(old_sheet.Rows.size(), new_sheet.Rows.size());
    for (size_t row = 0; row < rows; ++row)
      for (size_t col = 0; col < new_sheet.Titles.size(); ++col) {
        const std::string &old_value = Cell_Of(old_sheet.Rows, row, col);
        const std::string &new_value = Cell_Of(new_sheet.Rows, row, col);
        if (old_value != new_value)
          changes.push_back({Facts_Of(kind).Sheet_Name, static_cast<int>(row) + 1,
                             new_sheet.Titles[col], old_value, new_value});
      }
  }
  return changes;
}

std::string Change_Text(const Value_Change &change) {
  return change.Sheet + " row " + std::to_string(change.Row) + ", " + change.Column + ": " +
         Quoted(change.Old) + " -> " + Quoted(change.New);
}

std::string Change_Count_Text(size_t count) {
  return count == 1 ? "1 value changes." : std::to_string(count) + " values change.";
}
