#pragma once
#include <string>

class MessageTable;

// Message-table indices of the update history's reasons and updater endings: added by this
// configurator in a block no window of this product used (1120-1149). The core keeps these texts
// in English (the command-line tool and the records speak English); a window shows them through
// History_Reason_In_Words.
namespace History_Reasons {
// How the updater ended, as a record keeps it.
inline constexpr int Exit_Status = 1120;
inline constexpr int Ended_By_Signal = 1121;
inline constexpr int Still_Running = 1122;
inline constexpr int Not_Started = 1123;
inline constexpr int Wine_Needed = 1124;
// Why a record is left out or not kept.
inline constexpr int Not_A_Record_Name = 1125;
inline constexpr int Link_Not_Record = 1126;
inline constexpr int Not_A_Folder = 1127;
inline constexpr int File_Is_Link = 1128;
inline constexpr int File_Missing = 1129;
inline constexpr int File_Unreadable = 1130;
inline constexpr int Lists_No_Image = 1131;
inline constexpr int File_Not_Plain = 1132;
inline constexpr int File_Size_Differs = 1133;
inline constexpr int File_Bytes_Differ = 1134;
inline constexpr int Manifest_Not_Xml = 1135;
inline constexpr int Manifest_Not_Record = 1136;
inline constexpr int Manifest_Unknown_Kind = 1137;
inline constexpr int Manifest_Foreign_File = 1138;
inline constexpr int Cannot_Read_Path = 1139;
inline constexpr int Path_Missing = 1140;
inline constexpr int Path_Unreadable = 1141;
inline constexpr int Record_Problem = 1142;
inline constexpr int Cannot_Create = 1143;
inline constexpr int History_Is_Link = 1144;
inline constexpr int History_Not_Folder = 1145;
inline constexpr int Cannot_List = 1146;
inline constexpr int Cannot_Look_At = 1147;
inline constexpr int Number_Taken = 1148;
inline constexpr int Record_Holds_No_Image = 1149;
// A rule or function entry of a change list that one side lacks.
inline constexpr int Entry_Added = 1116;
inline constexpr int Entry_Removed = 1117;
} // namespace History_Reasons

// A reason or an updater ending of the history in the words of `messages`; a system's reason
// inside it stays as the system gave it.
std::string History_Reason_In_Words(const std::string &english, const MessageTable &messages);
