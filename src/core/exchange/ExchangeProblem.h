#pragma once
#include <string>

// One failure of an import or export: where (a CSV file with its line and field, or a workbook
// sheet with its row and column, each counted from 1 and 0 when the failure is not at one
// place) and what is wrong.
struct Exchange_Problem {
  std::string File;
  int Line = 0;
  int Column = 0;
  std::string Text;
  // The place is a sheet's row and column ("Rules, cell C12"), not a file's line and field.
  bool In_Workbook = false;

  bool operator==(const Exchange_Problem &) const = default;
};

// "rules.csv:5:3: text" or "Rules, cell C5: text", leaving out a line or column that is 0.
std::string Problem_Text(const Exchange_Problem &problem);

// A spreadsheet's column letters: 1 is "A", 27 is "AA".
std::string Column_Letters(int column);
