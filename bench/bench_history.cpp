// The update history: the main window's line (the last record that sent the configuration,
// compared with the project compiled in memory) over a project with 200 records, and the full
// listing of 1000 records as `history` makes it.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "history/HistoryCompare.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"

namespace fs = std::filesystem;

namespace {

// Builds the DALI_Access.xml text for `devices` devices, named DALI_ID_DEVICE_0 upwards. Each is
// enabled with old-value recall, and the text ends with the same version footer as the other
// files.
std::string Dali_Access(int devices) {
  std::string text = "<DALI_Access>";
  for (int n = 0; n < devices; ++n) {
    const std::string device = "DALI_ID_DEVICE_" + std::to_string(n);
    text += "<" + device + ">1</" + device + "><" + device +
            "_RECALL_LEVEL>Recall Old Value Level for Switch</" + device + "_RECALL_LEVEL>";
  }
  return text + "</DALI_Access><!--SW_VERSION = 1.401-->";
}

// Function rows run from 1 to `functions`, all with Next_Function 0, and rule rows run from 0 to
// rules - 1. Each rule names function row % functions + 1, so with 16 functions rule 16 names "1 -
// Function". A `functions` of 0 would divide by zero.
std::string Dali2_Access(int rules, int functions) {
  std::string text = "<DALI2_Access><DALI2_Functions_Rules>";
  for (int row = 1; row <= functions; ++row)
    text += "<row Function=\"Dim Up\" Condition=\"When Equal to Value\" Value=\"Short Press\" "
            "Channel=\"DALI Group " +
            std::to_string(row % 16 + 1) + "\" Val=\"" + std::to_string(row % 256) +
            "\" Next_Function=\"0\" Mnemonic=\"Function " + std::to_string(row) + "\"/>";
  text += "</DALI2_Functions_Rules><DALI2_SetAccess_Rules>";
  for (int row = 0; row < rules; ++row)
    text += "<row Enable=\"Y\" DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"" +
            std::to_string(row % 64) + "\" Instance=\"" + std::to_string(row % 32) +
            "\" Command=\"" + std::to_string(row) +
            "\" TimeSend=\"1000\" TimeOut=\"5000\" Function=\"" +
            std::to_string(row % functions + 1) + " - Function\" Position=\"" +
            std::to_string(row * 5) + "\" NumBytes=\"2\"/>";
  return text + "</DALI2_SetAccess_Rules></DALI2_Access><!--SW_VERSION = 1.401-->";
}

// A project with `records` update records in a temporary folder: one real record, copied.
class Project_With_History {
public:
  // The order matters. The files are written, the workspace is pointed at them and compiled, and
  // only then is one update recorded and copied. Every record therefore holds the same compiled
  // configuration.
  Project_With_History(int records, int devices, int rules, int functions) {
    std::string pattern = (fs::temp_directory_path() / "cf20431-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    fs::create_directory(dir_ / "bin");
    Write("DALI_Access.xml", Dali_Access(devices));
    Write("DALI2_Access.xml", Dali2_Access(rules, functions));
    Write("ParGen.xml", "<Par_Gen><MTCPs_IP4>10</MTCPs_IP4></Par_Gen><!--SW_VERSION = 1.401-->");
    Workspace workspace;
    workspace.Project_Dir = dir_;
    Set_Files(workspace);
    Compile_Project(workspace);
    // A failed record aborts the program, because without a record there is nothing to copy or
    // compare.
    if (auto failure = Record_Update(dir_, {"192.168.2.205", 0, true, "exit status 0"}))
      std::abort();
    const fs::path history = History_Dir(dir_);
    // Takes the first entry of the history folder as the record to copy. At this point that is the
    // single record just made.
    const fs::path first = fs::directory_iterator(history)->path();
    for (int n = 1; n < records; ++n) {
      char name[32];
      // Names come from n: n = 150 gives 102 in the four-digit field and 50 in the six-digit one.
      // Each n from 1 to records - 1 therefore gets a distinct name.
      std::snprintf(name, sizeof name, "2025%04d-%06d", 101 + n / 100, n % 100);
      fs::copy(first, history / name);
    }
    // The project changed since: the line has changes to count.
    Write("ParGen.xml", "<Par_Gen><MTCPs_IP4>11</MTCPs_IP4></Par_Gen><!--SW_VERSION = 1.401-->");
  }
  ~Project_With_History() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path &Dir() const { return dir_; }

private:
  // Opens in binary mode and truncates, so rewriting ParGen.xml replaces its whole content.
  void Write(const char *name, const std::string &text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  fs::path dir_;
};

// Runs 200 records of the given project size. If the result holds no changes, the run is marked as
// errored with the reported problem. The counter shows the change count from the last iteration.
void Line(benchmark::State &state, int devices, int rules, int functions) {
  const Project_With_History project(200, devices, rules, functions);
  size_t changes = 0;
  for (auto _ : state) {
    const Since_Last_Update since = Changes_Since_Last_Update(project.Dir());
    if (!since.Changes)
      state.SkipWithError(since.Problem.c_str());
    changes = since.Changes ? since.Changes->size() : 0;
  }
  state.counters["changes"] = static_cast<double>(changes);
}

// A commissioning-sized project: 16 devices, 32 rules, 16 functions.
void BM_History_Line_200_Records(benchmark::State &state) {
  Line(state, 16, 32, 16);
}
BENCHMARK(BM_History_Line_200_Records)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// A maximal project: 64 devices, 256 rules, 250 functions.
void BM_History_Line_200_Records_Maximal_Project(benchmark::State &state) {
  Line(state, 64, 256, 250);
}
BENCHMARK(BM_History_Line_200_Records_Maximal_Project)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// `history` of 1000 records: the listing and the changed-since line.
void BM_History_1000_Records(benchmark::State &state) {
  // Uses 1000 copies of the record with a small project. Each iteration times both the listing and
  // the changed-since comparison.
  const Project_With_History project(1000, 16, 32, 16);
  size_t listed = 0;
  for (auto _ : state) {
    const Update_History history = List_Update_History(project.Dir());
    const Since_Last_Update since = Changes_Since_Last_Update(project.Dir());
    benchmark::DoNotOptimize(since);
    listed = history.Records.size();
  }
  state.counters["records"] = static_cast<double>(listed);
}
BENCHMARK(BM_History_1000_Records)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace
