/*
 * Formats where an import or export failed: Column_Letters turns a column number into spreadsheet
 * letters, and Problem_Text uses it for a workbook cell, or "file:line:column" for a CSV file.
 */
#include "exchange/ExchangeProblem.h"

// Bijective base 26, built from the right: 27 gives (26 % 26) "A", then column 1 gives another
// "A", so "AA"; 28 gives "AB". Zero or a negative number gives "".
std::string Column_Letters(int column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

std::string Problem_Text(const Exchange_Problem &problem) {
  std::string text = problem.File;
  if (problem.In_Workbook) {
    if (problem.Line > 0 && problem.Column > 0)
      text += ", cell " + Column_Letters(problem.Column) + std::to_string(problem.Line);
    else if (problem.Line > 0)
      text += ", row " + std::to_string(problem.Line);
    return text + ": " + problem.Text;
  }
  if (problem.Line > 0)
    text += ":" + std::to_string(problem.Line);
  if (problem.Line > 0 && problem.Column > 0)
    text += ":" + std::to_string(problem.Column);
  return text + ": " + problem.Text;
}
