#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The choice lists of the rule and function tables, in the order the drop-downs offer them.
// Their texts are stored values: the project file keeps them as they stand ("Alogen Lamp"
// included) and the compiler maps them to codes by exact comparison.

inline constexpr std::array<const char *, 2> DevSen = {"Device", "Sensor"};
inline constexpr std::array<const char *, 7> SenType = {
    "Generic Input", "Push Button",  "Absolute Input", "Occupancy Sensor",
    "Light Sensor",  "Color Sensor", "Relative Input"};
inline constexpr std::array<const char *, 10> DevType = {
    "Fluorescent Lamp", "Emergency Lamp", "High Voltage Discharge", "Alogen Lamp",   "Dimmer",
    "Converter",        "Led Lamp",       "Actuator On Off",        "Color Control", "Sequencer"};
inline constexpr std::array<const char *, 2> NumBytes = {"1", "2"};

inline constexpr std::array<const char *, 11> Function_List = {
    "Function Null", "Multiplication", "Division", "Addition",   "Subtraction", "Set Out",
    "Dim Up",        "Dim Down",       "Toggle",   "Ramp Start", "Ramp Stop"};
inline constexpr std::array<const char *, 9> Condition_List = {
    "No Condition",          "When Equal to Value",   "When Lower to Value",
    "When Greater to Value", "AND Logic with Value",  "OR Logic with Value",
    "XOR Logic with Value",  "NAND Logic with Value", "NOR Logic with Value"};
inline constexpr std::array<const char *, 17> Event_List = {
    "Button Released",   "Button Pressed",  "Short Press",  "Double Press", "Long Press Start",
    "Long Press Repeat", "Long Press Stop", "Button Free",  "Button Stuck", "No Movement",
    "Movement",          "Vacant",          "Still Vacant", "Occupied",     "Still Occupied",
    "Presence Sensor",   "Movement Sensor"};

// "DALI Channel 0" .. "DALI Channel 63", "DALI Group 1" .. "DALI Group 16", "DALI Broadcast".
const std::vector<std::string> &Channel_List();

// The item of the Event list a typed text names, letter case and blanks around it aside
// ("short press" names "Short Press"); nullptr when it names none.
const char *Event_Named(std::string_view text);

// The condition an event requires: "When Equal to Value" for the button events, "NAND Logic
// with Value" and "AND Logic with Value" for the two groups of occupancy events, and nullptr
// for any other text. The comparison is exact.
const char *Condition_For_Event(std::string_view event);
