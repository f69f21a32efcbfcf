/*
 * Decides, per platform, whether a folder entry is hidden and whether a file may be offered as a
 * language file. The POSIX branch reads only the name and the owner-write bit; the Windows branch
 * reads the attribute bits once per call.
 */
#include "common/FileAttributes.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

#ifndef _WIN32

bool Is_Hidden_Entry(const fs::directory_entry &entry) {
  return entry.path().filename().native().starts_with('.');
}

bool Is_Offered_Language_File(const fs::directory_entry &entry) {
  std::error_code ec;
  const fs::file_status status = entry.status(ec);
  // A status that cannot be read, a folder, a dangling link or any other non-regular type is left
  // out.
  if (ec || status.type() != fs::file_type::regular)
    return false;
  return (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

#else

namespace {
// Any attribute outside this set, directory or read-only among them, makes the file refused.
constexpr DWORD Offered_Attributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL |
    FILE_ATTRIBUTE_SPARSE_FILE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
} // namespace

bool Is_Hidden_Entry(const fs::directory_entry &entry) {
  const DWORD attributes = GetFileAttributesW(entry.path().c_str());
  // Attributes that cannot be read count as not hidden.
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

bool Is_Offered_Language_File(const fs::directory_entry &entry) {
  const DWORD attributes = GetFileAttributesW(entry.path().c_str());
  // Attributes that cannot be read refuse the file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & ~Offered_Attributes) == 0;
}

#endif
