#include "localisation/Language.h"

#include "localisation/DefaultMessages.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageList.h"
#include "localisation/MessageTable.h"

void Build_Default_Messages(MessageTable &table) {
  table.Clear();
  auto next = Default_Message_Texts().begin();
  const auto end = Default_Message_Texts().end();
  for (int index = 0; index < MessageTable::Message_Count; ++index) {
    if (next != end && next->index == index)
      table.Append((next++)->text);
    else
      table.Append(" ");
  }
}

namespace {

// Cuts every text longer than a window can show, at a character boundary, with an ellipsis:
// laying out one text of megabytes on a label costs seconds and hundreds of megabytes.
void Bound_Shown_Texts(MessageTable &table) {
  for (int index = 0; index < table.Size(); ++index) {
    const std::string &text = table.Text(index);
    if (text.size() <= Max_Shown_Text_Bytes)
      continue;
    size_t cut = Max_Shown_Text_Bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
      --cut;
    table.Set(index, text.substr(0, cut) + "\xE2\x80\xA6");
  }
}

} // namespace

const MessageTable &English_Messages() {
  static const MessageTable table = [] {
    MessageTable built;
    Build_Default_Messages(built);
    return built;
  }();
  return table;
}

void Load_Language_Table(MessageTable &table, const std::filesystem::path &language_dir,
                         std::string &language_name) {
  Build_Default_Messages(table);
  // A file that cannot be read (a folder, a FIFO, a huge file ...) counts as missing.
  if (!Parse_Language_File(table, Language_File(language_dir, language_name)).Read()) {
    language_name = "English";
    Parse_Language_File(table, Language_File(language_dir, "English"));
  }
  Bound_Shown_Texts(table);
}
