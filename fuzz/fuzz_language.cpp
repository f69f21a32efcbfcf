// Language files: whatever the file holds, the table keeps its 2800 entries and every text is
// valid UTF-8. The bytes are overlaid in memory on a table of empty texts, so only what the file
// set is there to check; a sample goes through the file onto the English table.
#include "FuzzSupport.h"
#include "localisation/Language.h"
#include "localisation/LanguageFile.h"
#include "localisation/MessageTable.h"
#include "localisation/TextDecoding.h"

namespace {

void Check_Table(const MessageTable &table) {
  FUZZ_CHECK(table.Size() == MessageTable::Message_Count);
  for (int index = 0; index < table.Size(); ++index)
    FUZZ_CHECK(Is_Valid_Utf8(table.Text(index)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input = Bytes(data, size);
  // One table for every input, emptied again after each: a fresh table of 2800 texts per input
  // costs the sanitizer more than the parse.
  static MessageTable table = [] {
    MessageTable empty;
    for (int index = 0; index < MessageTable::Message_Count; ++index)
      empty.Append({});
    return empty;
  }();
  Parse_Language_Text(table, input);
  Check_Table(table);
  for (int index = 0; index < table.Size(); ++index)
    if (!table.Text(index).empty())
      table.Set(index, {});
  if (!On_Disk_Sample(input))
    return 0;
  const auto file = Scratch_Dir() / "Fuzz.lng";
  Put_File(file, input);
  MessageTable english = English_Messages();
  FUZZ_CHECK(Parse_Language_File(english, file).Read());
  Check_Table(english);
  return 0;
}
