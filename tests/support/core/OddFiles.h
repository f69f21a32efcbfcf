#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Things a user's disk may hold where a file is expected, none of them a readable file. Reading
// any of them the old way hung (a FIFO), ate the memory (a link to /dev/zero) or gave different
// verdicts in different places (a link loop). Each test that reads one is bounded by design;
// ctest's TIMEOUT stops a reader that blocks.
struct Odd_File {
  const char *name;
  // A fragment of the reason the reader gives.
  const char *reason;
  void (*make)(const std::filesystem::path &path);
};

const std::vector<Odd_File> &Odd_Files();

// A sparse file of `size` bytes: taking a byte of it means reading far too much.
void Make_Sparse_File(const std::filesystem::path &path, std::uintmax_t size);
