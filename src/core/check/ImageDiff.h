#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "image/ImageDecode.h"
#include "image/ImageSerialise.h"

// One side of a comparison: an image file's bytes, or a project folder compiled in memory.
struct Diff_Side {
  // The path as given, for messages.
  std::string Name;
  // The kind of image file; empty for a project folder.
  std::optional<Image_File_Kind> File_Kind;
  // A project: all three images. A file: only the buffer of its own kind holds bytes.
  Image_Buffers Images;
};

// Reads an image file (bank.bin, bank_ESP32_1.bin or bank_ESP32_2.bin, told by its size) or
// compiles a project folder in memory; nothing is written. Bad input (a path that cannot be
// read, a file of another size, a folder holding no project file, a project file that is not
// well-formed) gives nothing and the reason in `error`.
std::optional<Diff_Side> Load_Diff_Side(const std::filesystem::path &path, std::string &error);

// Every difference from `a` to `b`, one line per record and field, in image order (rules,
// functions, parameters, devices), with the dump's numbering and wording:
//   "rule 12: time send 100 -> 200 ms", "function 3: condition ... -> ...",
//   "parameter IP address: 192.168.1.10 -> 192.168.1.20", "device 5: selected no -> yes".
// No lines: the configurations are equal. A project compared with an image file compares the
// blocks that file holds; two projects compare bank.bin. Two image files of different kinds
// cannot be compared: nothing, and the reason in `error`.
std::optional<std::vector<std::string>> Diff_Configurations(const Diff_Side &a, const Diff_Side &b,
                                                            std::string &error);
