#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "history/RecordManifest.h"
#include "image/ImageSerialise.h"

// Update records: each time the updater is started, the project keeps what was sent in a folder
// of its own, PROJECT/history/<date>-<time>/, so the records travel with the project.

inline constexpr const char *History_Folder_Name = "history";

std::filesystem::path History_Dir(const std::filesystem::path &project_dir);

// A record's name carries its number: "NNNN-YYYYMMDD-HHMMSS" (four digits or more, from 0001).
// Records of earlier versions are named "YYYYMMDD-HHMMSS" with an optional "-N" (N from 2) when
// a second record fell in the same second; they are numbered 1, 2, ... in the order of their
// times, and the numbered ones follow them. Any other name is no record of ours.
bool Is_Record_Name(const std::string &name);
// The number a record name gives (0 for an earlier version's name, numbered by its place).
int Number_In_Record_Name(const std::string &name);

struct History_Entry {
  // The record's number, kept for as long as the record exists whatever happens to the others.
  int Number = 0;
  // The folder name under history/.
  std::string Name;
  Record_Manifest Manifest;
};

// A record that was left out, and why ("20261212-140312: its bank.bin is missing").
struct Skipped_Record {
  std::string Name;
  std::string Reason;
  // The number of a damaged record, which it keeps; 0 for a folder that is no record.
  int Number = 0;
};

struct Update_History {
  // Newest first.
  std::vector<History_Entry> Records;
  std::vector<Skipped_Record> Skipped;
  // Why the history folder could not be listed (it is a link, no folder, or unreadable): then
  // nothing is known of the records, which is not "never updated". Empty when it was listed or
  // when the project has no history folder.
  std::string Problem;
};

// Every readable record of the project, newest first. A folder that is no record or a damaged
// one (a foreign name, a link, a missing, linked or damaged manifest, a file missing or not the
// file recorded: its size or hash differ) is left out with a note, a damaged record with its
// number; hidden names (a record being written) are left out silently.
Update_History List_Update_History(const std::filesystem::path &project_dir);

// The newest readable record that sent the configuration to the device by an updater that
// ended well: what the device is taken to hold; nothing when there is none. Reads manifests from
// the newest down and stops at the first such record. `failed_since`, when given, receives the
// newest update after it that sent the configuration but whose updater did not end well.
std::optional<History_Entry>
Last_Configuration_Update(const std::filesystem::path &project_dir,
                          std::optional<History_Entry> *failed_since = nullptr);
// The same record in a history already listed, with its number; null when there is none.
const History_Entry *Last_Configuration_Update(const Update_History &history,
                                               const History_Entry **failed_since = nullptr);

// The files of one record, each checked against the size and hash its manifest gives.
struct Record_Content {
  // Empty buffers for images the record does not hold.
  Image_Buffers Images;
  // The project files the record holds, by name (ParGen.xml, DALI_Access.xml, DALI2_Access.xml).
  std::map<std::string, std::string> Project_Files;
};
std::optional<Record_Content> Read_Record(const std::filesystem::path &project_dir,
                                          const History_Entry &entry, bool with_project_files,
                                          std::string &problem);

// The facts of an update the update window knows.
struct Update_Facts {
  std::string Device_Address;
  int Update_Option = 0;
  bool Read_Back = true;
  std::string Updater_Ending;
};

// What an update sends, read at once when it starts: the three images of the bin folder and the
// project files they were compiled from, by name. The copies the compile kept with the images
// are taken; for images compiled by a version that kept none, the project files as they are,
// but only when they compile to these very images. Otherwise no project file is taken (a record
// of it cannot be restored, as no files are known to give its images).
struct Update_Snapshot {
  std::map<std::string, std::string> Files;
};
std::optional<Update_Snapshot> Take_Update_Snapshot(const std::filesystem::path &project_dir,
                                                    std::string &problem);

// Keeps the record of an update: the snapshot taken when it started and the manifest. The
// record appears whole or not at all (written in a hidden folder, then renamed). Returns the
// reason when it could not be kept; the update itself is never affected.
std::optional<std::string> Record_Update(const std::filesystem::path &project_dir,
                                         const Update_Facts &facts,
                                         const Update_Snapshot &snapshot);
// The same with a snapshot taken now.
std::optional<std::string> Record_Update(const std::filesystem::path &project_dir,
                                         const Update_Facts &facts);

struct Update_Choice;
struct Workspace;

// The same for the workspace's open project and the update window's choice (the address as
// typed in its four fields). The reason it could not be kept is message 2771 of the workspace's
// table.
std::optional<std::string> Record_Update(const Workspace &workspace, const Update_Choice &choice,
                                         const std::string &updater_ending,
                                         const std::optional<Update_Snapshot> &snapshot,
                                         const std::string &snapshot_problem);

// The project's three files: ParGen.xml, DALI_Access.xml, DALI2_Access.xml.
std::array<std::filesystem::path, 3> Project_File_Paths(const std::filesystem::path &project_dir);
// Reads those that are there into `files`, by name. A file there but unreadable is a failure
// (`problem` says why), since a record that silently lacked it would lose it.
bool Read_Project_Files(const std::filesystem::path &project_dir,
                        std::map<std::string, std::string> &files, std::string &problem);

// Keeps the project as it is now as a record of kind Before_Restore: its project files as
// Read_Project_Files read them and, when it compiles, the three images it compiles to. Returns
// the new record's folder name, or nothing and the reason in `problem`.
std::optional<std::string> Record_Present_State(const std::filesystem::path &project_dir,
                                                std::map<std::string, std::string> files,
                                                std::string &problem);
