#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "dali/DeviceRecords.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "dali/StoredValues.h"

// The DALI tables of a project: the control gear of DALI_Access.xml, the functions and rules of
// DALI2_Access.xml.
struct Project_Tables {
  Device_Records Devices;
  Function_Table Functions;
  Rule_Table Rules;
};

// A project file that exists but cannot be used: the file, as its full path, and the reason,
// which names it too.
struct Project_Tables_Problem {
  std::filesystem::path File;
  std::string Reason;
};

// Reads DALI_Access.xml, then DALI2_Access.xml, of `project_dir` (a missing file leaves its
// tables as they are initially) and stops at the first file that cannot be used. `stored`, when
// given, receives from the same bytes what the files hold beyond the tables.
std::optional<Project_Tables_Problem> Load_Project_Tables(const std::filesystem::path &project_dir,
                                                          Project_Tables &tables,
                                                          Stored_Values *stored = nullptr);

// Only what the files hold beyond the tables: for a save, which drops it.
std::optional<Project_Tables_Problem> Load_Stored_Values(const std::filesystem::path &project_dir,
                                                         Stored_Values &stored);
