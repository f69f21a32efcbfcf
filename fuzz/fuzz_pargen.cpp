// ParGen.xml: whatever the file holds, loading gives values or a problem; the checks of the Set
// Communication window run on the values; saving them then loading again gives the same values.
#include "FuzzSupport.h"
#include "parameters/ParGenFile.h"
#include "parameters/ParameterChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto file = Scratch_Dir() / "ParGen.xml";
  Remove_File(Scratch_Dir() / "ParGen.xml.unreadable");
  Put_File(file, Bytes(data, size));
  const ParGenLoad load = Load_ParGen(file);
  if (load.problem)
    FUZZ_CHECK(load.values == ParameterSet{});
  (void)All_Parameter_Problems(load.values);
  FUZZ_CHECK(!Save_ParGen(file, load.values));
  const ParGenLoad again = Load_ParGen(file);
  FUZZ_CHECK(!again.problem);
  FUZZ_CHECK(again.values == load.values);
  FUZZ_CHECK(ParGen_Document(again.values) == ParGen_Document(load.values));
  return 0;
}
