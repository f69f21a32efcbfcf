/*
 * Returns the system's own message text for a few error codes, so tests can compare against the
 * words the program passes on. Windows codes go through std::system_category, POSIX errno values
 * through std::generic_category.
 */
#include "support/core/SystemWords.h"

#include <cerrno>
#include <system_error>
#ifdef _WIN32
#include <windows.h>
#endif

namespace System_Words {

namespace {
#ifdef _WIN32
std::string Words(DWORD error) {
  return std::system_category().message(static_cast<int>(error));
}
#else
std::string Words(int error) {
  return std::generic_category().message(error);
}
#endif
} // namespace

#ifdef _WIN32
std::string Missing_Folder() {
  return Words(ERROR_PATH_NOT_FOUND);
}
std::string Missing_File() {
  return Words(ERROR_FILE_NOT_FOUND);
}
std::string Denied() {
  return Words(ERROR_ACCESS_DENIED);
}
// On Windows a folder in the way shares ERROR_ACCESS_DENIED with Denied, and a file in the way
// shares ERROR_PATH_NOT_FOUND with Missing_Folder.
std::string Folder_In_The_Way() {
  return Words(ERROR_ACCESS_DENIED);
}
std::string File_In_The_Way() {
  return Words(ERROR_PATH_NOT_FOUND);
}
#else
std::string Missing_Folder() {
  return Words(ENOENT);
}
std::string Missing_File() {
  return Words(ENOENT);
}
std::string Denied() {
  return Words(EACCES);
}
std::string Folder_In_The_Way() {
  return Words(EISDIR);
}
std::string File_In_The_Way() {
  return Words(ENOTDIR);
}
#endif

} // namespace System_Words
