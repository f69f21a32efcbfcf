/*
 * Reads compiled image bytes back into records. It tells which of the three image files some bytes
 * are from their size alone, and unpacks rule entries, function entries and device words from
 * little-endian bytes. It also copies the parameter block and checks that block's fixed bytes
 * against a freshly reset image. Project_Fields lists the byte ranges that the project or the
 * layout fills, and Fixed_Bytes_Right compares every byte outside those ranges.
 */
#include "image/ImageDecode.h"

#include <bit>
#include <cstring>

namespace L = Image_Layout;
namespace P = Image_Layout::Param;

namespace {

uint16_t U16(const uint8_t *at) {
  // Little-endian: the bytes 0x34, 0x12 give 0x1234.
  return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t U32(const uint8_t *at) {
  // Each byte is widened before it is shifted, so the top byte never shifts into a signed int: the
  // bytes 01 00 00 80 give 0x80000001.
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Offset and width of every field whose value comes from the project or the layout.
struct Field_Range {
  size_t Offset;
  size_t Width;
};
// An offset inside any of these ranges is skipped by the fixed-byte check; a field left off this
// list would be compared against its reset value.
constexpr Field_Range Project_Fields[] = {
    {P::Modbus_Slave_Address, 4},
    {P::Ip_Address, 4},
    {P::Subnet_Mask, 4},
    {P::Default_Gateway, 4},
    {P::Console_Port, 2},
    {P::Modbus_Options, 1},
    {P::Internal_Data_Length, 4},
    {P::Modbus_Baud_Rate, 4},
    {P::Modbus_Parity, 1},
    {P::Device_Block_Address, 4},
    {P::Rule_Count, 4},
    {P::Rule_Table_Address, 4},
    {P::Function_Table_Address, 4},
    {P::Version, P::Version_Size},
    {P::Web_Files_Address, 4},
    {P::Dali_Timeout, 4},
    {P::Dali_Options, 4},
    {P::Checksum, 4},
};

bool Is_Project_Field(size_t offset) {
  // A byte belongs to a field when any range covers it: Ip_Address + 3 does, and Ip_Address + 4
  // does only if another range covers it.
  for (const Field_Range &field : Project_Fields)
    if (offset >= field.Offset && offset < field.Offset + field.Width)
      return true;
  return false;
}

} // namespace

std::optional<Image_File_Kind> Recognise_Image(size_t size) {
  switch (size) {
  case L::Bank_Size:
    return Image_File_Kind::Bank;
  case L::Esp32_1_Size:
    return Image_File_Kind::Esp32_1;
  case L::Esp32_2_Size:
    return Image_File_Kind::Esp32_2;
  default:
    return std::nullopt;
  }
}

std::optional<std::string> Image_Size_Problem(std::uint64_t size) {
  // Comparing with SIZE_MAX first keeps the cast from truncating a 64-bit size where size_t is
  // narrower.
  if (size <= SIZE_MAX && Recognise_Image(static_cast<size_t>(size)))
    return std::nullopt;
  return "it is " + std::to_string(size) + " bytes, which is none of bank.bin (" +
         std::to_string(L::Bank_Size) + "), bank_ESP32_1.bin (" + std::to_string(L::Esp32_1_Size) +
         ") or bank_ESP32_2.bin (" + std::to_string(L::Esp32_2_Size) + ")";
}

Rule_Record Decode_Rule(const uint8_t *entry) {
  // Bits 0-7 hold the instance, 8-13 the channel, 14-17 the type, 18 the kind, 19-28 the event and
  // 29-31 the flags: 0x00040105 gives instance 5, channel 1, type 0 and kind 1.
  const uint32_t descriptor = U32(entry);
  Rule_Record rule;
  rule.Instance = static_cast<uint8_t>(descriptor & 0xFF);
  rule.Channel = static_cast<uint8_t>(descriptor >> 8 & 0x3F);
  rule.Type = static_cast<uint8_t>(descriptor >> 14 & 0x0F);
  rule.Kind = static_cast<uint8_t>(descriptor >> 18 & 0x01);
  rule.Event = static_cast<uint16_t>(descriptor >> 19 & 0x3FF);
  rule.Flags = static_cast<uint8_t>(descriptor >> 29 & 0x07);
  rule.Time_Send = U32(entry + 4);
  rule.Time_Out = U32(entry + 8);
  // Bytes 12-13 hold the position and byte 14 the command; byte 15 is not read, and the function
  // number comes from bytes 16-19.
  rule.Position = U16(entry + 12);
  rule.Command = entry[14];
  rule.Function = U32(entry + 16);
  return rule;
}

Function_Record Decode_Function(const uint8_t *entry) {
  Function_Record function;
  function.Next = entry[0];
  function.Function = entry[1];
  function.Condition = entry[2];
  // Bytes 4-7 are taken as the bits of a float; bytes 3 and 10 onward are not read.
  function.Value = std::bit_cast<float>(U32(entry + 4));
  function.Target = entry[8];
  function.Level = entry[9];
  return function;
}

Parameter_Record Decode_Parameters(const uint8_t *block) {
  Parameter_Record record;
  // Copies exactly the record's size, so the block must hold at least that many bytes.
  std::memcpy(record.Bytes.data(), block, record.Bytes.size());
  return record;
}

uint16_t Decode_Device_Word(const uint8_t *device_block, size_t n) {
  // Each word takes two bytes from Device_Words_Offset on, so n = 3 reads offset + 6 and + 7; the
  // caller keeps n inside the block.
  return U16(device_block + L::Device_Words_Offset + 2 * n);
}

bool Fixed_Bytes_Right(const Parameter_Record &block, size_t &first_wrong) {
  Image_Records reference;
  // The expected fixed bytes are whatever Reset_Image writes, rebuilt on each call.
  Reset_Image(reference);
  for (size_t offset = 0; offset < block.Bytes.size(); ++offset)
    if (!Is_Project_Field(offset) &&
        block.Bytes[offset] != reference.Parameter_Block.Bytes[offset]) {
      // first_wrong is set only on a mismatch and is left as it was when the check passes.
      first_wrong = offset;
      return false;
    }
  return true;
}
