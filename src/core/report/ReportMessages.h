/*
 * Names the message-table indices that the report and site-index code passes to
 * MessageTable::Text, one constant per text, in one unbroken run from 1300 to 1346.
 */
#pragma once

// Message-table indices of the commissioning report and the site index: added by this
// configurator in a block no window of this product used (1300-1399), so a language file
// translates the report like every other text.
namespace Report_Messages {
inline constexpr int Title = 1300;
inline constexpr int Project = 1301;
inline constexpr int Made_On = 1302;
inline constexpr int Failures_Title = 1303;
inline constexpr int Failures_Text = 1304;
inline constexpr int Parameters_Title = 1305;
inline constexpr int Field = 1306;
inline constexpr int Value = 1307;
inline constexpr int Gateway_IP = 1308;
inline constexpr int Devices_Title = 1309;
inline constexpr int No_Devices = 1310;
inline constexpr int Rules_Title = 1311;
inline constexpr int No_Rules = 1312;
inline constexpr int Functions_Title = 1313;
inline constexpr int No_Functions = 1314;
inline constexpr int Pictures_Title = 1315;
inline constexpr int Pictures_Missing = 1316;
inline constexpr int Notes_Title = 1317;
inline constexpr int No_Notes = 1318;
inline constexpr int Notes_Not_Made = 1319;
inline constexpr int Images_Title = 1320;
inline constexpr int File = 1321;
inline constexpr int Size = 1322;
inline constexpr int Checksum = 1323;
inline constexpr int Hash = 1324;
inline constexpr int Not_Compiled = 1325;
inline constexpr int No_Checksum = 1326;
inline constexpr int History_Title = 1327;
inline constexpr int Never_Updated = 1328;
// The site index uses this as the heading of the column that shows the Unchanged, Changed_Count or
// Cannot_Compare text of each row.
inline constexpr int Changed_Since = 1329;
// Filled through Fill_Texts with one text, the history problem put into words.
inline constexpr int Cannot_Compare = 1330;
inline constexpr int Changes_Title = 1331;
inline constexpr int History_Unreadable = 1332;
inline constexpr int Site_Title = 1333;
inline constexpr int Project_Count = 1334;
inline constexpr int Checks = 1335;
inline constexpr int Pass = 1336;
inline constexpr int Fail = 1337;
inline constexpr int Notes = 1338;
inline constexpr int Not_Made = 1339;
inline constexpr int Unchanged = 1340;
// Formatted through Format_Message with one number, the count of changes since the last update.
inline constexpr int Changed_Count = 1341;
// Filled with one text: the failed update's time, gateway address and the updater's ending, joined
// by a blank and a colon.
inline constexpr int Newer_Update_Failed = 1342;
// Filled with one text, either the write problem or the caught exception's message.
inline constexpr int Not_Reported = 1343;
inline constexpr int Reason = 1344;
inline constexpr int Parameters_Never_Set = 1345;
inline constexpr int Folder = 1346;
} // namespace Report_Messages
