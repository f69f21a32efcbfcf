/*
 * Builds lists of Value_Change entries, each naming a place, a column, the old value and the new
 * one. List_Changes compares two states of the tables cell by cell. List_File_Changes compares
 * each stored section by position with the rows a write makes, and List_Not_Kept names only what
 * no save keeps. Change_Text and Change_Count_Text turn a list into lines for the user. Entries
 * come in a fixed order with the devices first.
 */
#include "exchange/ChangeList.h"

#include <algorithm>

#include "dali/DeviceTable.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

namespace {

// Escapes the characters that would break a one-line display; e.g. a"b becomes "a\"b" with its
// surrounding quotes.
std::string Quoted(const std::string &value) {
  std::string text = "\"";
  for (const char c : value) {
    switch (c) {
    case '\\':
      text += "\\\\";
      break;
    case '"':
      text += "\\\"";
      break;
    case '\t':
      text += "\\t";
      break;
    case '\r':
      text += "\\r";
      break;
    case '\n':
      text += "\\n";
      break;
    default:
      text += c;
    }
  }
  return text + "\"";
}

using Changes = std::vector<Value_Change>;

const char *const Not_Kept_Word = "not kept by the tables";

// The device's name is the English message at First_Device_Message + n, so device 0 takes that
// message itself.
std::string Device_Place(size_t n) {
  return std::string(Facts_Of(Sheet_Kind::Devices).Sheet_Name) + ", " +
         English_Messages().Text(Device_Table::First_Device_Message + static_cast<int>(n));
}

std::string Row_Place(Sheet_Kind kind, size_t row) {
  return std::string(Facts_Of(kind).Sheet_Name) + " row " + std::to_string(row);
}

// Only Enable, Min/Max Value and Recall Level are compared, read through member pointers. Both
// records are indexed by the same n, so after must hold at least as many devices as before.
void Device_Changes(const Device_Records &before, const Device_Records &after, Changes &changes) {
  const std::vector<std::string> titles = Titles_Of(Sheet_Kind::Devices);
  for (size_t n = 0; n < before.size(); ++n) {
    const Device_Record &old_device = before[n];
    const Device_Record &new_device = after[n];
    const std::pair<int, const std::string Device_Record::*> columns[] = {
        {Device_Table::Col_Enable, &Device_Record::Enable},
        {Device_Table::Col_Min_Max_Value, &Device_Record::Min_Max_Value},
        {Device_Table::Col_Recall_Level, &Device_Record::Recall_Level}};
    for (const auto &[col, field] : columns)
      if (old_device.*field != new_device.*field)
        changes.push_back({Device_Place(n), titles[static_cast<size_t>(col)], old_device.*field,
                           new_device.*field});
  }
}

// A table's row as the file keeps it: the Enable tick of a rule as "Y" or "N", every other
// column its text; columns 1.. (the N column is the row's number).
std::vector<std::string> Row_Values(const Grid &cells, int row, bool rules) {
  std::vector<std::string> values;
  // The loop starts at column 1, so index i holds column i + 1, which is why callers take titles[i
  // + 1].
  for (int col = 1; col < cells.Col_Count(); ++col)
    values.push_back(rules && col == Rule_Table::Col_Enable
                         ? (cells.Cell(col, row).Ticked ? "Y" : "N")
                         : cells.Text(col, row));
  return values;
}

// The row a table shows where it holds nothing: a rule's Enable ticked, every text empty.
std::vector<std::string> Empty_Row(size_t columns, bool rules) {
  std::vector<std::string> values(columns);
  // Index 0 is column 1, the Enable column of a rule.
  if (rules)
    values[0] = "Y";
  return values;
}

// Every row from 1 is compared, not only the list. Both grids are read up to before's row count,
// so after must have at least as many rows.
void Grid_Changes(Sheet_Kind kind, const Grid &before, const Grid &after, Changes &changes) {
  const bool rules = kind == Sheet_Kind::Rules;
  const std::vector<std::string> titles = Titles_Of(kind);
  for (int row = 1; row < before.Row_Count(); ++row) {
    const std::vector<std::string> old_values = Row_Values(before, row, rules);
    const std::vector<std::string> new_values = Row_Values(after, row, rules);
    for (size_t i = 0; i < old_values.size(); ++i)
      if (old_values[i] != new_values[i])
        changes.push_back({Row_Place(kind, static_cast<size_t>(row)), titles[i + 1], old_values[i],
                           new_values[i]});
  }
}

// Only present, non-empty attributes are listed, then the Event. A row with just Enable "Y" and
// Dev/Sen "Sensor" gives: Enable "Y", Dev/Sen "Sensor". An empty row gives "no values".
std::string Row_Summary(const Stored_Row &row, const std::vector<std::string> &titles) {
  std::string text;
  const auto add = [&text](const std::string &name, const std::string &value) {
    text += (text.empty() ? "" : ", ") + name + " " + Quoted(value);
  };
  for (size_t i = 0; i < row.Attributes.size(); ++i)
    if (row.Attributes[i] && !row.Attributes[i]->empty())
      add(titles[i + 1], *row.Attributes[i]);
  if (row.Event)
    add("Event", *row.Event);
  return text.empty() ? "no values" : text;
}

// Table_Rows counts the table's data rows, without the header row.
struct Section_Facts {
  Sheet_Kind Kind;
  size_t Table_Rows;
  const char *List_End; // why a row after the end of the list goes
};

std::string Past_Table(const Section_Facts &facts) {
  return "the table holds " + std::to_string(facts.Table_Rows) + " " +
         Facts_Of(facts.Kind).Rows_Word;
}

Value_Change Whole_Row(const Section_Facts &facts, size_t row, const Stored_Row &stored,
                       std::string why) {
  return {Row_Place(facts.Kind, row),
          "whole row",
          Row_Summary(stored, Titles_Of(facts.Kind)),
          std::nullopt,
          true,
          std::move(why)};
}

Value_Change Event_Not_Kept(size_t row, const std::string &event) {
  return {Row_Place(Sheet_Kind::Rules, row), "Event", event, std::nullopt};
}

// The rows of one section, by position: what the file holds against what the write makes.
void Section_Changes(const Section_Facts &facts, const std::vector<Stored_Row> &stored,
                     int loaded_length, const Grid &after, int after_length, Changes &changes) {
  const bool rules = facts.Kind == Sheet_Kind::Rules;
  const std::vector<std::string> titles = Titles_Of(facts.Kind);
  const size_t columns = titles.size() - 1;
  // Rows run to the longer of the stored section and the written list, so a stored row beyond the
  // list and a written row beyond the file both take part.
  const size_t rows = std::max(stored.size(), static_cast<size_t>(after_length));
  for (size_t row = 1; row <= rows; ++row) {
    // Rows count from 1 while the stored vector counts from 0.
    const Stored_Row *old_row = row <= stored.size() ? &stored[row - 1] : nullptr;
    const bool written = row <= static_cast<size_t>(after_length);
    // A row the tables never held (after the end of the list, past the table) goes whole.
    if (old_row && !written && row > static_cast<size_t>(loaded_length)) {
      // Past_Table is given when the row lies beyond the table, e.g. rules row 257 with 256 table
      // rows; otherwise List_End is given.
      changes.push_back(Whole_Row(facts, row, *old_row,
                                  row > facts.Table_Rows ? Past_Table(facts) : facts.List_End));
      continue;
    }
    // A stored row the tables held but the write leaves out is compared with an empty row, so each
    // of its values shows as cleared.
    const std::vector<std::string> new_values =
        written ? Row_Values(after, static_cast<int>(row), rules) : Empty_Row(columns, rules);
    for (size_t i = 0; i < columns; ++i) {
      std::optional<std::string> old_value = old_row ? old_row->Attributes[i] : std::nullopt;
      if (rules && i == 0) {
        // The compiler takes a rule only for exactly "Y"; a row that goes has no Enable left.
        if (!old_row || !written || old_value == new_values[i])
          continue;
      } else {
        // An attribute the file lacks compiles as an empty one.
        old_value = old_value.value_or("");
        // For example, a missing Time Send against an empty written one is no change.
        if (*old_value == new_values[i])
          continue;
      }
      changes.push_back({Row_Place(facts.Kind, row), titles[i + 1], old_value, new_values[i]});
    }
    // An Event is never written, so each stored one is named as not kept, whether or not its row
    // is written.
    if (old_row && old_row->Event)
      changes.push_back(Event_Not_Kept(row, *old_row->Event));
  }
}

// Each grid's row 0 is the header, hence Row_Count - 1 data rows.
constexpr Section_Facts Function_Section{
    Sheet_Kind::Functions, Function_Table::Row_Count - 1,
    "the function list ends at the first row without Function"};
constexpr Section_Facts Rule_Section{Sheet_Kind::Rules, Rule_Table::Row_Count - 1,
                                     "the rule list ends at the first row without Dev/Sen"};

// New stays empty, which Change_Text shows as "not kept by the tables".
void Dimming_Modes_Not_Kept(const Stored_Values &stored, Changes &changes) {
  for (size_t n = 0; n < stored.Dimming_Modes.size(); ++n)
    if (stored.Dimming_Modes[n])
      changes.push_back({Device_Place(n), "dimming mode", stored.Dimming_Modes[n], std::nullopt});
}

} // namespace

std::vector<Value_Change> List_Changes(const Project_Tables &before, const Project_Tables &after) {
  Changes changes;
  Device_Changes(before.Devices, after.Devices, changes);
  Grid_Changes(Sheet_Kind::Rules, before.Rules.Cells(), after.Rules.Cells(), changes);
  Grid_Changes(Sheet_Kind::Functions, before.Functions.Cells(), after.Functions.Cells(), changes);
  return changes;
}

// The loaded list lengths decide which stored rows the tables never held; the after lengths decide
// which rows are written.
std::vector<Value_Change> List_File_Changes(const Stored_Values &stored,
                                            const Project_Tables &loaded,
                                            const Project_Tables &after) {
  Changes changes;
  Device_Changes(loaded.Devices, after.Devices, changes);
  Dimming_Modes_Not_Kept(stored, changes);
  Section_Changes(Rule_Section, stored.Rules, loaded.Rules.Rule_List_Length(), after.Rules.Cells(),
                  after.Rules.Rule_List_Length(), changes);
  Section_Changes(Function_Section, stored.Functions, loaded.Functions.Function_List_Length(),
                  after.Functions.Cells(), after.Functions.Function_List_Length(), changes);
  return changes;
}

std::vector<Value_Change> List_Not_Kept(const Stored_Values &stored) {
  Changes changes;
  Dimming_Modes_Not_Kept(stored, changes);
  for (size_t row = 1; row <= stored.Rules.size(); ++row) {
    const Stored_Row &rule = stored.Rules[row - 1];
    // A rule past the table goes whole; within the table, a rule is named only for its Event.
    if (row > Rule_Section.Table_Rows)
      changes.push_back(Whole_Row(Rule_Section, row, rule, Past_Table(Rule_Section)));
    else if (rule.Event)
      changes.push_back(Event_Not_Kept(row, *rule.Event));
  }
  // Functions carry no Event, so only their rows past the table are named.
  for (size_t row = Function_Section.Table_Rows + 1; row <= stored.Functions.size(); ++row)
    changes.push_back(
        Whole_Row(Function_Section, row, stored.Functions[row - 1], Past_Table(Function_Section)));
  return changes;
}

std::string Change_Text(const Value_Change &change) {
  std::string text = change.Place + ", " + change.Column + ": ";
  // A whole row's Old is already a summary with its own quoting, so it is printed bare.
  if (change.Whole_Row)
    text += change.Old.value_or("");
  else
    text += change.Old ? Quoted(*change.Old) : "not in the file";
  text += " -> ";
  text += change.New ? Quoted(*change.New) : Not_Kept_Word;
  if (!change.Why.empty())
    text += " (" + change.Why + ")";
  return text;
}

std::string Change_Count_Text(size_t count) {
  // For example, 0 gives "0 values change."
  return count == 1 ? "1 value changes." : std::to_string(count) + " values change.";
}
