#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/SaveSeam.h"

// The one writer. A file is written to a temporary file in its folder, synced, renamed over the
// old one and the folder synced, so a failed or interrupted write never leaves a truncated file:
// each file is either its old or its new version. A symbolic link is saved through: its target
// is replaced in the target's own folder. A file whose write permission is missing (or, for
// root too, whose write bits are all clear) is refused with "Permission denied". Temporary files
// a killed save left behind are removed the next time their file is saved, unless another
// running save still holds them.

// One file of a save.
struct File_Save {
  std::filesystem::path Target;
  std::string_view Bytes;
  // What is there now is kept beside the new file as Target + ".unreadable" (numbered when that
  // name is taken), for a file the program could not read. The copy is a second name of the old
  // file, so it costs no disk space and never the original.
  bool Keep_Old = false;
  // Not empty: the file must not be written, for this reason (its old bytes could not be read to
  // decide whether they are to be kept). The whole save is refused before anything is written.
  std::string Refusal = {};
  // The save removes the file instead (Bytes unused); a file that is not there is no failure.
  bool Remove = false;
};

// Writes one file. Returns the system's reason on failure, nothing on success.
std::optional<std::string> Write_File_Atomically(const std::filesystem::path &target,
                                                 std::string_view bytes);

// Removes one file as a save replaces one: a file whose write bits are all clear (read-only) is
// refused as its save would be, and the removal is made durable. A file that is not there is no
// failure. Returns the system's reason on failure, nothing on success.
std::optional<std::string> Remove_File_Durably(const std::filesystem::path &target);

// Why a save of several files failed.
struct Files_Save_Failure {
  // Why. The writer's reasons name the file that failed and, when a file could not be put back,
  // where its old bytes are; a file refused before writing (too large) is named only by `File`.
  std::string Reason;
  std::filesystem::path File; // the file that failed, as asked
  bool All_Old = true;        // every file is as it was before the save
};

// Writes several files all or nothing: every new version is written and synced before the first
// goes in; when a later one cannot go in, the earlier ones are put back by a rename, which needs
// no new disk space.
std::optional<Files_Save_Failure> Write_Files_Atomically(const std::vector<File_Save> &files);

// Writes (or removes) files of the project in `project_dir` as one change. It holds the project
// lock (ProjectLock.h) for the change, which first finishes a change a crash interrupted. Every
// file must lie inside the project folder: a link that leads outside it is refused, naming its
// target, before anything is written. A change of several files keeps a journal of its renames
// (ChangeJournal.h), so that a crash at any point leaves them wholly old or wholly new once the
// project is opened again. On failure the reason says which files are in which state.
std::optional<Files_Save_Failure> Write_Project_Files(const std::filesystem::path &project_dir,
                                                      const std::vector<File_Save> &files);

// Every check Write_Project_Files makes before it writes, writing nothing: the project lock can
// be taken, no file is refused, each can be written where it lies (a read-only one cannot), no
// link leads outside the project. For a dry run, whose verdict must be the write's.
std::optional<Files_Save_Failure> Check_Project_Files(const std::filesystem::path &project_dir,
                                                      const std::vector<File_Save> &files);

// The name the next kept copy of `file` gets: file + ".unreadable", or file + ".unreadable.N"
// with the first free N from 2.
std::filesystem::path Free_Unreadable_Copy_Name(const std::filesystem::path &file);

// Reads back a whole file the program wrote itself (for tests and benchmarks), through the one
// reader with a limit of 64 MiB. Input from the user's disk goes through Read_Input_File with
// its kind. Returns nothing when the file is missing or refused.
std::optional<std::string> Read_Whole_File(const std::filesystem::path &path);
