// Workbook import. An input that begins with "PK" is the whole .xlsx file; any other input is
// the XML of the Rules sheet, the shared strings and the styles separated by lines "@@", put
// into an exported workbook in place of its own (fewer parts: the later ones stay), so the
// fuzzer reaches the sheet reader without having to get a zip's checksums right. An import
// that fails leaves the project files as they were; one that passes, exported and imported
// again, writes the same project files.
#include <map>
#include <zip.h>

#include "FuzzSupport.h"
#include "common/AtomicFile.h"
#include "exchange/ProjectExchange.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Separator = "\n@@\n";
constexpr const char *Project_Files[] = {"DALI_Access.xml", "DALI2_Access.xml"};
constexpr const char *Replaced_Parts[] = {"xl/worksheets/sheet2.xml", "xl/sharedStrings.xml",
                                          "xl/styles.xml"};

using Parts = std::map<std::string, std::string>;

// The seeds' project: one selected device, one function, one rule.
void Write_Base_Project(const fs::path &project) {
  std::string devices = "<DALI_Access>";
  for (int n = 0; n < 64; ++n) {
    const std::string device = "DALI_ID_DEVICE_" + std::to_string(n);
    devices += "<" + device + ">" + (n == 5 ? "1" : "0") + "</" + device + "><" + device +
               "_MIN_MAN_VALUE>0</" + device + "_MIN_MAN_VALUE><" + device +
               "_RECALL_LEVEL>None</" + device + "_RECALL_LEVEL>";
  }
  Put_File(project / "DALI_Access.xml", devices + "</DALI_Access>");
  Put_File(project / "DALI2_Access.xml",
           "<DALI2_Access><DALI2_Functions_Rules><row Function=\"Toggle\" Condition=\"When Equal "
           "to Value\" Value=\"Short Press\" Channel=\"DALI Group 2\" Val=\"\" "
           "Next_Function=\"0\" Mnemonic=\"hall, &quot;east&quot; _x0041_\"/>"
           "</DALI2_Functions_Rules><DALI2_SetAccess_Rules><row Enable=\"Y\" "
           "DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"3\" Instance=\"1\" "
           "Command=\"140\" TimeSend=\"1000\" TimeOut=\"5000\" Function=\"1 - hall\" "
           "Position=\"4\" NumBytes=\"1\" Mnemonic=\"007\"/></DALI2_SetAccess_Rules>"
           "</DALI2_Access>");
}

// The parts of the workbook exported from the seeds' project, read once.
const Parts &Base_Parts() {
  static const Parts parts = [] {
    const fs::path project = Empty_Folder("base");
    Write_Base_Project(project);
    FUZZ_CHECK(!Export_Project(project, project / "base.xlsx"));
    Parts read;
    zip_t *archive = zip_open((project / "base.xlsx").c_str(), ZIP_RDONLY, nullptr);
    FUZZ_CHECK(archive);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
      zip_stat_t stat;
      zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
      std::string bytes(stat.size, '\0');
      zip_file_t *entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
      if (!bytes.empty())
        zip_fread(entry, bytes.data(), bytes.size());
      zip_fclose(entry);
      read[stat.name] = std::move(bytes);
    }
    zip_discard(archive);
    return read;
  }();
  return parts;
}

void Write_Zip(const fs::path &file, const Parts &parts) {
  zip_t *archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  FUZZ_CHECK(archive);
  for (const auto &[name, bytes] : parts)
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0),
                 ZIP_FL_OVERWRITE);
  FUZZ_CHECK(zip_close(archive) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input = Bytes(data, size);
  const fs::path books = Empty_Folder("books");
  const fs::path book = books / "input.xlsx";
  if (input.substr(0, 2) == "PK") {
    Put_File(book, input);
  } else {
    Parts parts = Base_Parts();
    std::string_view rest = input;
    for (const char *name : Replaced_Parts) {
      if (rest.data() == nullptr)
        break;
      const size_t end = rest.find(Separator);
      parts[name] = std::string(rest.substr(0, end));
      rest =
          end == std::string_view::npos ? std::string_view() : rest.substr(end + Separator.size());
    }
    Write_Zip(book, parts);
  }

  const fs::path project = Empty_Folder("project");
  Put_File(project / "DALI_Access.xml", "<DALI_Access/>");
  Put_File(project / "DALI2_Access.xml", "<DALI2_Access/>");
  const Import_Result result = Import_Project(project, book, English_Messages(), '.');
  if (!result.Ok()) {
    FUZZ_CHECK(Bytes_Of(project / "DALI_Access.xml") == "<DALI_Access/>");
    FUZZ_CHECK(Bytes_Of(project / "DALI2_Access.xml") == "<DALI2_Access/>");
    return 0;
  }
  // A text longer than a cell holds may come in (a workbook reader takes it); it cannot go out.
  const auto failure = Export_Project(project, books / "again.xlsx");
  if (failure) {
    FUZZ_CHECK(failure->find("a workbook cell holds") != std::string::npos);
    return 0;
  }
  const fs::path again = Empty_Folder("again");
  FUZZ_CHECK(Import_Project(again, books / "again.xlsx", English_Messages(), '.').Ok());
  for (const char *file : Project_Files)
    FUZZ_CHECK(Bytes_Of(again / file) == Bytes_Of(project / file));
  return 0;
}
