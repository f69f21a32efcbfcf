#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image/ImageRecords.h"

// The wording in which an image is shown to people: names of codes, targets, addresses, and
// the fields of each entry. The dump prints it and the diff compares it, so both always say
// the same thing about the same bytes.

// "0x" and `digits` upper-case hex digits at least.
std::string Hex_Text(uint32_t value, int digits);
// "name (code)" when the code has a name, the bare code otherwise.
std::string Named_Code(const char *name, uint32_t code);
// Nine significant digits, enough to read back as the same float.
std::string Float_Text(float value);
// "DALI Channel 5 (5)", "DALI Group 3 (66)", "DALI Broadcast (80)", or the bare code.
std::string Target_Text(uint8_t target);
bool Is_Zero(const uint8_t *bytes, size_t size);

// One field of an entry or of the parameter block: its name, its value and the unit written
// after the value (" ms" or nothing). Parameter fields also say which bytes they cover.
struct Image_Field {
  const char *Name;
  std::string Value;
  const char *Unit = "";
  size_t Offset = 0;
  size_t Width = 0;
};

// The fields of a rule entry; the first (object: Device or Sensor) is shown without its name.
std::vector<Image_Field> Rule_Fields(const Rule_Record &rule);
// The fields of a function entry; the first (the operation) is shown without its name.
std::vector<Image_Field> Function_Fields(const Function_Record &function);
// "Sensor, type Push Button (1), channel 5, ..., time send 100 ms, ...": the first field's
// value, then ", name value unit" for each further field.
std::string Entry_Text(const std::vector<Image_Field> &fields);

// Every field of the parameter block that a project or the layout sets, in the order shown,
// except the checksum.
std::vector<Image_Field> Parameter_Fields(const Parameter_Record &block);
// "as expected", or "differ, first at offset N".
std::string Fixed_Bytes_Text(const Parameter_Record &block);
// "N (0x........), right", or "..., WRONG, the bytes sum to M".
std::string Checksum_Text(const Parameter_Record &block);
bool Checksum_Right(const Parameter_Record &block);

// The named flag bits of a device word, in the order shown.
struct Device_Flag_Name {
  uint16_t Mask;
  const char *Name;
};
extern const std::array<Device_Flag_Name, 5> Device_Flag_Names;
// "0x8010 selected, recall old value level" ("not selected" when the Selected bit is clear).
std::string Device_Word_Text(uint16_t word);
