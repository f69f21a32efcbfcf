#pragma once

// Message-table indices of the pictures' texts: a block no window of this product shows
// (1000-1099), so a language file translates the pictures like every other text. Rows and
// devices are named with the window's own texts: 610 + n "DALI ID Device n", 2785 "Rules row
// %d", 2786 "Functions row %d".
namespace Picture_Messages {
// Titles
inline constexpr int Address_Map_Title = 1000;
inline constexpr int Data_Map_Title = 1001;
inline constexpr int Function_Chains_Title = 1002;
inline constexpr int Line_Load_Title = 1003;
// Address map
inline constexpr int Selected = 1010;
inline constexpr int Not_Selected = 1011;
inline constexpr int Used_By = 1012;
inline constexpr int Several_Types = 1013;
inline constexpr int Used_Legend = 1014;
inline constexpr int Marked_Legend = 1015;
inline constexpr int Address_Caption = 1016;
// Data map
inline constexpr int Data_Caption = 1020;
inline constexpr int Rule_Bar_Legend = 1021;
inline constexpr int Function_Bar_Legend = 1022;
inline constexpr int Overlap_Legend = 1023;
inline constexpr int No_Data = 1024;
inline constexpr int Position_Number = 1025;
// Function chains
inline constexpr int Rule_Legend = 1030;
inline constexpr int Function_Legend = 1031;
inline constexpr int Loop_Mark = 1032;
inline constexpr int Dangling_Mark = 1033;
inline constexpr int Unreached_Mark = 1034;
inline constexpr int No_Chains = 1035;
inline constexpr int Dangling_Legend = 1036;
// Line load
inline constexpr int Load_Share = 1040;
inline constexpr int Load_Warning_Level = 1041;
inline constexpr int Polling_Rules = 1042;
inline constexpr int Untimed_Rules = 1043;
inline constexpr int Percent = 1044;
inline constexpr int Load_Over = 1045;
} // namespace Picture_Messages
