// DALI_Access.xml: whatever the file holds, loading gives devices or a problem; the saved bytes
// of the devices load again without a problem and give the same bytes. A sample of the inputs
// also goes through the files: loading the file gives what the bytes gave, and saving over it
// writes those bytes and keeps an unusable file beside it.
#include "FuzzSupport.h"
#include "dali/DaliAccessFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input = Bytes(data, size);
  const auto file = Scratch_Dir() / "DALI_Access.xml";
  const auto kept = Scratch_Dir() / "DALI_Access.xml.unreadable";
  const DALI_Access_Load load = Parse_DALI_Access(file, input);
  if (load.problem)
    FUZZ_CHECK(load.devices == Device_Records{});
  const std::string saved = DALI_Access_Document(load.devices);
  const DALI_Access_Load again = Parse_DALI_Access(file, saved);
  FUZZ_CHECK(!again.problem);
  FUZZ_CHECK(DALI_Access_Document(again.devices) == saved);

  if (!On_Disk_Sample(input))
    return 0;
  Remove_File(kept);
  Put_File(file, input);
  const DALI_Access_Load from_file = Load_DALI_Access(file);
  FUZZ_CHECK(from_file.problem == load.problem && from_file.devices == load.devices);
  FUZZ_CHECK(!Save_DALI_Access(file, load.devices));
  FUZZ_CHECK(Bytes_Of(file) == saved);
  FUZZ_CHECK(Bytes_Of(kept) == (load.problem ? input : "(none)"));
  Remove_File(kept);
  return 0;
}
