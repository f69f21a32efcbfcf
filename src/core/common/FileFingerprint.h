#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// What a window loaded from a file, so that its OK can tell whether someone else (an import,
// another instance) changed the file since. Taken before the file is loaded: a change in between
// then counts as a change, never the other way round.
struct File_Fingerprint {
  bool Exists = false;
  std::uint64_t Size = 0;
  std::uint64_t Hash = 0; // of the bytes the reader takes; 0 for a file it refuses

  // Same content: a new time alone (the file touched, or written with the same bytes) is no
  // change the window would lose, so the time is not kept.
  bool Same_Content(const File_Fingerprint &other) const {
    return Exists == other.Exists && Size == other.Size && Hash == other.Hash;
  }
};

File_Fingerprint Take_Fingerprint(const std::filesystem::path &file);

// A file a window loaded, and what it was then.
struct Loaded_File {
  std::filesystem::path File;
  File_Fingerprint Loaded;
};
