#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dali/ProjectTables.h"
#include "exchange/CsvText.h"
#include "exchange/ExchangeProblem.h"

class MessageTable;

// The DALI tables of a project as an export writes them and an import reads them: three
// sheets, Devices (one row per short address), Rules (the rule list) and Functions (the
// function list), each with one header row of the English column titles the DALI Access
// window shows. A CSV file or a workbook sheet holds one of them.

enum class Sheet_Kind { Devices, Rules, Functions };

// The names of the sheets as CSV files in one folder.
inline constexpr const char *Devices_Csv_Name = "devices.csv";
inline constexpr const char *Rules_Csv_Name = "rules.csv";
inline constexpr const char *Functions_Csv_Name = "functions.csv";
inline constexpr std::array<Sheet_Kind, 3> Sheet_Kinds = {Sheet_Kind::Devices, Sheet_Kind::Rules,
                                                          Sheet_Kind::Functions};

struct Sheet_Facts {
  const char *Sheet_Name; // in a workbook and in the list of changes
  const char *Csv_Name;
  size_t Max_Rows; // data rows the table holds
  const char *Rows_Word;
};
const Sheet_Facts &Facts_Of(Sheet_Kind kind);
std::vector<std::string> Titles_Of(Sheet_Kind kind);

// What an export writes into one sheet: the titles and a row of texts per device, rule or
// function; the rules' Enable as "Y" or "N".
struct Sheet_Content {
  std::vector<std::string> Titles;
  std::vector<std::vector<std::string>> Rows;
};
Sheet_Content Sheet_Of(const Project_Tables &tables, Sheet_Kind kind);

// One sheet as an import read it: its rows in order, the header row first, each with the line
// (CSV) or sheet row (workbook) it came from. Rows of nothing may be left in or out.
struct Sheet_Text {
  std::string Name; // "rules.csv" or "Rules": where problems are placed
  bool In_Workbook = false;
  std::vector<Csv_Record> Records;
  // Set when the sheet had more rows than the table holds; reading stopped at this one.
  std::optional<int> First_Line_Beyond;
};
// Indexed by Sheet_Kind; a sheet that could not be read at all is empty (its problem listed).
using Sheet_Texts = std::array<std::optional<Sheet_Text>, 3>;

// Fills the tables from the sheets as the window would hold them, then runs the checks of the
// window's OK over all rows. Columns are found by their titles, in any order; empty columns
// after the last are ignored. Every failure is added to `problems`, placed at its cell; the
// tables come back only when there is none.
std::unique_ptr<Project_Tables> Tables_From_Sheets(Sheet_Texts sheets, const MessageTable &messages,
                                                   char separator,
                                                   std::vector<Exchange_Problem> &problems);
