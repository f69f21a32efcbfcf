#pragma once
#include <filesystem>
#include <optional>
#include <string>

class MessageTable;

// The question the DALI Access window's OK asks before its write drops what the project files
// hold beyond the tables (a device's dimming mode, a rule's Event, rows past a table's size):
// the values, one per line (at most 30, the rest counted), and whether to save anyway. Nothing
// when the write drops nothing of that kind, or when a file cannot be read (the window said so
// when it loaded it, and the save keeps its bytes).
std::optional<std::string> Not_Kept_Question(const std::filesystem::path &project_dir,
                                             const MessageTable &messages);
