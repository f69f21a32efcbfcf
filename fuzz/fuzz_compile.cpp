// The whole compile: the input is ParGen.xml, DALI_Access.xml and DALI2_Access.xml separated by
// lines "@@" (fewer parts: the later files are missing). The compiler reads the files or stops at
// an unusable one, giving the same verdict as the windows' readers; the images have their sizes,
// right checksums and right constants, every rule descriptor packs back to itself, and
// bank_ESP32_2.bin is bank.bin without its parameter block.
#include "ImageChecks.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "image/CompileProject.h"
#include "parameters/ParGenFile.h"

namespace {

constexpr std::string_view Separator = "\n@@\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  namespace L = Image_Layout;
  ProjectFiles files;
  files.File_ParGen = Scratch_Dir() / "ParGen.xml";
  files.File_DALI_Access = Scratch_Dir() / "DALI_Access.xml";
  files.File_DALI2_Access = Scratch_Dir() / "DALI2_Access.xml";
  std::string_view rest = Bytes(data, size);
  for (const auto &file : {files.File_ParGen, files.File_DALI_Access, files.File_DALI2_Access}) {
    if (rest.data() == nullptr) {
      Remove_File(file);
      continue;
    }
    const size_t end = rest.find(Separator);
    Put_File(file, rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + Separator.size());
  }

  Image_Records image;
  const Compile_Result result = Read_Project_Image(files, image);
  // One verdict for one file: the compiler stops exactly when a window's reader has a problem.
  Function_Table functions;
  Rule_Table rules;
  const bool window_problem = Load_ParGen(files.File_ParGen).problem ||
                              Load_DALI_Access(files.File_DALI_Access).problem ||
                              Load_DALI2_Access(files.File_DALI2_Access, functions, rules);
  FUZZ_CHECK(result.Ok() != window_problem);
  FUZZ_CHECK(result.Ok() || result.Status == Compile_Status::Unreadable_Project_File);
  if (!result.Ok())
    return 0;

  const Image_Buffers buffers = Build_Image_Buffers(image);
  FUZZ_CHECK(buffers.Bank.size() == L::Bank_Size);
  FUZZ_CHECK(buffers.Esp32_1.size() == L::Esp32_1_Size);
  FUZZ_CHECK(buffers.Esp32_2.size() == L::Esp32_2_Size);
  const auto *bank = reinterpret_cast<const uint8_t *>(buffers.Bank.data());
  const auto *esp32_1 = reinterpret_cast<const uint8_t *>(buffers.Esp32_1.data());
  Check_Rule_Descriptors(bank);
  FUZZ_CHECK(Checksum_Right(bank + L::Bank_Parameter_Offset));
  FUZZ_CHECK(Checksum_Right(esp32_1));
  size_t first_wrong = 0;
  FUZZ_CHECK(Fixed_Bytes_Right(Decode_Parameters(bank + L::Bank_Parameter_Offset), first_wrong));
  FUZZ_CHECK(Fixed_Bytes_Right(Decode_Parameters(esp32_1), first_wrong));
  std::string without = buffers.Bank;
  without.erase(L::Bank_Parameter_Offset, L::Parameter_Size);
  FUZZ_CHECK(without == buffers.Esp32_2);
  return 0;
}
