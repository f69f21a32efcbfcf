#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/ImageDiff.h"
#include "history/UpdateHistory.h"

class MessageTable;

// What changed in a project since the configuration was last sent to the device.
struct Since_Last_Update {
  // The newest record that sent the configuration; nothing when there is none.
  std::optional<History_Entry> Last;
  // The differences from that record's bank.bin to the project compiled now, in the words of
  // diff; nothing when they cannot be compared (`Problem` says why).
  std::optional<std::vector<std::string>> Changes;
  std::string Problem;
};

// Compiles the project in memory (nothing is written) and compares it with the last record.
Since_Last_Update Changes_Since_Last_Update(const std::filesystem::path &project_dir);

// The differences from one record's images to the project compiled now.
std::optional<std::vector<std::string>> Record_Changes(const std::filesystem::path &project_dir,
                                                       const History_Entry &entry,
                                                       std::string &problem);

// "DIR@N" or "DIR@last" (N as history lists it, last the newest record): that record's images
// as one side of a diff. `is_reference` is false, and nothing is loaded, for any other text
// and for a path that exists as written.
std::optional<Diff_Side> Load_Record_Side(const std::string &text, bool &is_reference,
                                          std::string &error);

// "12/12/2026 14:03" from a manifest's "2026-12-12 14:03:12"; other texts as they are.
std::string Display_Time(const std::string &local_time);

// The main window's line: "Updated 12/12/2026 14:03 to 192.168.2.205 - unchanged since",
// "... - changed since (3 changes)"; empty when the project was never updated.
std::string History_Line(const Since_Last_Update &since, const MessageTable &messages);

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
