#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class MessageTable;

// The DALI tables of a project as three spreadsheet files: devices.csv (64 rows, one per short
// address), rules.csv (the rule list) and functions.csv (the function list). Each begins with
// one header row of the English column titles the DALI Access window shows.

inline constexpr const char *Devices_Csv_Name = "devices.csv";
inline constexpr const char *Rules_Csv_Name = "rules.csv";
inline constexpr const char *Functions_Csv_Name = "functions.csv";
// A larger file is refused unread: even long mnemonics on every row stay far below it.
inline constexpr size_t Csv_Size_Limit = 4 * 1024 * 1024;

// Writes the three files into `out_dir` (created when missing), each atomically: UTF-8 with a
// byte-order mark (so spreadsheets read it as UTF-8), "," between fields, CR LF after each row,
// RFC 4180 quoting. Returns what went wrong: a project file that is not well-formed, a file
// that cannot be written.
std::optional<std::string> Export_Csv(const std::filesystem::path &project_dir,
                                      const std::filesystem::path &out_dir);

// One failure: the file, the line and the column (counted from 1; 0 when the failure is not
// at one place) and what is wrong.
struct Csv_Problem {
  std::string File;
  int Line = 0;
  int Column = 0;
  std::string Text;

  bool operator==(const Csv_Problem &) const = default;
};

// "rules.csv:5:3: text", leaving out a line or column that is 0.
std::string Problem_Text(const Csv_Problem &problem);

struct Import_Result {
  // Every failure, in file order; empty when the project files were written.
  std::vector<Csv_Problem> Problems;

  bool Ok() const { return Problems.empty(); }
};

// Reads the three files from `in_dir` into the device, rule and function tables, then runs the
// checks the DALI Access window runs on OK, over all rows. Only when every file reads and every
// check passes are DALI_Access.xml and DALI2_Access.xml written, each atomically; a failed
// import leaves both as they were. The files may use "," or ";" (told from the header row),
// may begin with a byte-order mark and may end their lines with CR LF or LF. Columns are found
// by their titles, in any order. The check messages come from `messages`; decimal values are
// read with `separator`.
Import_Result Import_Csv(const std::filesystem::path &project_dir,
                         const std::filesystem::path &in_dir, const MessageTable &messages,
                         char separator);
// The same with the built-in English messages and the locale's decimal separator.
Import_Result Import_Csv(const std::filesystem::path &project_dir,
                         const std::filesystem::path &in_dir);
