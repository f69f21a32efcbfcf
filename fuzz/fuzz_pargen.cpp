// ParGen.xml: whatever the file holds, loading gives values or a problem; the checks of the Set
// Communication window run on the values; the saved bytes of the values load again without a
// problem and give the same values. A sample of the inputs also goes through the files: loading
// the file gives what the bytes gave, and saving over it writes those bytes and keeps an
// unusable file beside it.
#include "FuzzSupport.h"
#include "parameters/ParGenFile.h"
#include "parameters/ParameterChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input = Bytes(data, size);
  const auto file = Scratch_Dir() / "ParGen.xml";
  const auto kept = Scratch_Dir() / "ParGen.xml.unreadable";
  const ParGenLoad load = Parse_ParGen(file, input);
  if (load.problem)
    FUZZ_CHECK(load.values == ParameterSet{});
  (void)All_Parameter_Problems(load.values);
  const std::string saved = ParGen_Document(load.values);
  const ParGenLoad again = Parse_ParGen(file, saved);
  FUZZ_CHECK(!again.problem);
  FUZZ_CHECK(again.values == load.values);
  FUZZ_CHECK(ParGen_Document(again.values) == saved);

  if (!On_Disk_Sample(input))
    return 0;
  Remove_File(kept);
  Put_File(file, input);
  const ParGenLoad from_file = Load_ParGen(file);
  FUZZ_CHECK(from_file.problem == load.problem && from_file.values == load.values);
  FUZZ_CHECK(!Save_ParGen(file, load.values));
  FUZZ_CHECK(Bytes_Of(file) == saved);
  FUZZ_CHECK(Bytes_Of(kept) == (load.problem ? input : "(none)"));
  Remove_File(kept);
  return 0;
}
