// The DALI Access window with full project files: a showing (both files read into the tables)
// and OK (every check and both files written); the Overview window's showing of the same
// project (its four pictures drawn, the first page painted). Offscreen platform.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>

#include "common/MessageBoxes.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "dali/SetAccessPage.h"
#include "dali/TFDALI_Access.h"
#include "localisation/Language.h"
#include "pictures/PictureView.h"
#include "pictures/TFOverview.h"
#include "shell/Workspace.h"

namespace {

// Implements MessageBoxes by counting errors and warnings instead of showing them and by
// confirming every question. The runs therefore never wait on a user, and the count lets a
// benchmark report that a box would have appeared.
class Quiet_Boxes : public MessageBoxes {
public:
  void Error(int, const std::string &) override { ++shown; }
  void Warning(int, const std::string &) override { ++shown; }
  bool Confirm(int, const std::string &) override { return true; }
  // Counts errors plus warnings over the object's lifetime. It is never reset, so one box anywhere
  // in a benchmark marks the whole run.
  int shown = 0;
};

// Writes a project folder under the temporary directory, holding both access files, and sets up a
// workspace whose project directory and file paths point at it. The window benchmarks read and
// write these files.
struct Full_Project {
  Full_Project() {
    folder = std::filesystem::temp_directory_path() / "cf20431-bench-dali";
    std::filesystem::create_directories(folder);
    Build_Default_Messages(workspace.Message_Table);
    workspace.SW_Code = "CF20431";
    workspace.Project_Dir = folder;
    workspace.Files.File_DALI_Access = folder / "DALI_Access.xml";
    workspace.Files.File_DALI2_Access = folder / "DALI2_Access.xml";
    Device_Records devices;
    // Every device is enabled. The second field is "Y" only for odd indexes, and all devices use
    // Recall_Min_Max.
    for (int n = 0; n < DALI_Device_Count; ++n)
      devices[static_cast<size_t>(n)] = {"Y", n % 2 ? "Y" : "N", Recall_Min_Max};
    Save_DALI_Access(workspace.Files.File_DALI_Access, devices);
    Save_Full_Rules();
  }

  // 250 chained functions and 256 enabled rules, every one passing the checks.
  void Save_Full_Rules() {
    Function_Table functions;
    Grid &f = functions.Cells();
    // The Value column alternates between "Short Press" on odd rows and "12.5" on even rows. Next
    // Function holds row % 250, which is 5 for row 5 and 0 for row 250.
    for (int row = 1; row < Function_Table::Row_Count; ++row) {
      f.Set_Text(Function_Table::Col_Function, row, "Set Out");
      f.Set_Text(Function_Table::Col_Condition, row, "When Equal to Value");
      f.Set_Text(Function_Table::Col_Value, row, row % 2 ? "Short Press" : "12.5");
      f.Set_Text(Function_Table::Col_Channel, row, "DALI Group 3");
      f.Set_Text(Function_Table::Col_Val, row, "200");
      f.Set_Text(Function_Table::Col_Next_Function, row, std::to_string(row % 250));
      f.Set_Text(Function_Table::Col_Mnemonic, row, "function " + std::to_string(row));
    }
    Rule_Table rules;
    Grid &r = rules.Cells();
    // Each rule gets its own position, equal to its row. The function text uses row % 250, so row
    // 250 names "0 - function" and row 251 names "1 - function".
    for (int row = 1; row < Rule_Table::Row_Count; ++row) {
      r.Set_Text(Rule_Table::Col_Dev_Sen, row, "Sensor");
      r.Set_Text(Rule_Table::Col_Type, row, "Push Button");
      r.Set_Text(Rule_Table::Col_Channel_Number, row, std::to_string(row % 64));
      r.Set_Text(Rule_Table::Col_Instance, row, "1");
      r.Set_Text(Rule_Table::Col_Command, row, "140");
      r.Set_Text(Rule_Table::Col_Time_Send, row, "1000");
      r.Set_Text(Rule_Table::Col_Time_Out, row, "5000");
      r.Set_Text(Rule_Table::Col_Function, row, std::to_string(row % 250) + " - function");
      r.Set_Text(Rule_Table::Col_Position, row, std::to_string(row));
      r.Set_Text(Rule_Table::Col_Num_Bytes, row, "1");
      r.Set_Text(Rule_Table::Col_Mnemonic, row, "rule " + std::to_string(row));
    }
    Save_DALI2_Access(workspace.Files.File_DALI2_Access, functions, rules);
  }
  // The remove_all overload used here has no error_code, so it throws if the folder cannot be
  // removed.
  ~Full_Project() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  Workspace workspace;
  Quiet_Boxes boxes;
};

// Times only the window's construction and destruction. Passing the window's address to
// DoNotOptimize keeps the construction from being optimised away.
void BM_DALI_Access_Create(benchmark::State &state) {
  Full_Project project;
  for (auto _ : state) {
    TFDALI_Access window(project.workspace, project.boxes, nullptr);
    benchmark::DoNotOptimize(&window);
  }
}
BENCHMARK(BM_DALI_Access_Create)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The window is built once, and each iteration repeats FormShow, reading both files into the
// tables. After the loop, the run is marked as errored if any box was counted or if the rule list
// does not hold all 256 rules.
void BM_DALI_Access_FormShow(benchmark::State &state) {
  Full_Project project;
  TFDALI_Access window(project.workspace, project.boxes, nullptr);
  for (auto _ : state)
    window.FormShow();
  if (project.boxes.shown)
    state.SkipWithError("a box was shown");
  if (window.TS_Set_Access->Rules().Rule_List_Length() != 256)
    state.SkipWithError("the rules were not loaded");
}
BENCHMARK(BM_DALI_Access_FormShow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// FormShow runs once before the loop so the tables are loaded. Each timed Btn_OKClick then runs
// the checks and rewrites both files in the same folder.
void BM_DALI_Access_OK(benchmark::State &state) {
  Full_Project project;
  TFDALI_Access window(project.workspace, project.boxes, nullptr);
  window.FormShow();
  for (auto _ : state)
    window.Btn_OKClick();
  if (project.boxes.shown)
    state.SkipWithError("a box was shown");
}
BENCHMARK(BM_DALI_Access_OK)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// What a showing of the Overview window costs: the tables read, checked and drawn as four
// pictures, and the page on top painted.
void BM_Overview_Show(benchmark::State &state) {
  Full_Project project;
  TFOverview window(project.workspace, project.boxes, nullptr);
  for (auto _ : state) {
    window.FormShow();
    // Grabs an 880 x 560 region of the first view after each showing. Passing its cacheKey to
    // DoNotOptimize keeps the painting from being discarded.
    const QPixmap painted = window.Views[0]->grab(QRect(0, 0, 880, 560));
    benchmark::DoNotOptimize(painted.cacheKey());
  }
  if (project.boxes.shown)
    state.SkipWithError("a box was shown");
}
BENCHMARK(BM_Overview_Show)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Each page as the window shows it (the part its scroll area shows, 880 x 560 pixels), the
// function chains of 256 rules and 250 functions the largest picture.
void BM_Overview_Paint_Pages(benchmark::State &state) {
  // Shows the window once outside the loop, so iterations time only the painting of every view,
  // not the reading and checking.
  Full_Project project;
  TFOverview window(project.workspace, project.boxes, nullptr);
  window.FormShow();
  for (auto _ : state)
    for (PictureView *view : window.Views)
      benchmark::DoNotOptimize(view->grab(QRect(0, 0, 880, 560)).cacheKey());
}
BENCHMARK(BM_Overview_Paint_Pages)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv) {
  // The offscreen platform is set only when QT_QPA_PLATFORM is unset, so a caller can still choose
  // another platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication is created before any window exists and before benchmark::Initialize. This lets
  // Qt take its own arguments out of argv before the benchmark flags are parsed.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
