#include "common/SaveCalls.h"

#include <cerrno>
#include <chrono>
#include <random>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/syscall.h>
#endif
#else
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace Save_Calls {

std::string Random_Suffix() {
  static constexpr char Letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937_64 random(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::string suffix(Random_Suffix_Length, 'X');
  for (char &c : suffix)
    c = Letters[random() % (sizeof Letters - 1)];
  return suffix;
}

namespace {

#ifndef _WIN32
std::error_code Last_Error() {
  return {errno, std::generic_category()};
}
#else
std::error_code Last_Error() {
  return {static_cast<int>(::GetLastError()), std::system_category()};
}
HANDLE As_Handle(const Temp_File &temp) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(temp.Handle));
}
#endif

} // namespace

std::error_code Read_Link(const fs::path &path, fs::path &target) {
  std::error_code error;
  target = fs::read_symlink(path, error);
  return error;
}

#ifndef _WIN32

std::error_code Create_Temp(const fs::path &prefix, Temp_File &temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = prefix;
    name += Random_Suffix();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      return Last_Error();
    }
    // Held until the file is closed: the sweep of another save leaves a locked file alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    temp.Path = name;
    temp.Handle = fd;
    return {};
  }
  return {EEXIST, std::generic_category()};
}

std::error_code Write_Some(const Temp_File &temp, std::string_view bytes, size_t &written) {
  for (;;) {
    const ssize_t done = ::write(static_cast<int>(temp.Handle), bytes.data(), bytes.size());
    if (done >= 0) {
      written = static_cast<size_t>(done);
      return {};
    }
    if (errno != EINTR)
      return Last_Error();
  }
}

// A new file gets the usual 0666 less the umask; a replaced file keeps its own mode. What was no
// file (a FIFO, a link to a device) lends no mode: /dev/zero's 0666 is no mode for a project file.
std::error_code Set_Mode(const Temp_File &temp, const fs::path &target) {
  struct stat old {};
  mode_t mode;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return ::fchmod(static_cast<int>(temp.Handle), mode) == 0 ? std::error_code{} : Last_Error();
}

std::error_code Sync(const Temp_File &temp) {
  return ::fsync(static_cast<int>(temp.Handle)) == 0 ? std::error_code{} : Last_Error();
}

std::error_code Close(Temp_File &temp) {
  const int fd = static_cast<int>(temp.Handle);
  temp.Handle = -1;
  return ::close(fd) == 0 ? std::error_code{} : Last_Error();
}

std::error_code Link(const fs::path &from, const fs::path &to) {
  return ::link(from.c_str(), to.c_str()) == 0 ? std::error_code{} : Last_Error();
}

std::error_code Replace(const fs::path &from, const fs::path &to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : Last_Error();
}

std::error_code Rename_No_Replace(const fs::path &from, const fs::path &to) {
#if defined(__linux__) && defined(SYS_renameat2)
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return {};
  if (errno != EINVAL && errno != ENOSYS)
    return Last_Error();
#endif
  // No atomic form here: look first.
  struct stat there {};
  if (::lstat(to.c_str(), &there) == 0)
    return {EEXIST, std::generic_category()};
  return Replace(from, to);
}

std::error_code Remove(const fs::path &path) {
  return ::unlink(path.c_str()) == 0 ? std::error_code{} : Last_Error();
}

std::error_code Sync_Folder(const fs::path &folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return Last_Error();
  std::error_code error;
  // Some file systems cannot sync a folder (EINVAL): their names are as durable as they get.
  if (::fsync(fd) != 0 && errno != EINVAL)
    error = Last_Error();
  ::close(fd);
  return error;
}

std::error_code Look_At(const fs::path &path, Target_State &state, bool &is_link) {
  struct stat there {};
  is_link = false;
  if (::lstat(path.c_str(), &there) != 0) {
    if (errno == ENOENT) {
      state = Target_State::Missing;
      return {};
    }
    return Last_Error();
  }
  if (S_ISLNK(there.st_mode)) {
    is_link = true;
    state = Target_State::Other;
    return {};
  }
  if (!S_ISREG(there.st_mode)) {
    state = Target_State::Other;
    return {};
  }
  state = Target_State::File;
  // access() lets root write anything; a file whose write bits are all clear is read-only for
  // everyone, as its owner meant.
  if ((there.st_mode & 0222) == 0)
    return {EACCES, std::generic_category()};
  if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT)
    return Last_Error();
  return {};
}

long long Hold(const fs::path &path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0)
    ::flock(fd, LOCK_SH | LOCK_NB);
  return fd;
}

void Release(long long handle) {
  if (handle >= 0)
    ::close(static_cast<int>(handle));
}

bool Is_Left_Behind(const fs::path &path, int min_age_seconds) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat there {};
  bool left =
      ::fstat(fd, &there) == 0 && S_ISREG(there.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  // A save that has only just created its file may not hold the lock yet: the status change
  // time of a file in use is recent (each write, mode change or new name sets it).
  if (left && min_age_seconds > 0)
    left = ::time(nullptr) - there.st_ctim.tv_sec >= min_age_seconds;
  ::close(fd);
  return left;
}

std::error_code Lock_Exclusive(const fs::path &path, long long &handle) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0)
    return Last_Error();
  struct stat there {};
  if (::fstat(fd, &there) != 0 || !S_ISREG(there.st_mode)) {
    ::close(fd);
    return std::make_error_code(std::errc::invalid_argument);
  }
  // A file system without locks (some network shares) still takes the change: refusing every
  // write there would be worse than the race the lock guards against.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
    const std::error_code error = Last_Error();
    ::close(fd);
    return error;
  }
  handle = fd;
  return {};
}

bool Is_Held_Elsewhere(const std::error_code &error) {
  return error == std::errc::operation_would_block ||
         error == std::errc::resource_unavailable_try_again;
}

void Unlock(long long handle) {
  if (handle >= 0)
    ::close(static_cast<int>(handle));
}

#else

std::error_code Create_Temp(const fs::path &prefix, Temp_File &temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = prefix;
    name += Random_Suffix();
    // No sharing: the sweep of another save cannot delete a file that is open.
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS)
        continue;
      return Last_Error();
    }
    temp.Path = name;
    temp.Handle = static_cast<long long>(reinterpret_cast<intptr_t>(handle));
    return {};
  }
  return {ERROR_FILE_EXISTS, std::system_category()};
}

std::error_code Write_Some(const Temp_File &temp, std::string_view bytes, size_t &written) {
  DWORD done = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
  if (!::WriteFile(As_Handle(temp), bytes.data(), chunk, &done, nullptr))
    return Last_Error();
  written = done;
  return {};
}

// Attributes belong to the file: a replaced file's read-only bit was refused before.
std::error_code Set_Mode(const Temp_File &, const fs::path &) {
  return {};
}

std::error_code Sync(const Temp_File &temp) {
  return ::FlushFileBuffers(As_Handle(temp)) ? std::error_code{} : Last_Error();
}

std::error_code Close(Temp_File &temp) {
  const HANDLE handle = As_Handle(temp);
  temp.Handle = -1;
  return ::CloseHandle(handle) ? std::error_code{} : Last_Error();
}

std::error_code Link(const fs::path &from, const fs::path &to) {
  return ::CreateHardLinkW(to.c_str(), from.c_str(), nullptr) ? std::error_code{} : Last_Error();
}

std::error_code Replace(const fs::path &from, const fs::path &to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? std::error_code{}
             : Last_Error();
}

std::error_code Rename_No_Replace(const fs::path &from, const fs::path &to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? std::error_code{}
                                                                         : Last_Error();
}

std::error_code Remove(const fs::path &path) {
  return ::DeleteFileW(path.c_str()) ? std::error_code{} : Last_Error();
}

// The renames are written through already; this makes the other changes of names (second names
// made, backups removed) durable too. A file system that cannot flush a folder, or a folder the
// user may not open for writing, has names as durable as they get.
std::error_code Sync_Folder(const fs::path &folder) {
  const HANDLE handle = ::CreateFileW(folder.empty() ? L"." : folder.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_ACCESS_DENIED
               ? std::error_code{}
               : std::error_code{static_cast<int>(error), std::system_category()};
  }
  std::error_code error;
  if (!::FlushFileBuffers(handle)) {
    const DWORD code = ::GetLastError();
    if (code != ERROR_INVALID_FUNCTION && code != ERROR_ACCESS_DENIED &&
        code != ERROR_NOT_SUPPORTED)
      error = {static_cast<int>(code), std::system_category()};
  }
  ::CloseHandle(handle);
  return error;
}

std::error_code Look_At(const fs::path &path, Target_State &state, bool &is_link) {
  is_link = false;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      state = Target_State::Missing;
      return {};
    }
    return {static_cast<int>(error), std::system_category()};
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    is_link = true;
    state = Target_State::Other;
    return {};
  }
  state = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Target_State::Other : Target_State::File;
  if (state == Target_State::File && (attributes & FILE_ATTRIBUTE_READONLY))
    return {ERROR_ACCESS_DENIED, std::system_category()};
  return {};
}

long long Hold(const fs::path &) {
  // No handle: an open handle on the backup, a second name of the file being replaced, keeps the
  // save from renaming over the first name. Its new name gave it a fresh change time, which keeps
  // the sweep of another save away from it for as long as it lives (a few milliseconds).
  return -1;
}

void Release(long long) {}

// A file another save still writes is open without sharing, so it cannot be opened here. Between
// its close and its rename, and as a backup (a second name of the old file), it is open nowhere:
// then its change time, set by every write and every new name, is recent.
bool Is_Left_Behind(const fs::path &path, int min_age_seconds) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return false;
  FILE_BASIC_INFO info{};
  bool left = ::GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info) &&
              !(info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
  if (left && min_age_seconds > 0) {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const long long now_ticks = static_cast<long long>(
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    // FILETIME counts 100 ns ticks.
    left = now_ticks - info.ChangeTime.QuadPart >= min_age_seconds * 10'000'000LL;
  }
  ::CloseHandle(handle);
  return left;
}

std::error_code Lock_Exclusive(const fs::path &path, long long &handle) {
  const HANDLE file =
      ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return Last_Error();
  FILE_BASIC_INFO info{};
  if (!::GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info) ||
      (info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    ::CloseHandle(file);
    return {ERROR_INVALID_PARAMETER, std::system_category()};
  }
  OVERLAPPED whole{};
  if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    const std::error_code error = Last_Error();
    ::CloseHandle(file);
    return error;
  }
  handle = static_cast<long long>(reinterpret_cast<intptr_t>(file));
  return {};
}

bool Is_Held_Elsewhere(const std::error_code &error) {
  return error.category() == std::system_category() &&
         (error.value() == ERROR_LOCK_VIOLATION || error.value() == ERROR_SHARING_VIOLATION);
}

// Closing the handle releases its lock.
void Unlock(long long handle) {
  if (handle >= 0)
    ::CloseHandle(reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle)));
}

#endif

} // namespace Save_Calls
