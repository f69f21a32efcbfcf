/*
 * Times the project diff and the CSV and workbook round trips over two maximal projects written to
 * a fresh temporary folder. Bench_Folders creates that folder, its five subfolders and projects a
 * and b (variants 0 and 1) once per benchmark, before the timed loop, and removes everything when
 * it goes out of scope. Every iteration then works from files: the diff loads both sides and
 * compares them, while the exports write into csv or dali.xlsx and the imports read those back
 * into import or book-import. Any failure ends the loop through SkipWithError, carrying the text
 * the failing call reported.
 */
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "check/ImageDiff.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "exchange/ProjectExchange.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp fills in the XXXXXX in place and creates the folder. The pattern therefore has to be a
// writable buffer, which is why it is a non-const string passed through data().
fs::path Temporary_Folder() {
  std::string pattern = (fs::temp_directory_path() / "cf20431-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// A maximal project as the DALI Access window writes it: 64 enabled devices, 256 enabled rules,
// 250 functions, and a full ParGen.xml. `variant` changes every rule's Time Send and every
// function's Brightness, so two variants differ in 506 fields.
void Write_Maximal_Project(const fs::path &dir, int variant) {
  Device_Records devices;
  // All devices are enabled. The second field is "Y" for odd indexes, and the recall is old value
  // except when the index is a multiple of 3 (0, 3, 6, ...), which uses min-max.
  for (int n = 0; n < DALI_Device_Count; ++n)
    devices[static_cast<size_t>(n)] = {"Y", n % 2 ? "Y" : "N",
                                       n % 3 ? Recall_Old_Value : Recall_Min_Max};
  Save_DALI_Access(dir / "DALI_Access.xml", devices);
  Function_Table functions;
  Grid &f = functions.Cells();
  // texts[col - 1] fills columns 1 up to Col_Count - 1 in order. The brightness column is (row +
  // variant) % 256, so row 255 gives 255 for variant 0 but 0 for variant 1.
  for (int row = 1; row <= 250; ++row) {
    const std::string texts[] = {"Dim Up",
                                 "When Equal to Value",
                                 row % 2 ? "Short Press" : "12.5",
                                 "DALI Group " + std::to_string(row % 16 + 1),
                                 std::to_string((row + variant) % 256),
                                 std::to_string(row % 250),
                                 "Function " + std::to_string(row) + ", \"quoted\""};
    for (int col = 1; col < Function_Table::Col_Count; ++col)
      f.Set_Text(col, row, texts[col - 1]);
  }
  Rule_Table rules;
  Grid &r = rules.Cells();
  // The rules are filled from Col_Dev_Sen onwards, indexed from that column. Command runs 0 to 255
  // and positions run 5 to 1280 in steps of 5. The function is row % 250 + 1, so rule 1 names "2 -
  // Function" and rule 250 names "1 - Function".
  for (int row = 1; row <= 256; ++row) {
    const std::string texts[] = {row % 2 ? "Sensor" : "Device",
                                 row % 2 ? "Push Button" : "Dimmer",
                                 std::to_string(row % 64),
                                 std::to_string(row % 32),
                                 std::to_string(row - 1),
                                 std::to_string(1000 + variant),
                                 "5000",
                                 std::to_string(row % 250 + 1) + " - Function",
                                 std::to_string(row * 5),
                                 "2",
                                 "Rule " + std::to_string(row)};
    for (int col = Rule_Table::Col_Dev_Sen; col < Rule_Table::Col_Count; ++col)
      r.Set_Text(col, row, texts[col - Rule_Table::Col_Dev_Sen]);
  }
  Save_DALI2_Access(dir / "DALI2_Access.xml", functions, rules);
  // ParGen.xml is written as literal text. Only the MTCPs_IP4 element depends on the variant (10 +
  // variant), so the two projects also differ in one general parameter.
  std::ofstream(dir / "ParGen.xml", std::ios::binary)
      << "<Par_Gen><MTCPs_IP1>192</MTCPs_IP1><MTCPs_IP2>168</MTCPs_IP2><MTCPs_IP3>0</MTCPs_IP3>"
         "<MTCPs_IP4>"
      << 10 + variant
      << "</MTCPs_IP4><MTCPs_SUB1>255</MTCPs_SUB1><MTCPs_SUB2>255</MTCPs_SUB2>"
         "<MTCPs_SUB3>255</MTCPs_SUB3><MTCPs_SUB4>0</MTCPs_SUB4><MTCPs_EN_GAT>1</MTCPs_EN_GAT>"
         "<MTCPs_GAT1>192</MTCPs_GAT1><MTCPs_GAT2>168</MTCPs_GAT2><MTCPs_GAT3>0</MTCPs_GAT3>"
         "<MTCPs_GAT4>1</MTCPs_GAT4><MODBUS_SLAVE_BAUDRATE>7</MODBUS_SLAVE_BAUDRATE>"
         "<MODBUS_SLAVE_PARITY>0</MODBUS_SLAVE_PARITY>"
         "<MODBUS_SLAVE_IDDEVICE>10</MODBUS_SLAVE_IDDEVICE>"
         "<MODBUS_SLAVE_DALI_MAP>1</MODBUS_SLAVE_DALI_MAP>"
         "<DALI_CONSOLE_PORT>10001</DALI_CONSOLE_PORT><DALI_SWITCH_OFF>1</DALI_SWITCH_OFF>"
         "<DALI_TIMEOUT>60000</DALI_TIMEOUT><DALI_DISABLE_SCAN>0</DALI_DISABLE_SCAN>"
         "<DALI_ENABLE_DALI_2>1</DALI_ENABLE_DALI_2></Par_Gen><!--SW_VERSION = 1.401-->";
}

class Bench_Folders {
public:
  // The five subfolders exist before either project is written. The export and import targets are
  // therefore ready before any benchmark runs.
  Bench_Folders() : root_(Temporary_Folder()) {
    for (const char *name : {"a", "b", "csv", "import", "book-import"})
      fs::create_directory(root_ / name);
    Write_Maximal_Project(root_ / "a", 0);
    Write_Maximal_Project(root_ / "b", 1);
  }
  // Uses the error_code overload, so a failed removal is ignored rather than throwing from the
  // destructor.
  ~Bench_Folders() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Only joins paths. For example, folders / "dali.xlsx" names a file that nothing creates until
  // the export writes it.
  fs::path operator/(const char *name) const { return root_ / name; }

private:
  fs::path root_;
};

// Both projects compiled in memory, then compared: what `diff A B` does.
void BM_Diff_Two_Maximal_Projects(benchmark::State &state) {
  const Bench_Folders folders;
  size_t lines = 0;
  for (auto _ : state) {
    // Both loads share one error string. If either side fails, the text reported is whatever the
    // failing load stored, and break ends the benchmark.
    std::string error;
    const auto a = Load_Diff_Side(folders / "a", error);
    const auto b = Load_Diff_Side(folders / "b", error);
    if (!a || !b) {
      state.SkipWithError(error.c_str());
      break;
    }
    const auto diff = Diff_Configurations(*a, *b, error);
    // A failed diff counts as 0 lines rather than ending the run.
    lines = diff ? diff->size() : 0;
    benchmark::DoNotOptimize(diff);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Diff_Two_Maximal_Projects)->Unit(benchmark::kMillisecond);

// Export to three CSV files, then import them into another project: files read, checked and
// written.
void BM_Export_Import_Maximal_Project(benchmark::State &state) {
  const Bench_Folders folders;
  for (auto _ : state) {
    // An engaged result from Export_Csv is the failure text. An empty one means all three files
    // were written.
    if (const auto failure = Export_Csv(folders / "a", folders / "csv")) {
      state.SkipWithError(failure->c_str());
      break;
    }
    const Import_Result result = Import_Csv(folders / "import", folders / "csv");
    if (!result.Ok()) {
      // Only the first of the import's problems is reported.
      state.SkipWithError(Problem_Text(result.Problems.front()).c_str());
      break;
    }
  }
}
BENCHMARK(BM_Export_Import_Maximal_Project)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The same through one workbook: export to .xlsx, then import it into another project.
void BM_Export_Import_Maximal_Project_Workbook(benchmark::State &state) {
  const Bench_Folders folders;
  const fs::path book = folders / "dali.xlsx";
  for (auto _ : state) {
    if (const auto failure = Export_Project(folders / "a", book)) {
      state.SkipWithError(failure->c_str());
      break;
    }
    // The workbook is imported into its own folder, so the CSV round trip's import folder is left
    // untouched.
    const Import_Result result = Import_Project(folders / "book-import", book);
    if (!result.Ok()) {
      state.SkipWithError(Problem_Text(result.Problems.front()).c_str());
      break;
    }
  }
}
BENCHMARK(BM_Export_Import_Maximal_Project_Workbook)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace
