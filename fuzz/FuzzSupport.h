#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "common/AtomicFile.h"
#include "common/Fnv1a.h"

// Shared by the fuzz targets: a scratch folder for the files the readers take, and the check
// that stops the run when an invariant breaks (libFuzzer keeps the input as a crash). The
// targets check the readers and writers on bytes in memory; a save through the one writer
// syncs to disk and would slow a run tenfold, so only a sample of the inputs goes through it.

#define FUZZ_CHECK(condition)                                                                      \
  do {                                                                                             \
    if (!(condition)) {                                                                            \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);       \
      std::abort();                                                                                \
    }                                                                                              \
  } while (false)

// One folder per fuzzing process, in memory when /dev/shm is there; removed at exit.
inline const std::filesystem::path &Scratch_Dir() {
  static const std::filesystem::path dir = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "cf20431-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      std::abort();
    static const fs::path made = pattern;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(made, ignored);
    });
    return made;
  }();
  return dir;
}

inline std::string_view Bytes(const uint8_t *data, size_t size) {
  return {reinterpret_cast<const char *>(data), size};
}

// Replaces the file with exactly these bytes.
inline void Put_File(const std::filesystem::path &file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.flush());
}

inline void Remove_File(const std::filesystem::path &file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

// A folder of that name in the scratch folder, emptied.
inline std::filesystem::path Empty_Folder(const char *name) {
  const std::filesystem::path dir = Scratch_Dir() / name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

// The file's bytes, or "(none)" when it cannot be read.
inline std::string Bytes_Of(const std::filesystem::path &file) {
  return Read_Whole_File(file).value_or("(none)");
}

// True for about one input in 64: those the targets also save and load through files. Picked
// by the input's bytes, so an input libFuzzer keeps takes the same way when it is run again.
inline bool On_Disk_Sample(std::string_view input) {
  return Fnv1a_64(input) % 64 == 0;
}
