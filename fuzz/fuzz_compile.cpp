// The whole compile: the input is ParGen.xml, DALI_Access.xml and DALI2_Access.xml separated by
// lines "@@" (fewer parts: the later files are missing). The compiler reads the files or stops at
// an unusable one, giving the same verdict as the windows' readers; the images have their sizes,
// right checksums and right constants, every rule descriptor packs back to itself, and
// bank_ESP32_2.bin is bank.bin without its parameter block.
#include <optional>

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
  // The parts, as the files hold them; nothing for a missing file.
  std::optional<std::string_view> parts[3];
  std::string_view rest = Bytes(data, size);
  for (auto &part : parts) {
    if (rest.data() == nullptr)
      break;
    const size_t end = rest.find(Separator);
    part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + Separator.size());
  }
  // The compiler reads the files itself; in the scratch folder, in memory, without a sync.
  const std::filesystem::path *paths[3] = {&files.File_ParGen, &files.File_DALI_Access,
                                           &files.File_DALI2_Access};
  for (size_t n = 0; n < 3; ++n) {
    if (parts[n])
      Put_File(*paths[n], *parts[n]);
    else
      Remove_File(*paths[n]);
  }

  Image_Records image;
  const Compile_Result result = Read_Project_Image(files, image);
  // One verdict for one file: the compiler stops exactly when a window's reader has a problem.
  // The windows' readers take the same bytes; a missing file is no problem to them.
  // Made once: a table of 256 rows costs more to make than to load, and loading resets it.
  static Function_Table functions;
  static Rule_Table rules;
  const bool window_problem =
      (parts[0] && Parse_ParGen(files.File_ParGen, *parts[0]).problem) ||
      (parts[1] && Parse_DALI_Access(files.File_DALI_Access, *parts[1]).problem) ||
      (parts[2] && Parse_DALI2_Access(files.File_DALI2_Access, *parts[2], functions, rules));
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
