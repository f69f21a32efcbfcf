#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dali/DeviceRecords.h"

// What the two DALI project files hold beyond what the tables keep, read as the compiler reads
// them: a device's dimming mode, a rule's Event, every row of a section whatever the table's
// size, and an attribute that is missing told apart from an empty one. A save of the tables
// drops or changes these; the change list and the save's question name them.

// One `row` element of a section: its attributes in the order of the table's columns 1.., each
// missing or its text, and (rules only) the Event attribute.
struct Stored_Row {
  std::vector<std::optional<std::string>> Attributes;
  std::optional<std::string> Event;
};

struct Stored_Values {
  // The text of each device's first DALI_ID_DEVICE_<n>_DIMMING_MODE element, when it has one.
  std::array<std::optional<std::string>, DALI_Device_Count> Dimming_Modes;
  // Every element child of the functions and the rules section, in document order.
  std::vector<Stored_Row> Functions;
  std::vector<Stored_Row> Rules;
};
