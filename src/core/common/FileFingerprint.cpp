/*
 * Takes a fingerprint through the same reader windows load with, so the hash covers exactly the
 * bytes a load takes.
 */
#include "common/FileFingerprint.h"

#include <string>
#include <system_error>

#include "common/Fnv1a.h"
#include "common/InputFile.h"
#include "common/PathText.h"

namespace fs = std::filesystem;

File_Fingerprint Take_Fingerprint(const fs::path &file) {
  File_Fingerprint print;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A status error counts as no file at all.
  if (ec || status.type() == fs::file_type::not_found)
    return print;
  print.Exists = true;
  const Input_File input = Read_Input_File(file, Project_Input);
  if (input.Read()) {
    print.Size = input.Bytes.size();
    print.Hash = Fnv1a_64(input.Bytes);
  } else {
    // A refused file keeps Hash 0, but a regular one still records its size.
    print.Size = fs::is_regular_file(status) ? fs::file_size(file, ec) : 0;
  }
  return print;
}
