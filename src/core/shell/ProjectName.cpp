#include "shell/ProjectName.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "shell/WorkspaceFolders.h"

namespace {

// Characters that a Windows folder name cannot hold, besides the separators.
constexpr std::string_view Reserved_Characters = "<>:\"|?*";

bool Is_Control(char c) {
  return static_cast<unsigned char>(c) < 0x20;
}

// CON, PRN, AUX, NUL, COM1..COM9 and LPT1..LPT9 name devices on Windows, in any letter case and
// with any extension ("con.txt"): a folder of that name cannot be made there.
bool Is_Windows_Device_Name(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ')
    stem.pop_back();
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
    return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

} // namespace

bool Is_Valid_New_Project_Name(std::string_view name) {
  if (!Is_Single_Folder_Name(name))
    return false;
  // A leading dot hides the folder from the Open list; Windows drops a trailing dot or blank.
  if (name.front() == '.' || name.front() == ' ' || name.back() == ' ' || name.back() == '.')
    return false;
  // Projects travel to the users' Windows machines: a name Windows cannot hold is refused here too.
  if (Is_Windows_Device_Name(name))
    return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return Is_Control(c) || Reserved_Characters.find(c) != std::string_view::npos;
  });
}
