#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/ChangeList.h"
#include "exchange/CsvFiles.h"
#include "exchange/ExchangeProblem.h"
#include "exchange/ExchangeTables.h"

class MessageTable;

// Export and import of a project's DALI tables, as one workbook (a path ending in ".xlsx") or
// as three CSV files in a folder (any other path).

// True when `path` names a workbook: it ends in ".xlsx", in any case.
bool Is_Workbook_Path(const std::filesystem::path &path);

// Writes the tables as a workbook or as CSV files into a folder. Returns what went wrong.
std::optional<std::string> Write_Exchange(const Project_Tables &tables,
                                          const std::filesystem::path &target);

// Reads a workbook or a folder of CSV files into tables and runs the checks of OK over them.
struct Exchange_Read {
  std::unique_ptr<Project_Tables> Tables; // set only when there is no problem
  std::vector<Exchange_Problem> Problems;
};
Exchange_Read Read_Exchange(const std::filesystem::path &source, const MessageTable &messages,
                            char separator);

// Export of the project's stored files.
std::optional<std::string> Export_Project(const std::filesystem::path &project_dir,
                                          const std::filesystem::path &target);

struct Import_Result {
  // Every failure, in sheet order; empty when the import passed.
  std::vector<Exchange_Problem> Problems;
  // Every difference the write makes to the project files; listed also when nothing is written.
  std::vector<Value_Change> Changes;
  // The project files were written.
  bool Written = false;
  // A failed write could not put every project file back (its problem says where the bytes are).
  bool Files_Changed = false;

  bool Ok() const { return Problems.empty(); }
};

// Reads the source into tables, runs the checks of the DALI Access window's OK over all rows
// and lists every difference the write makes to the project files (List_File_Changes). Only
// when everything reads and every check passes, and not for a dry run, are DALI_Access.xml and
// DALI2_Access.xml written, each atomically; a failed import leaves both as they were. A dry run
// makes every check of the write (file sizes, the lock, read-only files, links) and writes
// nothing. The check messages come from
// `messages`; decimal values are read with `separator`.
Import_Result Import_Project(const std::filesystem::path &project_dir,
                             const std::filesystem::path &source, const MessageTable &messages,
                             char separator, bool dry_run = false);
// The same with the built-in English messages and the locale's decimal separator.
Import_Result Import_Project(const std::filesystem::path &project_dir,
                             const std::filesystem::path &source, bool dry_run = false);

// The CSV forms, kept for scripts: a folder of the three files.
std::optional<std::string> Export_Csv(const std::filesystem::path &project_dir,
                                      const std::filesystem::path &out_dir);
Import_Result Import_Csv(const std::filesystem::path &project_dir,
                         const std::filesystem::path &in_dir, const MessageTable &messages,
                         char separator);
Import_Result Import_Csv(const std::filesystem::path &project_dir,
                         const std::filesystem::path &in_dir);
