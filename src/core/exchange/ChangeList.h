#pragma once
#include <optional>
#include <string>
#include <vector>

#include "dali/StoredValues.h"
#include "exchange/ExchangeTables.h"

// One difference a write of the tables makes: where, named as the DALI Access window names it
// ("Devices, DALI ID Device 5", "Rules row 1", "Functions row 3"), the column (its title, or
// "dimming mode", "Event", "whole row" for what the tables do not keep), the value held and the
// value written.
struct Value_Change {
  std::string Place;
  std::string Column;
  // Nothing: the file holds no such attribute.
  std::optional<std::string> Old;
  // Nothing: the tables do not keep it, so the write drops it.
  std::optional<std::string> New;
  // A whole row: Old lists its values ("Enable "Y", Dev/Sen "Sensor"") and Why says why it goes.
  bool Whole_Row = false;
  std::string Why = {};

  bool operator==(const Value_Change &) const = default;
};

// Every value the user can change that differs between two states of the window's tables:
// each device by name, every rule and function row of the tables (rows after the end of a
// list included, for the write drops them), the Enable box by its tick. The N column is the
// row's number and never changes.
std::vector<Value_Change> List_Changes(const Project_Tables &before, const Project_Tables &after);

// Every difference between what the project files hold and what writing `after` makes of them,
// in the compiler's terms: `loaded` is what the tables made of the files, `stored` what they
// hold beyond that. Rows are compared by position; an attribute the file lacks counts as empty
// except Enable, where only "Y" is compiled; a dimming mode, an Event and a row beyond a list
// or past a table's size are named as not kept. No change listed means the same images.
std::vector<Value_Change> List_File_Changes(const Stored_Values &stored,
                                            const Project_Tables &loaded,
                                            const Project_Tables &after);

// What the files hold that no save of the tables keeps, whatever the tables show: the dimming
// modes, the rules' Events and the rows past the tables' size. A save asks before it drops them.
std::vector<Value_Change> List_Not_Kept(const Stored_Values &stored);

// `Rules row 12, Time Send: "100" -> "2500"`, `Devices, DALI ID Device 3, dimming mode: "Start
// Break" -> not kept by the tables`, `Rules row 3, Enable: not in the file -> "Y"`; a backslash,
// a quote, tab, CR and LF inside a value are shown as \\ \" \t \r \n so each stays on one line.
std::string Change_Text(const Value_Change &change);

// "1 value changes." / "N values change."
std::string Change_Count_Text(size_t count);
