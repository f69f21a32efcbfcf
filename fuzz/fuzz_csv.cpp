// CSV import: the input is devices.csv, rules.csv and functions.csv separated by lines "@@"
// (fewer parts: the later files are missing). An import that fails leaves the project files as
// they were; one that passes, exported and imported again, writes the same project files.
#include "FuzzSupport.h"
#include "common/AtomicFile.h"
#include "exchange/ProjectExchange.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Separator = "\n@@\n";
constexpr const char *Project_Files[] = {"DALI_Access.xml", "DALI2_Access.xml"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const fs::path csv = Empty_Folder("csv");
  std::string_view rest = Bytes(data, size);
  for (const char *name : {Devices_Csv_Name, Rules_Csv_Name, Functions_Csv_Name}) {
    if (rest.data() == nullptr)
      break;
    const size_t end = rest.find(Separator);
    Put_File(csv / name, rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + Separator.size());
  }

  // A project that already holds files: a failed import must leave them as they were.
  const fs::path project = Empty_Folder("project");
  Put_File(project / "DALI_Access.xml", "<DALI_Access/>");
  Put_File(project / "DALI2_Access.xml", "<DALI2_Access/>");
  const Import_Result result = Import_Csv(project, csv, English_Messages(), '.');
  if (!result.Ok()) {
    FUZZ_CHECK(Bytes_Of(project / "DALI_Access.xml") == "<DALI_Access/>");
    FUZZ_CHECK(Bytes_Of(project / "DALI2_Access.xml") == "<DALI2_Access/>");
    return 0;
  }
  const fs::path exported = Empty_Folder("exported");
  FUZZ_CHECK(!Export_Csv(project, exported));
  const fs::path again = Empty_Folder("again");
  FUZZ_CHECK(Import_Csv(again, exported, English_Messages(), '.').Ok());
  for (const char *file : Project_Files)
    FUZZ_CHECK(Bytes_Of(again / file) == Bytes_Of(project / file));
  return 0;
}
