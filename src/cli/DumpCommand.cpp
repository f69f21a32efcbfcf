/*
 * Prints a readable dump of an image file. Run_Dump reads the one named file under the image input
 * limits and hands its bytes to Dump_Image, which tells the kind of image from its size alone and
 * prints the tables that kind holds. Each helper walks one fixed-size table and skips entries that
 * are all zero. The parameter block is the only part with a checksum, and that result becomes the
 * exit status.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "Commands.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "image/ImageDecode.h"
#include "image/ImageSerialise.h"
#include "image/ImageText.h"

namespace L = Image_Layout;
namespace P = Image_Layout::Param;

namespace {

// Used rules: the first `count` entries when the count is known, and any entry that is not zero.
void Dump_Rules(const uint8_t *table, std::optional<uint32_t> count, std::ostream &out) {
  out << "Rules";
  if (count)
    out << " (rule count " << *count << ")";
  out << ":\n";
  for (size_t k = 0; k < L::Rule_Count; ++k) {
    const uint8_t *entry = table + k * L::Rule_Size;
    // An entry prints when it lies within the stated count or has any non-zero byte. With count 3,
    // entries 0 to 2 always print and entry 7 prints only if it is not all zero. With no count, as
    // for ESP32_2, only non-zero entries print.
    if (!(count && k < *count) && Is_Zero(entry, L::Rule_Size))
      continue;
    out << "  rule " << k << ": " << Entry_Text(Rule_Fields(Decode_Rule(entry))) << '\n';
  }
}

void Dump_Functions(const uint8_t *table, std::ostream &out) {
  out << "Functions:\n";
  for (size_t n = 0; n < L::Function_Count; ++n) {
    const uint8_t *entry = table + n * L::Function_Size;
    if (Is_Zero(entry, L::Function_Size))
      continue;
    out << "  function " << n << ": " << Entry_Text(Function_Fields(Decode_Function(entry)))
        << (n == 0 ? "  (entry 0 should be zero)" : "") << '\n';
  }
}

// Prints the fields and returns whether the checksum is right.
bool Dump_Parameters(const uint8_t *bytes, const char *form, std::ostream &out) {
  const Parameter_Record block = Decode_Parameters(bytes);
  out << "Parameters (" << form << " form):\n";
  for (const Image_Field &field : Parameter_Fields(block))
    out << "  " << field.Name << ": " << field.Value << field.Unit << '\n';
  out << "  constants and reserved bytes: " << Fixed_Bytes_Text(block) << '\n'
      << "  checksum: " << Checksum_Text(block) << '\n';
  // The fields print whatever the checksum is; only the return value tells the caller that it is
  // wrong.
  return Checksum_Right(block);
}

void Dump_Devices(const uint8_t *block, std::ostream &out) {
  out << "Devices:\n";
  for (size_t n = 0; n < L::Device_Word_Count; ++n) {
    const uint16_t word = Decode_Device_Word(block, n);
    // Zero words are skipped, so the device numbers in the output have gaps wherever the word is
    // zero.
    if (word == 0)
      continue;
    out << "  device " << n << ": " << Device_Word_Text(word) << '\n';
  }
}

} // namespace

int Run_Dump(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  const CliCommand &command = Command_Named("dump");
  if (args.size() != 1)
    return Usage_Error(command, args.empty() ? "missing IMAGE_FILE" : "too many arguments", err);
  // The size is checked before a byte is read, so a FIFO, a device or a huge file costs nothing.
  const Input_File read = Read_Input_File(Path_From_Utf8(args[0]), Image_Input);
  // A read failure prints its reason on the error output under the command's name, and nothing
  // goes to out.
  if (!read.Read()) {
    err << "cf20431-cli dump: " << Input_Problem(Path_From_Utf8(args[0]), read) << '\n';
    return Exit_Failure;
  }
  return Dump_Image(read.Bytes, out);
}

int Dump_Image(const std::string &file, std::ostream &out) {
  const auto kind = Recognise_Image(file.size());
  if (!kind) // the reader took only the three sizes
    return Exit_Failure;
  const auto *bytes = reinterpret_cast<const uint8_t *>(file.data());
  bool checksum_right = true;
  switch (*kind) {
  case Image_File_Kind::Bank: {
    out << "bank.bin (" << file.size() << " bytes)\n";
    const Parameter_Record block = Decode_Parameters(bytes + L::Bank_Parameter_Offset);
    // The rule count read from the parameter block is capped at L::Rule_Count, so a corrupt count
    // such as 0xFFFFFFFF still prints each table entry at most once.
    Dump_Rules(bytes, std::min<uint32_t>(block.U32(P::Rule_Count), L::Rule_Count), out);
    // In the bank layout the rules start at byte 0, the functions follow the rule table, the
    // parameters sit at Bank_Parameter_Offset and the device words follow the parameter block.
    Dump_Functions(bytes + L::Rule_Table_Size, out);
    checksum_right = Dump_Parameters(bytes + L::Bank_Parameter_Offset, "standard", out);
    Dump_Devices(bytes + L::Bank_Parameter_Offset + L::Parameter_Size, out);
    break;
  }
  case Image_File_Kind::Esp32_1:
    out << "bank_ESP32_1.bin (" << file.size() << " bytes)\n";
    checksum_right = Dump_Parameters(bytes, "ESP32", out);
    break;
  case Image_File_Kind::Esp32_2:
    out << "bank_ESP32_2.bin (" << file.size() << " bytes, no checksum)\n";
    // ESP32_2 has no parameter block, so there is no rule count and checksum_right stays true; for
    // this kind the function always returns Exit_Ok.
    Dump_Rules(bytes, std::nullopt, out);
    Dump_Functions(bytes + L::Rule_Table_Size, out);
    Dump_Devices(bytes + L::Rule_Table_Size + L::Function_Table_Size, out);
    break;
  }
  return checksum_right ? Exit_Ok : Exit_Failure;
}
