// The four pictures of a maximal project: 64 devices (two in three selected), 256 enabled rules
// and 250 functions in one long chain that every rule joins, data positions up to 1440 with
// shared ones, so every picture has all its work to do.
#include <benchmark/benchmark.h>

#include "check/ProjectCheck.h"
#include "localisation/Language.h"
#include "pictures/ProjectPictures.h"

namespace {

using R = Rule_Table;
using F = Function_Table;

Project_Tables Maximal_Project() {
  Project_Tables tables;
  for (int n = 0; n < DALI_Device_Count; ++n)
    tables.Devices[static_cast<size_t>(n)].Enable = n % 3 ? "Y" : "N";
  Grid &f = tables.Functions.Cells();
  for (int row = 1; row < F::Row_Count; ++row) {
    f.Set_Text(F::Col_Function, row, "Set Out");
    f.Set_Text(F::Col_Condition, row, "When Equal to Value");
    f.Set_Text(F::Col_Value, row, "Short Press");
    f.Set_Text(F::Col_Channel, row, "DALI Channel " + std::to_string(row % 64));
    f.Set_Text(F::Col_Next_Function, row, std::to_string((row + 1) % 251));
    f.Set_Text(F::Col_Mnemonic, row, "step " + std::to_string(row) + " of the hall lights");
  }
  Grid &r = tables.Rules.Cells();
  for (int row = 1; row < R::Row_Count; ++row) {
    r.Set_Text(R::Col_Dev_Sen, row, row % 2 ? "Device" : "Sensor");
    r.Set_Text(R::Col_Type, row, row % 2 ? "Led Lamp" : "Push Button");
    r.Set_Text(R::Col_Channel_Number, row, std::to_string(row % 64));
    r.Set_Text(R::Col_Instance, row, "0");
    r.Set_Text(R::Col_Command, row, std::to_string(row % 100));
    r.Set_Text(R::Col_Time_Send, row, std::to_string(row % 7 ? 5000 : 0));
    r.Set_Text(R::Col_Time_Out, row, "10000");
    r.Set_Text(R::Col_Function, row, std::to_string(row % 250 + 1) + " - f");
    r.Set_Text(R::Col_Position, row, std::to_string(row * 7 % 1441));
    r.Set_Text(R::Col_Mnemonic, row, "rule " + std::to_string(row) + " of the hall");
  }
  return tables;
}

// The shapes of the four pictures, from the tables and the findings.
void BM_Pictures(benchmark::State &state) {
  const Project_Tables tables = Maximal_Project();
  const std::vector<Project_Finding> findings = Project_Check(tables);
  const MessageTable &messages = English_Messages();
  size_t shapes = 0;
  for (auto _ : state) {
    shapes = 0;
    for (const Picture &picture : Project_Pictures(tables, findings, messages))
      shapes += picture.Shapes.size();
  }
  state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_Pictures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// What the report and the command-line tool do: the check, the four pictures and their SVG.
void BM_Pictures_Checked_As_Svg(benchmark::State &state) {
  const Project_Tables tables = Maximal_Project();
  const MessageTable &messages = English_Messages();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const Picture &picture : Project_Pictures(tables, Project_Check(tables), messages))
      bytes += Svg_Of(picture).size();
  }
  state.counters["svg_KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_Pictures_Checked_As_Svg)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace
