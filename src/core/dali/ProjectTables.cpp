/*
 * Loads a project's DALI tables. It first finishes any interrupted change, then parses
 * DALI_Access.xml into the devices and, optionally, the dimming modes. It then parses
 * DALI2_Access.xml into the function and rule tables and, optionally, the stored rows. It returns
 * at the first file that cannot be used, and tables it has already filled keep their values.
 */
#include "dali/ProjectTables.h"

#include "common/ChangeJournal.h"
#include "common/ProjectLock.h"
#include "common/ProjectXml.h"
#include "common/XmlText.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"

std::optional<Project_Tables_Problem> Load_Project_Tables(const std::filesystem::path &project_dir,
                                                          Project_Tables &tables,
                                                          Stored_Values *stored) {
  const std::filesystem::path devices_file = project_dir / "DALI_Access.xml";
  // A change a crash interrupted is finished first: the tables are never half of one.
  if (auto unfinished = Finish_Interrupted_Change_Of(project_dir))
    return Project_Tables_Problem{project_dir / Change_Journal_Name, std::move(*unfinished)};
  // Each file parsed once, so the tables and what they do not keep come from the same bytes.
  {
    pugi::xml_document doc;
    const Project_Xml_Load load = Load_Project_Xml(devices_file, doc, Xml_Parse_Options);
    if (load.problem)
      return Project_Tables_Problem{devices_file, *load.problem};
    // Devices are assigned before the rules file is read, so a problem in DALI2_Access.xml still
    // leaves the devices from DALI_Access.xml in place.
    tables.Devices = Read_DALI_Access(doc);
    if (stored)
      Read_Dimming_Modes(doc, *stored);
  }
  const std::filesystem::path rules_file = project_dir / "DALI2_Access.xml";
  pugi::xml_document doc;
  const Project_Xml_Load load = Load_Project_Xml(rules_file, doc, Xml_Parse_Options);
  // Both tables are reset before the problem check, so a failing rules file leaves them emptied,
  // with Enable ticked on every rule row, rather than holding stale rows.
  tables.Functions.Reset();
  tables.Rules.Reset();
  if (load.problem)
    return Project_Tables_Problem{rules_file, *load.problem};
  Read_DALI2_Access(doc, tables.Functions, tables.Rules);
  if (stored)
    Read_Stored_Rows(doc, *stored);
  return std::nullopt;
}

std::optional<Project_Tables_Problem> Load_Stored_Values(const std::filesystem::path &project_dir,
                                                         Stored_Values &stored) {
  // Tables that are thrown away afterwards receive the parsed rows; only `stored` is kept.
  Project_Tables tables;
  return Load_Project_Tables(project_dir, tables, &stored);
}
