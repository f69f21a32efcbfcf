#include "support/core/OddFiles.h"

#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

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

void Make_Folder(const fs::path &path) {
  fs::create_directory(path);
}

} // namespace

const std::vector<Odd_File> &Odd_Files() {
  static const std::vector<Odd_File> files = {
      {"FIFO", "named pipe (FIFO)", Make_Fifo},
      {"link to /dev/zero", "device", Make_Link_To_Dev_Zero},
      {"link loop", "symbolic links form a loop", Make_Link_Loop},
      {"folder", "folder", Make_Folder},
  };
  return files;
}

void Make_Sparse_File(const fs::path &path, std::uintmax_t size) {
  { std::ofstream(path, std::ios::binary); }
  fs::resize_file(path, size);
}
