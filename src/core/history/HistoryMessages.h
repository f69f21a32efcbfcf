#pragma once

// Message indices of the update records (texts in DefaultMessages.cpp).
namespace History_Messages {
constexpr int Unchanged = 2750;
constexpr int Changed_One = 2751;
constexpr int Changed_Many = 2752;
constexpr int Not_Comparable = 2753;
constexpr int Window_Title = 2754;
constexpr int Window_Description = 2755;
constexpr int Column_Number = 2756;
constexpr int Column_Date = 2757;
constexpr int Column_Device = 2758;
constexpr int Column_Option = 2759;
constexpr int Column_Updater = 2760;
constexpr int Changes_Caption = 2761;
constexpr int Restore_Button = 2762;
constexpr int Close_Button = 2763;
constexpr int Restore_Question = 2764;
constexpr int Restored = 2765;
constexpr int No_Changes = 2766;
constexpr int Before_Restore = 2767;
constexpr int Skipped_Record = 2768;
constexpr int Restore_Failed = 2769;
constexpr int Restore_Hint = 2770;
constexpr int Not_Recorded = 2771;
} // namespace History_Messages
