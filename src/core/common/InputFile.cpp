#include "common/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/PathText.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#endif

namespace fs = std::filesystem;

namespace {

Input_File Missing() {
  return {};
}

Input_File Refused(std::string reason, bool regular_file = false) {
  Input_File file;
  file.Status = Input_Status::Refused;
  file.Reason = std::move(reason);
  file.Regular_File = regular_file;
  return file;
}

// Used by the POSIX reader only.
[[maybe_unused]] Input_File System_Refusal(int error, bool regular_file = false) {
  if (error == ENOENT || error == ENOTDIR)
    return Missing();
  if (error == ELOOP)
    return Refused("its symbolic links form a loop");
  return Refused(std::strerror(error), regular_file);
}

Input_Seam::Hook &Read_Hook() {
  static Input_Seam::Hook hook;
  return hook;
}

// A read of an opened file that failed.
Input_File Read_Failure(std::string reason) {
  Input_File file = Refused(std::move(reason), true);
  file.Read_Failed = true;
  return file;
}

// The error the test seam sets for a read of `path`; 0 when there is none.
int Injected_Read_Error(const fs::path &path) {
  return Read_Hook() ? Read_Hook()(path) : 0;
}

std::optional<std::string> Size_Problem(std::uint64_t size, const Input_Kind &kind) {
  if (kind.Size_Problem)
    if (auto problem = kind.Size_Problem(size))
      return problem;
  if (size > kind.Max_Bytes)
    return "it is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kind.Max_Bytes) + " a " + kind.Name + " may have";
  return std::nullopt;
}

#ifndef _WIN32

std::optional<std::string> Not_A_File(mode_t mode) {
  if (S_ISREG(mode))
    return std::nullopt;
  if (S_ISDIR(mode))
    return "it is a folder, not a file";
  if (S_ISFIFO(mode))
    return "it is a named pipe (FIFO), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "it is a device, not a file";
  if (S_ISSOCK(mode))
    return "it is a socket, not a file";
  return "it is not a file";
}

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int Get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = fd;
  }

private:
  int fd_;
};

// Reads to the end, but never more than `limit` + 1 bytes: a file that grew past its limit
// after it was measured is noticed without reading the rest of it.
bool Read_All(int fd, std::string &bytes, std::uint64_t expected, std::uint64_t limit) {
  // Room for the end-of-file probe too, so the usual read never moves the bytes.
  bytes.reserve(static_cast<size_t>(std::min(limit + 1, expected + 4096)));
  bytes.resize(static_cast<size_t>(expected));
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > limit)
        break;
      bytes.resize(std::min<std::uint64_t>(limit + 1, bytes.size() + 4096));
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (got == 0)
      break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return true;
}

// Opens `path` for reading when it is a regular file (or a link to one): the same looks before
// and after opening as every read. Nothing when it was opened; otherwise the refusal.
std::optional<Input_File> Open_Regular_File(const fs::path &path, Descriptor &fd,
                                            struct stat &opened) {
  // Look before opening, so a device is never opened at all; the check is repeated on the open
  // descriptor in case the path changed in between.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0)
    return System_Refusal(errno);
  if (auto reason = Not_A_File(before.st_mode))
    return Refused(std::move(*reason));
  // O_NONBLOCK: a FIFO put there after the look still opens at once, and is refused below.
  fd.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0)
    return System_Refusal(errno, true);
  if (::fstat(fd.Get(), &opened) != 0)
    return System_Refusal(errno, true);
  if (auto reason = Not_A_File(opened.st_mode))
    return Refused(std::move(*reason));
  return std::nullopt;
}

#else

// What a file that cannot be opened as a regular file reads as; nothing when it can.
std::optional<Input_File> Not_A_Regular_File(const fs::path &path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found)
    return Missing();
  if (status.type() == fs::file_type::directory)
    return Refused("it is a folder, not a file");
  if (status.type() != fs::file_type::regular)
    return Refused(ec ? ec.message() : "it is not a file");
  return std::nullopt;
}

#endif

} // namespace

Input_File Read_Input_File(const fs::path &path, const Input_Kind &kind) {
#ifndef _WIN32
  Descriptor fd(-1);
  struct stat opened {};
  if (auto refused = Open_Regular_File(path, fd, opened))
    return std::move(*refused);
  const auto size = static_cast<std::uint64_t>(opened.st_size);
  if (auto problem = Size_Problem(size, kind))
    return Refused(std::move(*problem), true);
  Input_File file;
  if (const int injected = Injected_Read_Error(path))
    return Read_Failure(std::strerror(injected));
  if (!Read_All(fd.Get(), file.Bytes, size, kind.Max_Bytes))
    return Read_Failure(std::strerror(errno));
  // The file changed while it was read: judge what was read.
  if (file.Bytes.size() != size)
    if (auto problem = Size_Problem(file.Bytes.size(), kind))
      return Refused(std::move(*problem), true);
  file.Status = Input_Status::Read;
  return file;
#else
  if (auto refused = Not_A_Regular_File(path))
    return std::move(*refused);
  std::error_code ec;
  const std::uint64_t size = fs::file_size(path, ec);
  if (ec)
    return Refused(ec.message(), true);
  if (auto problem = Size_Problem(size, kind))
    return Refused(std::move(*problem), true);
  std::ifstream in(path, std::ios::binary);
  Input_File file;
  file.Bytes.resize(static_cast<size_t>(size));
  if (const int injected = Injected_Read_Error(path))
    return Read_Failure(std::strerror(injected));
  if (!in || !in.read(file.Bytes.data(), static_cast<std::streamsize>(size)))
    return Read_Failure("it cannot be read");
  file.Status = Input_Status::Read;
  return file;
#endif
}

namespace Input_Seam {
void Set_Hook(Hook hook) {
  Read_Hook() = std::move(hook);
}
} // namespace Input_Seam

Input_File Read_Input_Start(const fs::path &path, std::size_t count) {
#ifndef _WIN32
  Descriptor fd(-1);
  struct stat opened {};
  if (auto refused = Open_Regular_File(path, fd, opened))
    return std::move(*refused);
  Input_File file;
  if (!Read_All(fd.Get(), file.Bytes, count, count))
    return System_Refusal(errno, true);
  // Read_All reads one byte more to find the end; only the start is wanted.
  if (file.Bytes.size() > count)
    file.Bytes.resize(count);
  file.Status = Input_Status::Read;
  return file;
#else
  if (auto refused = Not_A_Regular_File(path))
    return std::move(*refused);
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return Refused("it cannot be read", true);
  Input_File file;
  file.Bytes.resize(count);
  in.read(file.Bytes.data(), static_cast<std::streamsize>(count));
  file.Bytes.resize(static_cast<size_t>(in.gcount()));
  file.Status = Input_Status::Read;
  return file;
#endif
}

std::string Input_Problem(const fs::path &path, const Input_File &file) {
  const std::string reason = file.Status == Input_Status::Missing ? "it does not exist"
                             : file.Reason.empty()                ? "it cannot be read"
                                                                  : file.Reason;
  return "Cannot read \"" + Utf8_Of(path) + "\": " + reason + ".";
}

Path_Look Look_At_Path(const fs::path &path) {
  Path_Look look;
#ifndef _WIN32
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0)
    return look;
  look.What = S_ISREG(status.st_mode) ? Path_Look::Kind::Plain_File : Path_Look::Kind::Other;
  look.Size = static_cast<std::uint64_t>(status.st_size);
#else
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(path, ec).type();
  if (type == fs::file_type::not_found || ec)
    return look;
  look.What = type == fs::file_type::regular ? Path_Look::Kind::Plain_File : Path_Look::Kind::Other;
  if (look.What == Path_Look::Kind::Plain_File)
    look.Size = fs::file_size(path, ec);
#endif
  return look;
}
