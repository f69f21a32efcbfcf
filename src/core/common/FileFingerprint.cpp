#include "common/FileFingerprint.h"

#include <string>
#include <system_error>

#include "common/Fnv1a.h"
#include "common/InputFile.h"
#include "common/MessageBoxes.h"
#include "common/PathText.h"
#include "localisation/AddedMessages.h"
#include "localisation/MessageTable.h"

namespace fs = std::filesystem;

File_Fingerprint Take_Fingerprint(const fs::path &file) {
  File_Fingerprint print;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec || status.type() == fs::file_type::not_found)
    return print;
  print.Exists = true;
  const Input_File input = Read_Input_File(file, Project_Input);
  if (input.Read()) {
    print.Size = input.Bytes.size();
    print.Hash = Fnv1a_64(input.Bytes);
  } else {
    print.Size = fs::is_regular_file(status) ? fs::file_size(file, ec) : 0;
  }
  return print;
}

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
