#pragma once

#include "localisation/PlaceMessages.h"

// Message-table indices of the update history's texts: added by this configurator in a block no
// window used (2750-2799), so a translator finds them in English.lng like every other text.
namespace History_Messages {
inline constexpr int Unchanged = 2750;
inline constexpr int Changed_One = 2751;
inline constexpr int Changed_Many = 2752;
inline constexpr int Not_Comparable = 2753;
inline constexpr int Window_Title = 2754;
inline constexpr int Window_Description = 2755;
inline constexpr int Column_Number = 2756;
inline constexpr int Column_Date = 2757;
inline constexpr int Column_Device = 2758;
inline constexpr int Column_Option = 2759;
inline constexpr int Column_Updater = 2760;
inline constexpr int Changes_Caption = 2761;
inline constexpr int Restore_Button = 2762;
inline constexpr int Close_Button = 2763;
inline constexpr int Restore_Question = 2764;
inline constexpr int Restored = 2765;
inline constexpr int No_Changes = 2766;
inline constexpr int Before_Restore = 2767;
inline constexpr int Skipped_Record = 2768;
inline constexpr int Restore_Failed = 2769;
inline constexpr int Restore_Hint = 2770;
inline constexpr int Not_Recorded = 2771;
inline constexpr int Update_Failed = 2773;
// Places of a change, as the DALI Access window names them.
inline constexpr int Rules_Row = Place_Messages::Rules_Row;
inline constexpr int Functions_Row = Place_Messages::Functions_Row;
inline constexpr int Rule_Entry = Place_Messages::Rule_Entry;
} // namespace History_Messages
