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
  // The DALI Access row each rule entry came from (from 1), when the side's project files are
  // known; empty for an image file alone.
  std::vector<int> Rule_Rows = {};
};

// One difference between two configurations, named as the windows name its place.
struct Config_Change {
  enum class Place { Rule, Function, Parameter, Device, Device_Block };
  enum class Kind {
    Field,   // one field: From -> To (Unit after the values)
    Added,   // a table entry used on the second side only: To holds all its fields
    Removed, // used on the first side only: From holds them
    Bytes,   // bytes no field shows: Field names them ("byte 3", "bytes 3..40")
  };
  Place Where = Place::Parameter;
  // Rules: the DALI Access row (from 1), or the image entry (from 1) when no project tells the
  // row (Row_Is_Entry). Functions: the Functions row (from 1). Devices: the short address.
  int Row = 0;
  bool Row_Is_Entry = false;
  Kind What = Kind::Field;
  std::string Field; // as diff names it: "time send", "IP address", "selected"
  std::string From, To, Unit;
  // Worked out by the compiler (counts, lengths, fixed addresses, the checksum): never a value a
  // user set, so no change of the user's.
  bool Derived = false;
};

// "Rules row 3: time send 100 -> 200 ms", "Functions row 2: added: ...", "DALI ID Device 5:
// selected no -> yes", "parameter IP address: 192.168.1.10 -> 192.168.1.20", "rule entry 4: ..."
// (an image file without its project).
std::string Change_Text(const Config_Change &change);
// The changes a user made: the derived ones left out.
std::vector<Config_Change> User_Changes(std::vector<Config_Change> changes);

// Reads an image file (bank.bin, bank_ESP32_1.bin or bank_ESP32_2.bin, told by its size) or
// compiles a project folder in memory; nothing is written. Bad input (a path that cannot be
// read, a file of another size, a folder holding no project file, a project file that is not
// well-formed) gives nothing and the reason in `error`.
std::optional<Diff_Side> Load_Diff_Side(const std::filesystem::path &path, std::string &error);

// Every difference from `a` to `b`, one per record and field, in image order (rules, functions,
// parameters, devices). A rule is described by the fields its kind has (a Device rule has no
// event). Empty: the configurations are equal. A project compared with an image file compares
// the blocks that file holds; two projects compare bank.bin. Two image files of different kinds
// cannot be compared: nothing, and the reason in `error`.
std::optional<std::vector<Config_Change>>
Diff_Configurations(const Diff_Side &a, const Diff_Side &b, std::string &error);
