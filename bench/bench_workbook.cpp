// Reading workbooks (.xlsx) as an import does: a maximal project's export, and hostile
// workbooks that stay within the reader's limits (a few hundred KiB packed, up to 16 MiB per part
// and 48 MiB in all unpacked). CPU time per read, and "peak_MB": what one read adds to the
// process's peak resident memory, measured in a child process of its own.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "common/AtomicFile.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "exchange/ProjectExchange.h"
#include "exchange/WorkbookReader.h"
#include "localisation/Language.h"
#include "support/core/ZipParts.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t MiB = 1u << 20;
constexpr const char *Rules_Part = "xl/worksheets/sheet2.xml";
constexpr const char *Strings_Part = "xl/sharedStrings.xml";

fs::path Temporary_Folder() {
  std::string pattern = (fs::temp_directory_path() / "cf20431-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// 64 devices, 256 rules, 250 functions with texts of every kind.
void Write_Maximal_Project(const fs::path &dir) {
  Device_Records devices;
  for (int n = 0; n < DALI_Device_Count; ++n)
    devices[static_cast<size_t>(n)] = {"Y", n % 2 ? "Y" : "N",
                                       n % 3 ? Recall_Old_Value : Recall_Min_Max};
  Save_DALI_Access(dir / "DALI_Access.xml", devices);
  Function_Table functions;
  for (int row = 1; row <= 250; ++row) {
    const std::string texts[] = {"Dim Up",
                                 "When Equal to Value",
                                 row % 2 ? "Short Press" : "12.5",
                                 "DALI Group " + std::to_string(row % 16 + 1),
                                 std::to_string(row % 256),
                                 std::to_string(row % 250),
                                 "Function " + std::to_string(row) + ", \"quoted\""};
    for (int col = 1; col < Function_Table::Col_Count; ++col)
      functions.Cells().Set_Text(col, row, texts[col - 1]);
  }
  Rule_Table rules;
  for (int row = 1; row <= 256; ++row) {
    const std::string texts[] = {row % 2 ? "Sensor" : "Device",
                                 row % 2 ? "Push Button" : "Dimmer",
                                 std::to_string(row % 64),
                                 std::to_string(row % 32),
                                 std::to_string(row - 1),
                                 "1000",
                                 "5000",
                                 std::to_string(row % 250 + 1) + " - Function",
                                 std::to_string(row * 5),
                                 "2",
                                 "Rule " + std::to_string(row)};
    for (int col = Rule_Table::Col_Dev_Sen; col < Rule_Table::Col_Count; ++col)
      rules.Cells().Set_Text(col, row, texts[col - Rule_Table::Col_Dev_Sen]);
  }
  Save_DALI2_Access(dir / "DALI2_Access.xml", functions, rules);
}

size_t Shared_Count(const std::string &sst) {
  size_t count = 0;
  for (size_t at = sst.find("<si>"); at != std::string::npos; at = sst.find("<si>", at + 1))
    ++count;
  return count - 1;
}

// What a part may still grow by within the reader's limit of 16 MiB per part.
size_t Room(const std::string &part) {
  return 16 * MiB - part.size() - 1024;
}

std::string Repeated(const std::function<std::string(size_t)> &piece, size_t bytes) {
  std::string out;
  out.reserve(bytes + 64);
  for (size_t i = 0; out.size() + piece(i).size() <= bytes; ++i)
    out += piece(i);
  return out;
}

class Bench_Books {
public:
  Bench_Books() : root_(Temporary_Folder()) {
    fs::create_directory(root_ / "project");
    Write_Maximal_Project(root_ / "project");
    Export_Project(root_ / "project", Book("maximal"));
    const Zip_Parts base = Read_Zip(Book("maximal"));
    const std::string rules_end = "</sheetData>";
    Make("empty_strings_and_rows", base, [&](Zip_Parts &parts) {
      // Nearly 16 MiB of empty shared strings and 15 MiB of empty rows.
      std::string &sst = parts[Strings_Part];
      sst.insert(sst.find("</sst>"), Repeated([](size_t) { return "<si/>"; }, Room(sst)));
      std::string &rules = parts[Rules_Part];
      rules.insert(rules.find(rules_end),
                   Repeated([](size_t i) { return "<row r=\"" + std::to_string(300 + i) + "\"/>"; },
                            15 * MiB - rules.size()));
    });
    Make("empty_cells", base, [&](Zip_Parts &parts) {
      std::string &rules = parts[Rules_Part];
      rules.insert(rules.find(rules_end), "<row r=\"300\">" +
                                              Repeated([](size_t) { return "<c/>"; }, Room(rules)) +
                                              "</row>");
    });
    Make("many_attributes", base, [&](Zip_Parts &parts) {
      std::string &rules = parts[Rules_Part];
      rules.insert(
          rules.find(rules_end),
          "<row r=\"300\" " +
              Repeated([](size_t i) { return "a" + std::to_string(i) + "=\"\" "; }, Room(rules)) +
              "/>");
    });
    Make("deep_nesting", base, [&](Zip_Parts &parts) {
      std::string &rules = parts[Rules_Part];
      const size_t depth = Room(rules) / 8;
      std::string deep;
      deep.reserve(depth * 8);
      for (size_t i = 0; i < depth; ++i)
        deep += "<x>";
      for (size_t i = 0; i < depth; ++i)
        deep += "</x>";
      rules.insert(rules.find(rules_end), "<row r=\"300\">" + deep + "</row>");
    });
    Make("long_text_everywhere", base, [&](Zip_Parts &parts) {
      // One shared text as long as a cell holds, in every cell of the Rules sheet.
      std::string &sst = parts[Strings_Part];
      // Appended last, so the texts of the other sheets stay as they are.
      sst.insert(sst.find("</sst>"), "<si><t>" + std::string(32767, 'x') + "</t></si>");
      std::string rows;
      for (int row = 2; row <= 257; ++row) {
        rows += "<row r=\"" + std::to_string(row) + "\">";
        for (int col = 0; col < 13; ++col)
          rows += "<c t=\"s\"><v>" + std::to_string(Shared_Count(sst)) + "</v></c>";
        rows += "</row>";
      }
      std::string &rules = parts[Rules_Part];
      const size_t first = rules.find("<row r=\"2\"");
      rules.replace(first, rules.find(rules_end) - first, rows);
    });
    Make("large_texts", base, [&](Zip_Parts &parts) {
      // Long shared texts, and sheets that are mostly blanks and comments: bytes to unpack and
      // scan up to the limit of 48 MiB in all.
      std::string &sst = parts[Strings_Part];
      const std::string item = "<si><t>" + std::string(200000, 'z') + "</t></si>";
      sst.insert(sst.find("</sst>"), Repeated([&](size_t) { return item; }, Room(sst)));
      std::string &rules = parts[Rules_Part];
      rules.insert(rules.find(rules_end), std::string(Room(rules), ' '));
      std::string &devices = parts["xl/worksheets/sheet1.xml"];
      devices.insert(devices.find(rules_end), "<!--" + std::string(Room(devices), '-') + "-->");
    });
    Make("many_parts", base, [&](Zip_Parts &parts) {
      for (int i = 0; i < 60000; ++i)
        parts["customXml/item" + std::to_string(i) + ".xml"] = "<a/>";
    });
  }
  ~Bench_Books() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Book(const std::string &name) const { return root_ / (name + ".xlsx"); }

private:
  void Make(const std::string &name, Zip_Parts parts,
            const std::function<void(Zip_Parts &)> &change) {
    change(parts);
    Write_Zip(Book(name), parts);
  }

  fs::path root_;
};

const Bench_Books &Books() {
  static const Bench_Books books;
  return books;
}

size_t Read_Book(const fs::path &book) {
  const Exchange_Read read = Read_Exchange(book, English_Messages(), '.');
  if (std::getenv("CF_BENCH_SHOW_PROBLEMS") && !read.Problems.empty())
    std::fprintf(stderr, "%s: %s\n", book.filename().c_str(),
                 Problem_Text(read.Problems.front()).c_str());
  return read.Problems.size();
}

long Peak_KiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// In the process Peak_MB starts: reads the one book, prints what the read added to the peak
// resident memory (KiB) and ends, before the benchmarks' main runs.
const bool Read_One_Book_Here = [] {
  const char *book = std::getenv("CF_BENCH_READ_ONE");
  if (!book)
    return false;
  English_Messages();
  const long before = Peak_KiB();
  Read_Book(book);
  std::printf("%ld\n", Peak_KiB() - before);
  std::fflush(stdout);
  _exit(0);
}();

// What one read adds to the peak resident memory, in MB, measured in a fresh process.
double Peak_MB(const fs::path &book) {
  const std::string command =
      "CF_BENCH_READ_ONE='" + book.string() + "' /proc/" + std::to_string(getpid()) + "/exe";
  FILE *child = popen(command.c_str(), "r");
  if (!child)
    return -1;
  long grown = -1;
  if (std::fscanf(child, "%ld", &grown) != 1)
    grown = -1;
  pclose(child);
  return static_cast<double>(grown) * 1024 / 1e6;
}

void BM_Read_Workbook(benchmark::State &state, const char *name) {
  const fs::path book = Books().Book(name);
  size_t problems = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(problems = Read_Book(book));
  state.counters["problems"] = static_cast<double>(problems);
  state.counters["file_KiB"] = static_cast<double>(fs::file_size(book)) / 1024;
  state.counters["peak_MB"] = Peak_MB(book);
}

#define CF_WORKBOOK_CASE(name)                                                                     \
  BENCHMARK_CAPTURE(BM_Read_Workbook, name, #name)->Unit(benchmark::kMillisecond)

CF_WORKBOOK_CASE(maximal);
CF_WORKBOOK_CASE(empty_strings_and_rows);
CF_WORKBOOK_CASE(empty_cells);
CF_WORKBOOK_CASE(many_attributes);
CF_WORKBOOK_CASE(deep_nesting);
CF_WORKBOOK_CASE(long_text_everywhere);
CF_WORKBOOK_CASE(large_texts);
CF_WORKBOOK_CASE(many_parts);

} // namespace
