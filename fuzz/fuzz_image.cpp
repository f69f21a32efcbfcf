// Image files, as `cf20431-cli dump` reads them: the first byte of the input picks the size the
// rest is cut or padded to (bank.bin, bank_ESP32_1.bin, bank_ESP32_2.bin), or keeps it as it is
// so files of any size reach the reader. Dumping never fails but on a wrong checksum or size, and
// every rule descriptor decodes and packs back to itself.
#include <sstream>

#include "Commands.h"
#include "ImageChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  namespace L = Image_Layout;
  if (size == 0)
    return 0;
  std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
  const size_t sizes[] = {L::Bank_Size, L::Esp32_1_Size, L::Esp32_2_Size};
  if (data[0] % 4 < 3)
    bytes.resize(sizes[data[0] % 4]);
  // The bytes go straight to the dump; a sample goes through the file and the command, which
  // must give the same.
  std::ostringstream out, err;
  const int status = Dump_Image(bytes, out);
  if (On_Disk_Sample(bytes)) {
    const auto file = Scratch_Dir() / "image.bin";
    Put_File(file, bytes);
    std::ostringstream file_out;
    FUZZ_CHECK(Run_Dump({file.string()}, file_out, err) == status);
    FUZZ_CHECK(file_out.str() == out.str());
  }
  const auto kind = Recognise_Image(bytes.size());
  const auto *image = reinterpret_cast<const uint8_t *>(bytes.data());
  if (!kind) {
    FUZZ_CHECK(status == Exit_Failure && out.str().empty());
    return 0;
  }
  bool checksum_right = true;
  switch (*kind) {
  case Image_File_Kind::Bank:
    Check_Rule_Descriptors(image);
    checksum_right = Checksum_Right(image + L::Bank_Parameter_Offset);
    break;
  case Image_File_Kind::Esp32_1:
    checksum_right = Checksum_Right(image);
    break;
  case Image_File_Kind::Esp32_2:
    Check_Rule_Descriptors(image);
    break;
  }
  FUZZ_CHECK(status == (checksum_right ? Exit_Ok : Exit_Failure));
  FUZZ_CHECK(err.str().empty());
  return 0;
}
