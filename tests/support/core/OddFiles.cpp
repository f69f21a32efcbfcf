#include "support/core/OddFiles.h"

#include <fstream>
#include <stdexcept>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
void Make_Fifo(const fs::path &path) {
  if (::mkfifo(path.c_str(), 0644) != 0)
    throw std::runtime_error("mkfifo failed: " + path.string());
}

void Make_Link_To_Dev_Zero(const fs::path &path) {
  fs::create_symlink("/dev/zero", path);
}

void Make_Link_Loop(const fs::path &path) {
  fs::create_symlink(path.filename(), path);
}
#endif

void Make_Folder(const fs::path &path) {
  fs::create_directory(path);
}

} // namespace

const std::vector<Odd_File> &Odd_Files() {
  // Windows disks hold no FIFOs or device files, and links need a privilege: a folder is
  // what stands where a file is expected there.
  static const std::vector<Odd_File> files = {
#ifndef _WIN32
      {"FIFO", "named pipe (FIFO)", Make_Fifo},
      {"link to /dev/zero", "device", Make_Link_To_Dev_Zero},
      {"link loop", "symbolic links form a loop", Make_Link_Loop},
#endif
      {"folder", "folder", Make_Folder},
  };
  return files;
}

void Make_Sparse_File(const fs::path &path, std::uintmax_t size) {
  { std::ofstream(path, std::ios::binary); }
#ifdef _WIN32
  // The C runtime's resize stops at 2 GiB; the system's end-of-file mark does not.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool done = file != INVALID_HANDLE_VALUE &&
                    SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  if (file != INVALID_HANDLE_VALUE)
    CloseHandle(file);
  if (!done)
    throw std::runtime_error("cannot make a sparse file: " + path.string());
#else
  fs::resize_file(path, size);
#endif
}
