#pragma once
#include <string>
#include <vector>

#include "exchange/ExchangeTables.h"

// One value an import changes: the sheet, the data row (the row's number in the table, as the
// first column counts it: 1 is the first device, rule or function), the column title, the
// value the project holds and the value the import brings.
struct Value_Change {
  std::string Sheet;
  int Row = 0;
  std::string Column;
  std::string Old;
  std::string New;

  bool operator==(const Value_Change &) const = default;
};

// Every value that differs between the tables, sheet by sheet, row by row, column by column.
// A row only one side has counts as empty on the other.
std::vector<Value_Change> List_Changes(const Project_Tables &before, const Project_Tables &after);

// `Rules row 12, Time Send: "100" -> "2500"`; a backslash, a quote, tab, CR and LF inside a
// value are shown as \\ \" \t \r \n so each change stays on one line.
std::string Change_Text(const Value_Change &change);

// "1 value changes." / "N values change."
std::string Change_Count_Text(size_t count);
