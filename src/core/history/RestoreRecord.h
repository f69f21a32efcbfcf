#pragma once
#include <filesystem>
#include <optional>
#include <string>

struct Restore_Result {
  bool Ok = false;
  // The record that keeps the project as it was before the restore; empty when none was made.
  std::string Kept_Record;
  // The record number of that record as history now lists it.
  int Kept_Number = 0;
  // Why the restore failed, for the user.
  std::string Problem;
};

// Puts the project files of record `number` (as history lists it) back into the project. First
// the project as it is now is kept as a record of its own; without that record nothing is
// replaced. A project file the record does not hold is removed, so the project is exactly as
// recorded. When a write fails, the files already replaced get their present bytes back, and
// the kept record holds them in any case.
Restore_Result Restore_Record(const std::filesystem::path &project_dir, int number);
