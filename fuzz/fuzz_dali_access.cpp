// DALI_Access.xml: whatever the file holds, loading gives devices or a problem; saving them then
// loading again gives the same devices.
#include "FuzzSupport.h"
#include "dali/DaliAccessFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto file = Scratch_Dir() / "DALI_Access.xml";
  Remove_File(Scratch_Dir() / "DALI_Access.xml.unreadable");
  Put_File(file, Bytes(data, size));
  const DALI_Access_Load load = Load_DALI_Access(file);
  if (load.problem)
    FUZZ_CHECK(load.devices == Device_Records{});
  FUZZ_CHECK(!Save_DALI_Access(file, load.devices));
  const DALI_Access_Load again = Load_DALI_Access(file);
  FUZZ_CHECK(!again.problem);
  FUZZ_CHECK(DALI_Access_Document(again.devices) == DALI_Access_Document(load.devices));
  return 0;
}
