#include "common/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/InputFile.h"
#include "common/PathText.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// The system's text for a Windows error code, in UTF-8, without the line end it comes with.
std::string System_Text(DWORD error) {
  wchar_t *text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(error) : Utf8_From_Wide(message);
}
#endif

[[maybe_unused]] std::string Describe_Failure(const std::filesystem::path &target, int error) {
  return "Cannot write \"" + Utf8_Of(target) + "\": " + std::strerror(error);
}

#ifndef _WIN32
// A new file gets the usual 0666 less the umask; a replaced file keeps its own mode. What was no
// file (a FIFO, a link to a device) lends no mode: /dev/zero's 0666 is no mode for a project file.
mode_t Mode_For(const std::filesystem::path &target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool Write_All(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}
#endif

} // namespace

std::optional<std::string> Write_File_Atomically(const std::filesystem::path &target,
                                                 std::string_view bytes) {
#ifndef _WIN32
  std::string temp = target.string() + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return Describe_Failure(target, errno);
  const bool written =
      Write_All(fd, bytes) && ::fchmod(fd, Mode_For(target)) == 0 && ::fsync(fd) == 0;
  const int write_error = errno;
  if (::close(fd) != 0 || !written) {
    const int error = written ? errno : write_error;
    ::unlink(temp.c_str());
    return Describe_Failure(target, error);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Describe_Failure(target, error);
  }
  return std::nullopt;
#else
  std::filesystem::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
      return "Cannot write \"" + Utf8_Of(target) + "\": " + System_Text(GetLastError());
  }
  // The system's own reason when the rename fails (a folder or a read-only file in the way).
  if (!MoveFileExW(temp.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temp.c_str());
    return "Cannot write \"" + Utf8_Of(target) + "\": " + System_Text(error);
  }
  return std::nullopt;
#endif
}

std::optional<std::string> Read_Whole_File(const std::filesystem::path &path) {
  static constexpr Input_Kind Any_File{"file", 64u << 20};
  Input_File file = Read_Input_File(path, Any_File);
  if (!file.Read())
    return std::nullopt;
  return std::move(file.Bytes);
}
