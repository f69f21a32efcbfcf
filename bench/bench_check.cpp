// The project check over a maximal project: 64 devices, 256 rules and 250 functions, with
// long chains, shared positions and duplicates so every check has work to do.
#include <benchmark/benchmark.h>

#include "check/ProjectCheck.h"

namespace {

// Only devices whose index is a multiple of 3 get 'N'. For example, devices 0, 3 and 6 are 'N' and
// devices 1, 2, 4 and 5 are 'Y', so the check sees both states.
Project_Tables Maximal_Project() {
  Project_Tables tables;
  for (int n = 0; n < DALI_Device_Count; ++n)
    tables.Devices[static_cast<size_t>(n)].Enable.assign(1, n % 3 ? 'Y' : 'N');
  Grid &f = tables.Functions.Cells();
  // Row 0 is skipped and rows start at 1. Each function names the next row as its successor, so
  // row 5 points to 6, and the link wraps to 0 when row + 1 reaches 251.
  for (int row = 1; row < Function_Table::Row_Count; ++row) {
    f.Set_Text(Function_Table::Col_Function, row, "Set Out");
    f.Set_Text(Function_Table::Col_Condition, row, "When Equal to Value");
    f.Set_Text(Function_Table::Col_Value, row, "Short Press");
    f.Set_Text(Function_Table::Col_Next_Function, row, std::to_string((row + 1) % 251));
  }
  Grid &r = tables.Rules.Cells();
  // Rows alternate between Device and Sensor. Channel and position repeat by modulo, so rows 1 and
  // 65 share channel 1 and rows 1 and 201 share position 1. Every seventh row (7, 14, ...) gets
  // Time Send 0. Row 250 names function "0 - f".
  for (int row = 1; row < Rule_Table::Row_Count; ++row) {
    r.Set_Text(Rule_Table::Col_Dev_Sen, row, row % 2 ? "Device" : "Sensor");
    r.Set_Text(Rule_Table::Col_Type, row, row % 2 ? "Led Lamp" : "Push Button");
    r.Set_Text(Rule_Table::Col_Channel_Number, row, std::to_string(row % 64));
    r.Set_Text(Rule_Table::Col_Instance, row, "0");
    r.Set_Text(Rule_Table::Col_Command, row, std::to_string(row % 100));
    r.Set_Text(Rule_Table::Col_Time_Send, row, std::to_string(row % 7 ? 5000 : 0));
    r.Set_Text(Rule_Table::Col_Time_Out, row, "10000");
    r.Set_Text(Rule_Table::Col_Function, row, std::to_string(row % 250) + " - f");
    r.Set_Text(Rule_Table::Col_Position, row, std::to_string(row % 200));
  }
  return tables;
}

// The tables are built once, outside the loop, so only Project_Check is timed. The counter shows
// the finding count from the last iteration.
void BM_Project_Check(benchmark::State &state) {
  const Project_Tables tables = Maximal_Project();
  size_t findings = 0;
  for (auto _ : state)
    findings = Project_Check(tables).size();
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Project_Check)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
