#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/ProjectTables.h"
#include "exchange/ChangeList.h"
#include "exchange/ExchangeTables.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

// Shared by the CSV and the workbook targets: an import and an export on bytes in memory, each
// step the one Import_Project and Export_Project take on files, so that a sample of the inputs
// can be run through the files as well and compared.

// DALI_Access.xml and DALI2_Access.xml of a project, as bytes.
struct Project_File_Bytes {
  std::string Devices;
  std::string Rules;
  bool operator==(const Project_File_Bytes &) const = default;
};

// What the project the targets import into holds before.
inline const Project_File_Bytes &Empty_Project() {
  static const Project_File_Bytes empty{"<DALI_Access/>", "<DALI2_Access/>"};
  return empty;
}

inline Project_File_Bytes Project_Bytes_Of(const Project_Tables &tables) {
  return {DALI_Access_Document(tables.Devices),
          DALI2_Access_Document(tables.Functions, tables.Rules)};
}

// The tables of the project files, loaded as an export loads them: files an import wrote
// always load.
inline std::unique_ptr<Project_Tables> Tables_Of(const Project_File_Bytes &files) {
  auto tables = std::make_unique<Project_Tables>();
  const DALI_Access_Load devices =
      Parse_DALI_Access(Scratch_Dir() / "DALI_Access.xml", files.Devices);
  FUZZ_CHECK(!devices.problem);
  tables->Devices = devices.devices;
  FUZZ_CHECK(!Parse_DALI2_Access(Scratch_Dir() / "DALI2_Access.xml", files.Rules, tables->Functions,
                                 tables->Rules));
  return tables;
}

// An import in memory: what Import_Project reports, and the project files it writes when it
// passes.
struct Memory_Import {
  std::vector<Exchange_Problem> Problems;
  std::vector<Value_Change> Changes;
  std::optional<Project_File_Bytes> Written;
};

// The sheets as read (with the problems of reading them) into a project holding `before`.
inline Memory_Import Import_Sheets(Sheet_Texts sheets, std::vector<Exchange_Problem> problems,
                                   const Project_Tables &before) {
  Memory_Import import;
  import.Problems = std::move(problems);
  const auto tables =
      Tables_From_Sheets(std::move(sheets), English_Messages(), '.', import.Problems);
  if (!tables)
    return import;
  FUZZ_CHECK(import.Problems.empty());
  import.Changes = List_Changes(before, *tables);
  import.Written = Project_Bytes_Of(*tables);
  return import;
}
