#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/ImageDiff.h"
#include "history/HistoryMessages.h"
#include "history/UpdateHistory.h"

class MessageTable;

// What changed in a project since the configuration was last sent to the device.
struct Since_Last_Update {
  // The newest record that sent the configuration by an updater that ended well; nothing when
  // there is none.
  std::optional<History_Entry> Last;
  // A newer update that sent the configuration, but whose updater did not end well: the device
  // may hold it, part of it or the one before.
  std::optional<History_Entry> Failed;
  // The changes a user made from that record's bank.bin to the project compiled now (derived
  // values left out); nothing when they cannot be compared (`Problem` says why).
  std::optional<std::vector<Config_Change>> Changes;
  std::string Problem;
};

// Compiles the project in memory (nothing is written) and compares it with the last record.
Since_Last_Update Changes_Since_Last_Update(const std::filesystem::path &project_dir);
// The same from a history already listed.
Since_Last_Update Changes_Since_Last_Update(const std::filesystem::path &project_dir,
                                            const Update_History &history);

// The changes a user made from one record's images to the project compiled now.
std::optional<std::vector<Config_Change>> Record_Changes(const std::filesystem::path &project_dir,
                                                         const History_Entry &entry,
                                                         std::string &problem);

// "DIR@N" or "DIR@last" (N as history lists it, last the newest record): that record's images
// as one side of a diff. `is_reference` is false, and nothing is loaded, for any other text
// and for a path that exists as written.
std::optional<Diff_Side> Load_Record_Side(const std::string &text, bool &is_reference,
                                          std::string &error);

// A change in the words of the message table: the place as the DALI Access window names it
// ("Rules row 12", "DALI ID Device 5"), the field of a rule or function by its column title
// ("Rules row 12: Time Send 100 -> 200 ms"), a parameter by the Set Communication label that
// shows it ("IP ADDRESS: 192.168.1.10 -> 192.168.1.20"); values stay as diff writes them.
std::string Change_In_Words(const Config_Change &change, const MessageTable &messages);

// "12/12/2026 14:03" from a manifest's "2026-12-12 14:03:12"; other texts as they are.
std::string Display_Time(const std::string &local_time);

// The main window's line: "Updated 12/12/2026 14:03 to 192.168.2.205 - unchanged since",
// "... - changed since (3 changes)"; empty when the project was never updated.
std::string History_Line(const Since_Last_Update &since, const MessageTable &messages);
