#include "localisation/Language.h"

#include "localisation/DefaultMessages.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageList.h"
#include "shell/Workspace.h"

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

void Load_Language(Workspace &workspace) {
  Build_Default_Messages(workspace.Message_Table);
  // A file that cannot be read (a folder, a FIFO, a huge file ...) counts as missing.
  const auto file = Language_File(workspace.Language_Dir, workspace.Language_Name);
  if (Parse_Language_File(workspace.Message_Table, file).Read())
    return;
  workspace.Language_Name = "English";
  Parse_Language_File(workspace.Message_Table, Language_File(workspace.Language_Dir, "English"));
}
