/*
 * Compares each loaded file's current fingerprint with the one taken at load, lists every changed
 * path quoted on its own line under the message text, and asks once; when nothing changed it asks
 * nothing.
 */
#include "shell/ChangedOnDisk.h"

#include <string>

#include "common/MessageBoxes.h"
#include "common/PathText.h"
#include "localisation/AddedMessages.h"
#include "localisation/MessageTable.h"

bool May_Write_Over(const std::vector<Loaded_File> &files, MessageBoxes &boxes,
                    const MessageTable &messages) {
  std::string changed;
  for (const Loaded_File &loaded : files)
    if (!Take_Fingerprint(loaded.File).Same_Content(loaded.Loaded))
      changed += "\n\"" + Utf8_Of(loaded.File) + "\"";
  if (changed.empty())
    return true;
  return boxes.Confirm(Added_Message::File_Changed_On_Disk,
                       messages.Text(Added_Message::File_Changed_On_Disk) + changed);
}
