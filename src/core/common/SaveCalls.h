#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// The system calls a save is made of, one small function each, with a POSIX and a Windows
// branch. Only the one writer (AtomicFile.cpp) uses them; every call reports its error as a
// value and never throws.
namespace Save_Calls {

// Six random letters and digits, the variable part of a temporary file's name.
inline constexpr size_t Random_Suffix_Length = 6;
std::string Random_Suffix();

// A temporary file opened for writing, locked against the stale-file sweep of other saves.
struct Temp_File {
  std::filesystem::path Path;
  long long Handle = -1; // file descriptor or HANDLE
};

// Creates Prefix + six random characters, exclusively.
std::error_code Create_Temp(const std::filesystem::path &prefix, Temp_File &temp);
// Writes at most `bytes.size()` bytes; `written` says how many.
std::error_code Write_Some(const Temp_File &temp, std::string_view bytes, size_t &written);
// Gives the file the mode of the file it replaces (or the usual one for a new file).
std::error_code Set_Mode(const Temp_File &temp, const std::filesystem::path &target);
std::error_code Sync(const Temp_File &temp);
std::error_code Close(Temp_File &temp);

// A second name for an existing file (a hard link): costs no file data.
std::error_code Link(const std::filesystem::path &from, const std::filesystem::path &to);
// Renames over whatever is at `to`.
std::error_code Replace(const std::filesystem::path &from, const std::filesystem::path &to);
// Renames only when nothing is at `to`.
std::error_code Rename_No_Replace(const std::filesystem::path &from,
                                  const std::filesystem::path &to);
std::error_code Remove(const std::filesystem::path &path);
// Makes the names in a folder durable (POSIX: fsync of the folder; Windows: done by the
// write-through rename).
std::error_code Sync_Folder(const std::filesystem::path &folder);

enum class Target_State { Missing, File, Other };
// What is at `path` (not following a final link) and, for a file, whether it may be replaced:
// EACCES when the user may not write it or its write bits (read-only attribute) are all set off.
std::error_code Look_At(const std::filesystem::path &path, Target_State &state, bool &is_link);
// The target of a symbolic link as written in it.
std::error_code Read_Link(const std::filesystem::path &path, std::filesystem::path &target);

// Holds an existing file so the sweep of another save leaves it alone (POSIX: a lock; Windows:
// an open handle that does not share deletion). Gives -1 when it cannot be held.
long long Hold(const std::filesystem::path &path);
void Release(long long handle);

// Whether a file named like a temporary file is one a killed save left behind: no running save
// holds it and it is older than `min_age_seconds`.
bool Is_Left_Behind(const std::filesystem::path &path, int min_age_seconds);

// Opens (creating it when missing) a small file and locks it for this process alone, without
// waiting: the system releases the lock when the process ends, however it ends. EWOULDBLOCK
// (Windows: ERROR_LOCK_VIOLATION) when another process holds it. A link or anything but a file
// at that path is refused.
std::error_code Lock_Exclusive(const std::filesystem::path &path, long long &handle);
// Whether an error of Lock_Exclusive means only that another process holds the lock.
bool Is_Held_Elsewhere(const std::error_code &error);
void Unlock(long long handle);

} // namespace Save_Calls
