// Workbook import. An input that begins with "PK" is the whole .xlsx file; any other input is
// the XML of the Rules sheet, the shared strings and the styles separated by lines "@@", put
// into an exported workbook in place of its own (fewer parts: the later ones stay), so the
// fuzzer reaches the sheet reader without having to get a zip's checksums right. An import
// that passes gives project files whose tables, exported and imported again, give the same
// project files. The workbooks and project files are taken and made as bytes in memory; a
// sample of the inputs also goes through the files, where the import must report the same,
// write those bytes, and leave the project files as they were when it fails.
#include <cstdlib>
#include <map>
#include <zip.h>

#include "ExchangeChecks.h"
#include "common/AtomicFile.h"
#include "exchange/ProjectExchange.h"
#include "exchange/WorkbookReader.h"
#include "exchange/WorkbookWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Separator = "\n@@\n";
constexpr const char *Replaced_Parts[] = {"xl/worksheets/sheet2.xml", "xl/sharedStrings.xml",
                                          "xl/styles.xml"};
constexpr const char *Book_Name = "input.xlsx";

using Parts = std::map<std::string, std::string>;

// The seeds' project: one selected device, one function, one rule.
Project_File_Bytes Base_Project() {
  std::string devices = "<DALI_Access>";
  for (int n = 0; n < 64; ++n) {
    const std::string device = "DALI_ID_DEVICE_" + std::to_string(n);
    devices += "<" + device + ">" + (n == 5 ? "1" : "0") + "</" + device + "><" + device +
               "_MIN_MAN_VALUE>0</" + device + "_MIN_MAN_VALUE><" + device +
               "_RECALL_LEVEL>None</" + device + "_RECALL_LEVEL>";
  }
  return {devices + "</DALI_Access>",
          "<DALI2_Access><DALI2_Functions_Rules><row Function=\"Toggle\" Condition=\"When Equal "
          "to Value\" Value=\"Short Press\" Channel=\"DALI Group 2\" Val=\"\" "
          "Next_Function=\"0\" Mnemonic=\"hall, &quot;east&quot; _x0041_\"/>"
          "</DALI2_Functions_Rules><DALI2_SetAccess_Rules><row Enable=\"Y\" "
          "DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"3\" Instance=\"1\" "
          "Command=\"140\" TimeSend=\"1000\" TimeOut=\"5000\" Function=\"1 - hall\" "
          "Position=\"4\" NumBytes=\"1\" Mnemonic=\"007\"/></DALI2_SetAccess_Rules>"
          "</DALI2_Access>"};
}

// The parts of the workbook exported from the seeds' project, read once.
const Parts &Base_Parts() {
  static const Parts parts = [] {
    const Workbook_Output book = Make_Workbook(*Tables_Of(Base_Project()));
    FUZZ_CHECK(!book.Failure);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(book.Bytes.data(), book.Bytes.size(), 0, &error);
    FUZZ_CHECK(source);
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    FUZZ_CHECK(archive);
    Parts read;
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
    zip_error_fini(&error);
    return read;
  }();
  return parts;
}

// A zip of the parts, made in memory; stored, not compressed: the reader unpacks both, and the
// seeds and the exported workbooks bring compressed parts.
std::string Zip_Bytes(const Parts &parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  FUZZ_CHECK(buffer);
  zip_source_keep(buffer);
  zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  FUZZ_CHECK(archive);
  for (const auto &[name, bytes] : parts) {
    const zip_int64_t index =
        zip_file_add(archive, name.c_str(),
                     zip_source_buffer(archive, bytes.data(), bytes.size(), 0), ZIP_FL_OVERWRITE);
    FUZZ_CHECK(index >= 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  FUZZ_CHECK(zip_close(archive) == 0);
  std::string zipped;
  FUZZ_CHECK(zip_source_open(buffer) == 0);
  char chunk[65536];
  for (zip_int64_t got; (got = zip_source_read(buffer, chunk, sizeof chunk)) > 0;)
    zipped.append(chunk, static_cast<size_t>(got));
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return zipped;
}

std::string Workbook_Of(std::string_view input) {
  if (input.substr(0, 2) == "PK")
    return std::string(input);
  Parts parts = Base_Parts();
  std::string_view rest = input;
  for (const char *name : Replaced_Parts) {
    if (rest.data() == nullptr)
      break;
    const size_t end = rest.find(Separator);
    parts[name] = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + Separator.size());
  }
  return Zip_Bytes(parts);
}

void Check_Through_Files(const std::string &book_bytes, const Memory_Import &import,
                         const std::optional<std::string> &export_failure) {
  const fs::path books = Empty_Folder("books");
  const fs::path book = books / Book_Name;
  Put_File(book, book_bytes);
  // A project that already holds files: a failed import must leave them as they were.
  const fs::path project = Empty_Folder("project");
  Put_File(project / "DALI_Access.xml", Empty_Project().Devices);
  Put_File(project / "DALI2_Access.xml", Empty_Project().Rules);
  const Import_Result result = Import_Project(project, book, English_Messages(), '.');
  FUZZ_CHECK(result.Problems == import.Problems);
  FUZZ_CHECK(result.Changes == import.Changes);
  const Project_File_Bytes written{Bytes_Of(project / "DALI_Access.xml"),
                                   Bytes_Of(project / "DALI2_Access.xml")};
  FUZZ_CHECK(written == import.Written.value_or(Empty_Project()));
  if (!result.Ok())
    return;
  FUZZ_CHECK(Export_Project(project, books / "again.xlsx") == export_failure);
  if (export_failure)
    return;
  const fs::path again = Empty_Folder("again");
  FUZZ_CHECK(Import_Project(again, books / "again.xlsx", English_Messages(), '.').Ok());
  const Project_File_Bytes written_again{Bytes_Of(again / "DALI_Access.xml"),
                                         Bytes_Of(again / "DALI2_Access.xml")};
  FUZZ_CHECK(written_again == written);
}

} // namespace

// The writer's library keeps its scratch files in the temporary folder: the scratch folder,
// in memory.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  ::setenv("TMPDIR", Scratch_Dir().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input = Bytes(data, size);
  const std::string book = Workbook_Of(input);
  static const auto empty_project = Tables_Of(Empty_Project());
  std::vector<Exchange_Problem> problems;
  Sheet_Texts sheets = Parse_Workbook(book, Book_Name, problems);
  const Memory_Import import =
      Import_Sheets(std::move(sheets), std::move(problems), *empty_project);
  std::optional<std::string> export_failure;
  if (import.Written) {
    // A text longer than a cell holds may come in (a workbook reader takes it); it cannot go out.
    const auto tables = Tables_Of(*import.Written);
    const Workbook_Output exported = Make_Workbook(*tables);
    export_failure = exported.Failure;
    if (exported.Failure) {
      FUZZ_CHECK(exported.Failure->find("a workbook cell holds") != std::string::npos);
    } else {
      // Imported again: the same project files.
      std::vector<Exchange_Problem> again_problems;
      Sheet_Texts again_sheets = Parse_Workbook(exported.Bytes, "again.xlsx", again_problems);
      const Memory_Import again =
          Import_Sheets(std::move(again_sheets), std::move(again_problems), *tables);
      FUZZ_CHECK(again.Problems.empty());
      FUZZ_CHECK(again.Written == import.Written);
    }
  }
  if (On_Disk_Sample(input))
    Check_Through_Files(book, import, export_failure);
  return 0;
}
