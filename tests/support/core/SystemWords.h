#pragma once
#include <string>

// The system's own words for the failures the tests provoke, as the program passes them on:
// strerror's on POSIX systems, the system message table's on Windows.
namespace System_Words {
// A name whose folder does not exist.
std::string Missing_Folder();
// A program or file that does not exist.
std::string Missing_File();
// A file the user may not write.
std::string Denied();
// A folder where a file is to be written.
std::string Folder_In_The_Way();
// A file where a folder is expected on the way to a name.
std::string File_In_The_Way();
} // namespace System_Words
