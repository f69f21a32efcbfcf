// CSV import: the input is devices.csv, rules.csv and functions.csv separated by lines "@@"
// (fewer parts: the later files are missing). An import that passes gives project files whose
// tables, exported and imported again, give the same project files. Each file is taken and made
// as bytes in memory; a sample of the inputs also goes through the files, where the import must
// report the same, write those bytes, and leave the project files as they were when it fails.
#include "ExchangeChecks.h"
#include "common/AtomicFile.h"
#include "exchange/CsvFiles.h"
#include "exchange/ProjectExchange.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Separator = "\n@@\n";
constexpr const char *Missing = "the file is missing";

// The three files' bytes, indexed by Sheet_Kind; nothing for a missing file.
using Csv_Parts = std::array<std::optional<std::string>, Sheet_Kinds.size()>;

// The sheets as Read_Csv_Files reads them from a folder holding the files.
Sheet_Texts Sheets_Of(const Csv_Parts &parts, std::vector<Exchange_Problem> &problems) {
  Sheet_Texts sheets;
  for (const Sheet_Kind kind : Sheet_Kinds) {
    const auto &part = parts[static_cast<size_t>(kind)];
    if (part)
      sheets[static_cast<size_t>(kind)] = Parse_Csv_File(kind, *part, problems);
    else
      problems.push_back({Facts_Of(kind).Csv_Name, 0, 0, Missing});
  }
  return sheets;
}

void Check_Through_Files(const Csv_Parts &parts, const Memory_Import &import,
                         const Csv_Parts &exported) {
  const fs::path csv = Empty_Folder("csv");
  for (const Sheet_Kind kind : Sheet_Kinds)
    if (const auto &part = parts[static_cast<size_t>(kind)])
      Put_File(csv / Facts_Of(kind).Csv_Name, *part);
  // A project that already holds files: a failed import must leave them as they were.
  const fs::path project = Empty_Folder("project");
  Put_File(project / "DALI_Access.xml", Empty_Project().Devices);
  Put_File(project / "DALI2_Access.xml", Empty_Project().Rules);
  const Import_Result result = Import_Csv(project, csv, English_Messages(), '.');
  FUZZ_CHECK(result.Problems == import.Problems);
  FUZZ_CHECK(result.Changes == import.Changes);
  const Project_File_Bytes written{Bytes_Of(project / "DALI_Access.xml"),
                                   Bytes_Of(project / "DALI2_Access.xml")};
  FUZZ_CHECK(written == import.Written.value_or(Empty_Project()));
  if (!result.Ok())
    return;
  const fs::path out = Empty_Folder("exported");
  FUZZ_CHECK(!Export_Csv(project, out));
  for (const Sheet_Kind kind : Sheet_Kinds)
    FUZZ_CHECK(Bytes_Of(out / Facts_Of(kind).Csv_Name) == *exported[static_cast<size_t>(kind)]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input = Bytes(data, size);
  Csv_Parts parts;
  std::string_view rest = input;
  for (auto &part : parts) {
    if (rest.data() == nullptr)
      break;
    const size_t end = rest.find(Separator);
    part = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + Separator.size());
  }

  std::vector<Exchange_Problem> problems;
  Sheet_Texts sheets = Sheets_Of(parts, problems);
  static const auto empty_project = Tables_Of(Empty_Project());
  const Memory_Import import =
      Import_Sheets(std::move(sheets), std::move(problems), *empty_project);
  Csv_Parts exported;
  if (import.Written) {
    // Exported from the written project files and imported again: the same project files.
    const auto tables = Tables_Of(*import.Written);
    for (const Sheet_Kind kind : Sheet_Kinds)
      exported[static_cast<size_t>(kind)] = Csv_File_Bytes(*tables, kind);
    std::vector<Exchange_Problem> again_problems;
    Sheet_Texts again_sheets = Sheets_Of(exported, again_problems);
    const Memory_Import again =
        Import_Sheets(std::move(again_sheets), std::move(again_problems), *tables);
    FUZZ_CHECK(again.Problems.empty());
    FUZZ_CHECK(again.Written == import.Written);
  }
  if (On_Disk_Sample(input))
    Check_Through_Files(parts, import, exported);
  return 0;
}
