#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small description kept with every update record (record.xml in the record's folder).
// It names only the files of its own folder, by fixed names, so nothing read from it is a path.

inline constexpr const char *Manifest_File_Name = "record.xml";

enum class Record_Kind {
  Update,         // what Update Device UDP sent when the updater was started
  Before_Restore, // the project as it was just before a restore replaced it
};

// One file held by a record: its name in the folder, its size and a hash of its bytes, so a
// truncated or altered copy is noticed.
struct Held_File {
  std::string Name;
  std::uint64_t Size = 0;
  std::string Hash;
};

struct Record_Manifest {
  Record_Kind Kind = Record_Kind::Update;
  // Local date and time, "2026-12-12 14:03:12".
  std::string Local_Time;
  // As typed in the update window's four fields, joined with dots.
  std::string Device_Address;
  // The update window's option: 0 Firmware + Configuration, 1 Firmware, 2 Configuration.
  int Update_Option = 0;
  bool Read_Back = true;
  std::string Configurator_Version;
  // How the updater ended, in words ("exit status 0", ...); empty when not known.
  std::string Updater_Ending;
  std::vector<Held_File> Files;

  const Held_File *File(std::string_view name) const;
  // True when the update wrote the configuration images to the device.
  bool Sent_Configuration() const;
  // The updater ended with status 0, or how it ended is not known (a record of a version that
  // did not keep it). A status other than 0, a signal or an updater still running at the limit
  // leave the device's configuration unknown.
  bool Updater_Ended_Well() const;
  // What the device is taken to hold: a configuration sent by an updater that ended well.
  bool Configuration_On_Device() const { return Sent_Configuration() && Updater_Ended_Well(); }
};

// The hash kept for a file's bytes: 64-bit FNV-1a, 16 hex digits.
std::string Bytes_Hash(std::string_view bytes);

std::string Manifest_Document(const Record_Manifest &manifest);

// Reads a manifest; nothing and the reason in `problem` when it is not well-formed, is not a
// manifest of this program, or names a file that is not one a record may hold.
std::optional<Record_Manifest> Parse_Manifest(std::string_view bytes, std::string &problem);

// The names of the files a record may hold: the three image files and the three project files.
bool Is_Record_File_Name(std::string_view name);
