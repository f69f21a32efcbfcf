#pragma once
#include <cstddef>
#include <string>

#include "exchange/ChangeList.h"
#include "exchange/ExchangeProblem.h"

class MessageTable;

// Message-table indices of the import's change list and refusals: added by this configurator in
// a block no window of this product used (1150-1189). The core and the command-line tool keep
// them in English; the DALI Access window shows them through the functions below.
namespace Exchange_Messages {
inline constexpr int Not_In_File = 1150;
inline constexpr int Not_Kept = 1151;
inline constexpr int Dimming_Mode = 1152;
inline constexpr int Event = 1153;
inline constexpr int Whole_Row = 1154;
inline constexpr int No_Values = 1155;
inline constexpr int Rules_Past_Table = 1156;
inline constexpr int Functions_Past_Table = 1157;
inline constexpr int Function_List_End = 1158;
inline constexpr int Rule_List_End = 1159;
inline constexpr int One_Change = 1160;
inline constexpr int Some_Changes = 1161;
inline constexpr int Devices_Place = 1162;
inline constexpr int At_Cell = 1163;
inline constexpr int At_Row = 1164;
// Refusals of an import, first to last.
inline constexpr int First_Refusal = 1165;
inline constexpr int Last_Refusal = 1189;
} // namespace Exchange_Messages

// Change_Text, Change_Count_Text and Problem_Text in the words of `messages`: places, column
// titles and sentences from the table; the values as the files hold them.
std::string Change_Text(const Value_Change &change, const MessageTable &messages);
std::string Change_Count_Text(size_t count, const MessageTable &messages);
std::string Problem_Text(const Exchange_Problem &problem, const MessageTable &messages);
