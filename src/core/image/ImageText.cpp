/*
 * Turns image records into the wording shown to people: small helpers format numbers, codes,
 * targets and addresses, and Rule_Fields, Function_Fields and Parameter_Fields split an entry or
 * the parameter block into named fields. Entry_Text joins entry fields into one line. When a
 * code-name lookup gives null, Named_Code shows the bare number. The parameter checks compare the
 * stored checksum with Parameter_Checksum and test the fixed bytes with Fixed_Bytes_Right.
 */
#include "image/ImageText.h"

#include <cstdio>

#include "image/ImageDecode.h"
#include "image/ImageSerialise.h"
#include "image/TextCodes.h"

namespace P = Image_Layout::Param;
namespace F = Image_Layout::Device_Flag;

std::string Hex_Text(uint32_t value, int digits) {
  char text[16];
  // The * takes the zero-padded width from digits, and a wider value keeps all its digits:
  // Hex_Text(0x1A, 5) gives "0x0001A", while Hex_Text(0x12345, 2) gives "0x12345".
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

std::string Named_Code(const char *name, uint32_t code) {
  return name ? std::string(name) + " (" + std::to_string(code) + ")" : std::to_string(code);
}

std::string Float_Text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Target_Text(uint8_t target) {
  std::string name;
  // Codes 64 to 79 are groups numbered from 1, so 66 becomes "DALI Group 3 (66)"; codes 81 and
  // above return early, without the "(code)" suffix.
  if (target < 64)
    name = "DALI Channel " + std::to_string(target);
  else if (target < 80)
    name = "DALI Group " + std::to_string(target - 63);
  else if (target == 80)
    name = "DALI Broadcast";
  else
    return std::to_string(target);
  return name + " (" + std::to_string(target) + ")";
}

bool Is_Zero(const uint8_t *bytes, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] != 0)
      return false;
  return true;
}

std::vector<Image_Field> Rule_Fields(const Rule_Record &rule) {
  // Only Kind 1 is a sensor; any other Kind, 0 included, shows as Device, and the type code is
  // named from the list that matches the object.
  const bool sensor = rule.Kind == 1;
  return {
      {"object", sensor ? "Sensor" : "Device"},
      {"type",
       Named_Code(sensor ? Input_Type_Name(rule.Type) : Device_Type_Name(rule.Type), rule.Type)},
      {"channel", std::to_string(rule.Channel)},
      {"instance", std::to_string(rule.Instance)},
      {"event", Named_Code(Event_Name(rule.Event), rule.Event)},
      {"flags", Hex_Text(rule.Flags, 1) + (rule.Flags & 1 ? " (two-byte value)" : "")},
      {"time send", std::to_string(rule.Time_Send), " ms"},
      {"time-out", std::to_string(rule.Time_Out), " ms"},
      {"position", std::to_string(rule.Position)},
      {"command", std::to_string(rule.Command)},
      {"function", std::to_string(rule.Function)},
  };
}

std::vector<Image_Field> Function_Fields(const Function_Record &function) {
  return {
      {"operation", Named_Code(Function_Name(function.Function), function.Function)},
      {"condition", Named_Code(Condition_Name(function.Condition), function.Condition)},
      {"value", Float_Text(function.Value)},
      {"target", Target_Text(function.Target)},
      {"level", std::to_string(function.Level)},
      {"next", std::to_string(function.Next)},
  };
}

std::string Entry_Text(const std::vector<Image_Field> &fields) {
  std::string text;
  // The first field's name is never written, only its value and unit, and an empty vector gives an
  // empty string; fields {object, Device} and {channel, 5} give "Device, channel 5".
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      text += ", ";
      text += fields[i].Name;
      text += ' ';
    }
    text += fields[i].Value;
    text += fields[i].Unit;
  }
  return text;
}

namespace {

std::string Address_Text(const Parameter_Record &block, size_t offset) {
  std::string text = std::to_string(block.Bytes[offset]);
  for (size_t i = 1; i < 4; ++i) {
    text += '.';
    text += std::to_string(block.Bytes[offset + i]);
  }
  return text;
}

std::string Version_Text(const Parameter_Record &block) {
  std::string text;
  // Stops at the first zero byte or after Version_Size bytes, so a version filling the whole field
  // is shown whole; the quotes keep an empty version visible as two quotes.
  for (size_t i = 0; i < P::Version_Size && block.Bytes[P::Version + i] != 0; ++i)
    text += static_cast<char>(block.Bytes[P::Version + i]);
  return "\"" + text + "\"";
}

const char *Yes_No(bool yes) {
  return yes ? "yes" : "no";
}

} // namespace

std::vector<Image_Field> Parameter_Fields(const Parameter_Record &block) {
  // Modbus options is a single byte and DALI options a 32-bit word; each flag is masked out of its
  // word and shown as yes or no.
  const uint32_t options = block.Bytes[P::Modbus_Options];
  const uint32_t dali = block.U32(P::Dali_Options);
  const auto u32 = [&](size_t offset) { return std::to_string(block.U32(offset)); };
  const auto address = [&](size_t offset) { return Hex_Text(block.U32(offset), 5); };
  // Offset and Width name the bytes each field covers and match how the field is read: 4 for U32
  // values, 2 for the port, 1 for single bytes.
  return {
      {"Modbus slave address", u32(P::Modbus_Slave_Address), "", P::Modbus_Slave_Address, 4},
      {"IP address", Address_Text(block, P::Ip_Address), "", P::Ip_Address, 4},
      {"subnet mask", Address_Text(block, P::Subnet_Mask), "", P::Subnet_Mask, 4},
      {"default gateway", Address_Text(block, P::Default_Gateway), "", P::Default_Gateway, 4},
      {"DALI console port", std::to_string(block.U16(P::Console_Port)), "", P::Console_Port, 2},
      {"Modbus options",
       Hex_Text(options, 2) + " (map DALI devices: " + Yes_No(options & P::Map_Dali_Devices) + ")",
       "", P::Modbus_Options, 1},
      {"internal data length", u32(P::Internal_Data_Length), "", P::Internal_Data_Length, 4},
      {"Modbus baud rate", u32(P::Modbus_Baud_Rate), "", P::Modbus_Baud_Rate, 4},
      {"Modbus parity", std::to_string(block.Bytes[P::Modbus_Parity]), "", P::Modbus_Parity, 1},
      {"rule count", u32(P::Rule_Count), "", P::Rule_Count, 4},
      {"version", Version_Text(block), "", P::Version, P::Version_Size},
      {"DALI time-out", u32(P::Dali_Timeout), " ms", P::Dali_Timeout, 4},
      {"DALI options",
       Hex_Text(dali, 8) + " (scan disabled: " + Yes_No(dali & P::Dali_Scan_Disabled) +
           ", DALI-2 enabled: " + Yes_No(dali & P::Dali_2_Enabled) + ")",
       "", P::Dali_Options, 4},
      {"device block address", address(P::Device_Block_Address), "", P::Device_Block_Address, 4},
      {"rule table address", address(P::Rule_Table_Address), "", P::Rule_Table_Address, 4},
      {"function table address", address(P::Function_Table_Address), "", P::Function_Table_Address,
       4},
      {"web files address", address(P::Web_Files_Address), "", P::Web_Files_Address, 4},
  };
}

std::string Fixed_Bytes_Text(const Parameter_Record &block) {
  // first_wrong matters only when Fixed_Bytes_Right returns false.
  size_t first_wrong = 0;
  if (Fixed_Bytes_Right(block, first_wrong))
    return "as expected";
  return "differ, first at offset " + std::to_string(first_wrong);
}

bool Checksum_Right(const Parameter_Record &block) {
  return block.U32(P::Checksum) == Parameter_Checksum(block);
}

std::string Checksum_Text(const Parameter_Record &block) {
  const uint32_t stored = block.U32(P::Checksum);
  // The stored value appears in decimal and as eight hex digits, so 4660 gives "4660 (0x00001234),
  // "; the recomputed sum is added only when it differs.
  std::string text = std::to_string(stored) + " (" + Hex_Text(stored, 8) + "), ";
  if (Checksum_Right(block))
    return text + "right";
  return text + "WRONG, the bytes sum to " + std::to_string(Parameter_Checksum(block));
}

const std::array<Device_Flag_Name, 5> Device_Flag_Names = {{
    {F::Selected, "selected"},
    {F::Start_Break, "Start Break"},
    {F::Min_Max_Value, "min-max value"},
    {F::Recall_Min_Max, "recall min-max level"},
    {F::Recall_Old_Value, "recall old value level"},
}};

std::string Device_Word_Text(uint16_t word) {
  // Selected always appears, as "selected" or "not selected", so the loop skips its mask; other
  // set flags follow in table order, and 0x0000 gives "0x0000 not selected".
  std::string text = Hex_Text(word, 4) + (word & F::Selected ? " selected" : " not selected");
  for (const Device_Flag_Name &flag : Device_Flag_Names)
    if (flag.Mask != F::Selected && (word & flag.Mask)) {
      text += ", ";
      text += flag.Name;
    }
  return text;
}
