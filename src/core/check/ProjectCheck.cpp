#include "check/ProjectCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

#include "check/CheckMessages.h"
#include "common/MessageFormat.h"
#include "common/TrimBlanks.h"
#include "common/WholeNumber.h"
#include "localisation/MessageTable.h"
#include "localisation/ReasonWords.h"

namespace {

namespace M = Check_Messages;
using R = Rule_Table;
using F = Function_Table;

// One periodic request on the DALI line: a forward frame, the reply window, a backward frame
// and the pause before the next forward frame. Figures from IEC 62386-101 (DALI part 101):
// - 1200 bit/s, so one bit takes 1000/1200 ms (833.3 us);
// - a forward frame is a start bit and 16 data bits for control gear, 24 for input devices
//   (IEC 62386-103), that is 17 or 25 bit times (14.17 or 20.83 ms);
// - the backward frame starts 5.5 to 10.5 ms after the forward frame; the line is held for the
//   whole window, so 10.5 ms counts;
// - a backward frame is a start bit and 8 data bits, 9 bit times (7.5 ms);
// - a multi-master transmitter waits at least 13.5 ms (priority 1, the shortest) after the last
//   frame before it sends the next forward frame.
// The stop conditions fall inside these pauses. Gear request 45.67 ms, input device 52.33 ms.
constexpr double Bit_Ms = 1000.0 / 1200.0;
constexpr double Reply_Window_Ms = 10.5;
constexpr double Backward_Frame_Ms = 9 * Bit_Ms;
constexpr double Next_Frame_Pause_Ms = 13.5;

double Request_Ms(int forward_data_bits) {
  return (1 + forward_data_bits) * Bit_Ms + Reply_Window_Ms + Backward_Frame_Ms +
         Next_Frame_Pause_Ms;
}

constexpr int Highest_Channel = 63;

std::string Trimmed(const Grid &cells, int col, int row) {
  return std::string(Trim_Blanks(cells.Text(col, row)));
}

// A rule the gateway runs: ticked, and naming a device or sensor.
bool Enabled_Rule(const Rule_Table &rules, int row) {
  const Grid &cells = rules.Cells();
  return cells.Cell(R::Col_Enable, row).Ticked && !Trimmed(cells, R::Col_Dev_Sen, row).empty();
}

std::vector<int> Enabled_Rule_Rows(const Rule_Table &rules) {
  std::vector<int> rows;
  for (int row = 1; row < R::Row_Count; ++row)
    if (Enabled_Rule(rules, row))
      rows.push_back(row);
  return rows;
}

bool Is_Device(const Rule_Table &rules, int row) {
  return Trimmed(rules.Cells(), R::Col_Dev_Sen, row) == "Device";
}

std::optional<int> Number(const Grid &cells, int col, int row) {
  return Whole_Number(cells.Text(col, row));
}

// The function number a cell names: the text before the first blank of the trimmed cell, as
// the Function column of the rules is read; empty and 0 name none.
std::optional<int> Linked_Function(const std::string &cell) {
  const std::string_view text = Trim_Blanks(cell);
  if (text.empty())
    return std::nullopt;
  const auto number = Whole_Number(Trim_Blanks(text.substr(0, text.find(' '))));
  if (!number || *number <= 0)
    return std::nullopt;
  return *number;
}

bool Function_Row_Used(const Function_Table &functions, int row) {
  return row >= 1 && row < F::Row_Count &&
         !Trimmed(functions.Cells(), F::Col_Function, row).empty();
}

std::string Rule_Place(int row) {
  return "rule " + std::to_string(row);
}
std::string Function_Place(int row) {
  return "function " + std::to_string(row);
}

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f %%", std::floor(share * 100.0 + 0.5));
  return text;
}

void Check_Line_Load(const Rule_Table &rules, std::vector<Project_Finding> &found) {
  const Line_Load load = DALI_Line_Load(rules);
  const std::string polling = std::to_string(load.Polling_Rules);
  if (load.Share > 1.0)
    found.push_back(Said("line-load", {}, M::Line_Overloaded, {polling, Percent(load.Share)}));
  else if (load.Share > Line_Load_Warning)
    found.push_back(Said("line-load", {}, M::Line_Loaded,
                         {polling, Percent(load.Share), Percent(Line_Load_Warning)}));
  // Rules without periodic requests are only worth naming when the line is loaded.
  if (!load.Untimed_Rows.empty() && load.Share > Line_Load_Warning) {
    std::vector<std::string> places;
    for (int row : load.Untimed_Rows)
      places.push_back(Rule_Place(row));
    found.push_back(Said("line-load", std::move(places), M::Untimed_Rules, {Percent(load.Share)}));
  }
}

void Check_Data_Overlap(const Rule_Table &rules, const std::vector<int> &enabled,
                        std::vector<Project_Finding> &found) {
  std::map<int, std::vector<int>> by_position;
  for (int row : enabled)
    if (const auto position = Number(rules.Cells(), R::Col_Position, row))
      by_position[*position].push_back(row);
  for (const auto &[position, rows] : by_position) {
    if (rows.size() < 2)
      continue;
    std::vector<std::string> places;
    for (int row : rows)
      places.push_back(Rule_Place(row));
    found.push_back(
        Said("data-overlap", std::move(places), M::Data_Overlap, {std::to_string(position)}));
  }
}

// The row a function's Next Function names, 0 for none.
int Next_Of(const Function_Table &functions, int row) {
  return Linked_Function(functions.Cells().Text(F::Col_Next_Function, row)).value_or(0);
}

void Check_Chains(const Function_Table &functions, const Rule_Table &rules,
                  const std::vector<int> &enabled, std::vector<Project_Finding> &found) {
  // Loops: follow each chain with three colours; a chain that meets a row of its own walk
  // closes a loop, reported once from its lowest row.
  std::vector<int> state(F::Row_Count, 0); // 0 new, 1 on the current walk, 2 done
  std::vector<std::vector<int>> loops;
  for (int start = 1; start < F::Row_Count; ++start) {
    if (!Function_Row_Used(functions, start) || state[start] != 0)
      continue;
    std::vector<int> walk;
    int row = start;
    while (Function_Row_Used(functions, row) && state[row] == 0) {
      state[row] = 1;
      walk.push_back(row);
      row = Next_Of(functions, row);
    }
    if (Function_Row_Used(functions, row) && state[row] == 1) {
      std::vector<int> loop(std::find(walk.begin(), walk.end(), row), walk.end());
      std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
      loops.push_back(std::move(loop));
    }
    for (int done : walk)
      state[done] = 2;
  }
  std::sort(loops.begin(), loops.end());
  for (const std::vector<int> &loop : loops) {
    std::vector<std::string> places;
    std::string rows;
    for (int row : loop) {
      places.push_back(Function_Place(row));
      rows += std::to_string(row) + " -> ";
    }
    rows += std::to_string(loop.front());
    found.push_back(Said("chain-loop", std::move(places), M::Chain_Loop, {rows}));
  }

  for (int row = 1; row < F::Row_Count; ++row) {
    const int next = Next_Of(functions, row);
    if (Function_Row_Used(functions, row) && next > 0 && !Function_Row_Used(functions, next))
      found.push_back(Said("chain-dangling", {Function_Place(row)}, M::Next_Function_Dangling,
                           {std::to_string(next)}));
  }
  for (int row : enabled) {
    const auto first = Linked_Function(rules.Cells().Text(R::Col_Function, row));
    if (first && !Function_Row_Used(functions, *first))
      found.push_back(Said("chain-dangling", {Rule_Place(row)}, M::Function_Dangling,
                           {std::to_string(*first)}));
  }

  std::vector<bool> reached(F::Row_Count, false);
  for (int row : enabled) {
    int function = Linked_Function(rules.Cells().Text(R::Col_Function, row)).value_or(0);
    while (Function_Row_Used(functions, function) && !reached[function]) {
      reached[function] = true;
      function = Next_Of(functions, function);
    }
  }
  Project_Finding unreached = Said("function-unreached", {}, M::Function_Unreached);
  for (int row = 1; row < F::Row_Count; ++row)
    if (Function_Row_Used(functions, row) && !reached[row])
      unreached.Places.push_back(Function_Place(row));
  if (!unreached.Places.empty())
    found.push_back(std::move(unreached));
}

void Check_Gear_Enabled(const Project_Tables &tables, const std::vector<int> &enabled,
                        std::vector<Project_Finding> &found) {
  for (int row : enabled) {
    if (!Is_Device(tables.Rules, row))
      continue;
    const auto channel = Number(tables.Rules.Cells(), R::Col_Channel_Number, row);
    if (!channel || *channel < 0 || *channel > Highest_Channel)
      continue;
    const std::string &enable = tables.Devices[static_cast<size_t>(*channel)].Enable;
    if (Trim_Blanks(enable) == "Y" || Trim_Blanks(enable) == "y")
      continue;
    found.push_back(Said("gear-not-enabled",
                         {Rule_Place(row), "device " + std::to_string(*channel)},
                         M::Gear_Not_Enabled, {std::to_string(*channel)}));
  }
}

void Check_Duplicates(const Rule_Table &rules, const std::vector<int> &enabled,
                      std::vector<Project_Finding> &found) {
  using Key = std::tuple<std::string, std::string, int, int, int>;
  std::map<Key, std::vector<int>> groups;
  const Grid &cells = rules.Cells();
  for (int row : enabled) {
    const auto channel = Number(cells, R::Col_Channel_Number, row);
    const auto instance = Number(cells, R::Col_Instance, row);
    const auto command = Number(cells, R::Col_Command, row);
    if (!channel || !instance || !command)
      continue;
    groups[{Trimmed(cells, R::Col_Dev_Sen, row), Trimmed(cells, R::Col_Type, row), *channel,
            *instance, *command}]
        .push_back(row);
  }
  // In the order of their first rows, as a reader scans the table.
  std::map<int, Project_Finding> by_first_row;
  for (const auto &[key, rows] : groups) {
    if (rows.size() < 2)
      continue;
    const auto &[dev_sen, type, channel, instance, command] = key;
    std::vector<std::string> places;
    for (int row : rows)
      places.push_back(Rule_Place(row));
    by_first_row.emplace(rows.front(), Said("duplicate-rule", std::move(places), M::Duplicate_Rule,
                                            {dev_sen, type, std::to_string(channel),
                                             std::to_string(instance), std::to_string(command)}));
  }
  for (auto &[row, finding] : by_first_row)
    found.push_back(std::move(finding));
}

// Rows that hold values after the row where a table's list ends: DALI Access keeps only the
// list, so its next OK drops them (the compiler still takes the enabled rules among them).
void Check_List_Gaps(const Project_Tables &tables, std::vector<Project_Finding> &found) {
  const auto report = [&found](const Grid &cells, int length, int sentence,
                               std::string (*place)(int)) {
    const std::vector<int> rows = cells.Rows_With_Text_After(length);
    if (rows.empty())
      return;
    std::vector<std::string> places;
    for (int row : rows)
      places.push_back(place(row));
    found.push_back(Said("list-gap", std::move(places), sentence, {std::to_string(length + 1)}));
  };
  report(tables.Functions.Cells(), tables.Functions.Function_List_Length(), M::Function_List_Gap,
         Function_Place);
  report(tables.Rules.Cells(), tables.Rules.Rule_List_Length(), M::Rule_List_Gap, Rule_Place);
}

} // namespace

Line_Load DALI_Line_Load(const Rule_Table &rules) {
  Line_Load load;
  for (int row : Enabled_Rule_Rows(rules)) {
    const auto time_send = Number(rules.Cells(), R::Col_Time_Send, row);
    if (!time_send || *time_send < 0)
      continue;
    if (*time_send == 0) {
      load.Untimed_Rows.push_back(row);
      continue;
    }
    load.Share += Request_Ms(Is_Device(rules, row) ? 16 : 24) / *time_send;
    ++load.Polling_Rules;
  }
  return load;
}

std::vector<Project_Finding> Project_Check(const Project_Tables &tables) {
  std::vector<Project_Finding> found;
  const std::vector<int> enabled = Enabled_Rule_Rows(tables.Rules);
  Check_Line_Load(tables.Rules, found);
  Check_Data_Overlap(tables.Rules, enabled, found);
  Check_Chains(tables.Functions, tables.Rules, enabled, found);
  Check_Gear_Enabled(tables, enabled, found);
  Check_Duplicates(tables.Rules, enabled, found);
  Check_List_Gaps(tables, found);
  return found;
}

std::string Finding_Text(const Project_Finding &finding) {
  std::string text;
  for (size_t i = 0; i < finding.Places.size(); ++i)
    text += (i == 0 ? "" : ", ") + finding.Places[i];
  return text.empty() ? finding.Message : text + ": " + finding.Message;
}

Project_Finding Said(std::string code, std::vector<std::string> places, int text_message,
                     std::vector<std::string> values) {
  Project_Finding finding{std::move(code), std::move(places), English_Reason(text_message, values)};
  finding.Text_Message = text_message;
  finding.Text_Values = std::move(values);
  return finding;
}

namespace {

// "rule 5" as the table names a rule; a place of another form (a file name) as it is.
std::string Place_In_Words(const std::string &place, const MessageTable &messages) {
  const std::pair<std::string_view, int> kinds[] = {
      {"rule ", M::Rule_Place}, {"function ", M::Function_Place}, {"device ", M::Device_Place}};
  for (const auto &[prefix, message] : kinds)
    if (place.starts_with(prefix))
      if (const auto number = Whole_Number(std::string_view(place).substr(prefix.size())))
        return Format_Message(messages.Text(message), {*number});
  return place;
}

} // namespace

std::string Finding_Text(const Project_Finding &finding, const MessageTable &messages) {
  std::string text;
  for (size_t i = 0; i < finding.Places.size(); ++i)
    text += (i == 0 ? "" : ", ") + Place_In_Words(finding.Places[i], messages);
  const std::string sentence =
      finding.Text_Message ? Fill_Values(messages.Text(finding.Text_Message), finding.Text_Values)
                           : finding.Message;
  return text.empty() ? sentence : text + ": " + sentence;
}

std::string Finding_Line(const Project_Finding &finding) {
  return finding.Code + (finding.Places.empty() ? ": " : " ") + Finding_Text(finding);
}
