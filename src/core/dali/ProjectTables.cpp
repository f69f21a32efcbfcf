#include "dali/ProjectTables.h"

#include "common/ChangeJournal.h"
#include "common/ProjectLock.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"

std::optional<Project_Tables_Problem> Load_Project_Tables(const std::filesystem::path &project_dir,
                                                          Project_Tables &tables) {
  const std::filesystem::path devices_file = project_dir / "DALI_Access.xml";
  // A change a crash interrupted is finished first: the tables are never half of one.
  if (auto unfinished = Finish_Interrupted_Change_Of(project_dir))
    return Project_Tables_Problem{project_dir / Change_Journal_Name, std::move(*unfinished)};
  DALI_Access_Load devices = Load_DALI_Access(devices_file);
  if (devices.problem)
    return Project_Tables_Problem{devices_file, std::move(*devices.problem)};
  tables.Devices = devices.devices;
  const std::filesystem::path rules_file = project_dir / "DALI2_Access.xml";
  if (auto problem = Load_DALI2_Access(rules_file, tables.Functions, tables.Rules))
    return Project_Tables_Problem{rules_file, std::move(*problem)};
  return std::nullopt;
}
