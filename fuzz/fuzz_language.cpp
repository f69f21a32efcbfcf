// Language files: whatever the file holds, the table keeps its 2800 entries and every text is
// valid UTF-8.
#include "FuzzSupport.h"
#include "localisation/Language.h"
#include "localisation/LanguageFile.h"
#include "localisation/MessageTable.h"
#include "localisation/TextDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto file = Scratch_Dir() / "Fuzz.lng";
  Put_File(file, Bytes(data, size));
  MessageTable table = English_Messages();
  FUZZ_CHECK(Parse_Language_File(table, file).Read());
  FUZZ_CHECK(table.Size() == MessageTable::Message_Count);
  for (int index = 0; index < table.Size(); ++index)
    FUZZ_CHECK(Is_Valid_Utf8(table.Text(index)));
  return 0;
}
