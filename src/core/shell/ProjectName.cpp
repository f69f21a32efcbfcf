#include "shell/ProjectName.h"

#include <algorithm>

#include "shell/WorkspaceFolders.h"

namespace {

// Characters that a Windows folder name cannot hold, besides the separators.
constexpr std::string_view Reserved_Characters = "<>:\"|?*";

bool Is_Control(char c) {
  return static_cast<unsigned char>(c) < 0x20;
}

} // namespace

bool Is_Valid_New_Project_Name(std::string_view name) {
  if (!Is_Single_Folder_Name(name))
    return false;
  // A leading dot hides the folder from the Open list; Windows drops a trailing dot or blank.
  if (name.front() == '.' || name.front() == ' ' || name.back() == ' ' || name.back() == '.')
    return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return Is_Control(c) || Reserved_Characters.find(c) != std::string_view::npos;
  });
}
