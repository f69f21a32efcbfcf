#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

class MessageTable;

// Empties the table and fills all 2800 entries with the built-in English texts.
void Build_Default_Messages(MessageTable &table);

// The built-in English texts, built once: for reports and files that are English whatever
// language the user runs.
const MessageTable &English_Messages();

// The longest text the windows show; a longer one is cut there, with an ellipsis (the
// `messages` command prints the file's texts whole).
inline constexpr std::size_t Max_Shown_Text_Bytes = 4096;

// The built-in texts, then the language file `language_name` in `language_dir`. A missing file
// falls back to English (`language_name` becomes "English") and to English.lng or the built-in
// texts; so does a file that cannot be read (a folder, a FIFO, a file too large for a language
// file). The workspace's form is Load_Language (shell/WorkspaceLanguage.h).
void Load_Language_Table(MessageTable &table, const std::filesystem::path &language_dir,
                         std::string &language_name);
