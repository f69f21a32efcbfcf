#pragma once

// Message-table indices of the project notes: added by this configurator in a block no window of
// this product used (1100-1119), so a translator finds them in English.lng like every other text.
namespace Check_Messages {
// The places a note concerns.
inline constexpr int Rule_Place = 1100;
inline constexpr int Function_Place = 1101;
inline constexpr int Device_Place = 1102;
// The sentences; every value fills a "%s" in order.
inline constexpr int Line_Overloaded = 1103;
inline constexpr int Line_Loaded = 1104;
inline constexpr int Untimed_Rules = 1105;
inline constexpr int Data_Overlap = 1106;
inline constexpr int Chain_Loop = 1107;
inline constexpr int Next_Function_Dangling = 1108;
inline constexpr int Function_Dangling = 1109;
inline constexpr int Function_Unreached = 1110;
inline constexpr int Gear_Not_Enabled = 1111;
inline constexpr int Duplicate_Rule = 1112;
inline constexpr int Function_List_Gap = 1113;
inline constexpr int Rule_List_Gap = 1114;
inline constexpr int Parameters_Never_Set = 1115;
} // namespace Check_Messages
