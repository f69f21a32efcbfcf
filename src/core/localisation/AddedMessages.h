#pragma once

// Message-table indices of the texts this configurator shows beyond the ones it inherited: they
// live in blocks no window used, so a translator finds them in English.lng like every other text.
namespace Added_Message {

// Set Communication and DALI Access OK, when a file changed on disk since the window loaded it.
inline constexpr int File_Changed_On_Disk = 2600;
// DALI Access OK, when the list of a table ends at an empty row before rows that hold values.
inline constexpr int Functions_Rows_Not_Saved = 2650;
inline constexpr int Rules_Rows_Not_Saved = 2651;
// DALI Access OK, when the project files hold values the tables do not keep (listed between the
// two texts).
inline constexpr int Values_Not_Kept = 2662;
inline constexpr int Save_Anyway = 2663;
// The main window's notes link and the notes window.
inline constexpr int One_Note = 2652;
inline constexpr int Some_Notes = 2653;
inline constexpr int Notes_Title = 2654;
inline constexpr int Notes_Close = 2655;
// Titles and buttons of the message boxes.
inline constexpr int Box_Error = 2656;
inline constexpr int Box_Confirm = 2657;
inline constexpr int Box_Warning = 2658;
inline constexpr int Button_Yes = 2659;
inline constexpr int Button_No = 2660;
inline constexpr int Button_OK = 2661;
// DALI Access tables: a paste of cells refused as a whole.
inline constexpr int Paste_Not_An_Item = 2674;
inline constexpr int Paste_Read_Only = 2675;
inline constexpr int Paste_Beyond_Table = 2676;

} // namespace Added_Message
