/*
 * Creates, opens, lists and finds project folders under the workspace's PROJECTS folder.
 * Create_Project and Open_Project_Named write the active project's name and folder into the
 * Workspace, then call Set_Files so the per-project file paths follow the new folder.
 * Create_Project checks the name before it touches the disk. List_Projects gives a sorted list of
 * names, and Search_Open_Conf looks a name up in it: an exact match first, then a match ignoring
 * letter case.
 */
#include "shell/Projects.h"

#include <algorithm>

#include "common/FileAttributes.h"
#include "common/PathText.h"
#include "common/ProjectLock.h"
#include "shell/ProjectName.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"

namespace fs = std::filesystem;

namespace {

// Folds only ASCII A..Z; the bytes of UTF-8 multi-byte characters pass unchanged, so "É" and "é"
// stay different.
char Fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Equal_Ignoring_Case(const std::string &a, const std::string &b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Fold(x) == Fold(y); });
}

bool Less_Ignoring_Case(const std::string &a, const std::string &b) {
  const bool less =
      std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Fold(x)) < static_cast<unsigned char>(Fold(y));
      });
  // Names equal ignoring case have the same length, and they fall back to plain byte order:
  // "Plant" sorts before "plant" because 'P' (0x50) is below 'p' (0x70), which keeps the strict
  // weak order that std::sort needs.
  if (less || !Equal_Ignoring_Case(a, b))
    return less;
  return a < b; // same letters: a stable order all the same
}

} // namespace

int Create_Project(Workspace &workspace, const std::string &name) {
  if (name.empty())
    return Message_Name_Empty;
  if (!Is_Valid_New_Project_Name(name))
    return Message_Folder_Not_Created;
  const fs::path folder = workspace.Projects_Dir / Path_From_Utf8(name);
  std::error_code ec;
  // An existing folder is reported as 106 before creation is tried, because create_directory alone
  // would give the same false for "exists" and "failed".
  if (fs::is_directory(folder, ec))
    return Message_Folder_Exists;
  // A file (not a folder) already holding the name makes create_directory fail, which gives 105.
  if (!fs::create_directory(folder, ec) || ec)
    return Message_Folder_Not_Created;
  // A failure to make bin is not checked: the project still becomes active.
  fs::create_directories(folder / "bin", ec);
  workspace.Project_Name = name;
  workspace.Project_Dir = folder;
  // Set_Files builds its paths from Project_Dir, so it must run after Project_Dir is set.
  Set_Files(workspace);
  return 0;
}

void Open_Project_Named(Workspace &workspace, const std::string &name) {
  workspace.Project_Name = name;
  if (name.empty())
    workspace.Project_Dir.clear();
  else
    workspace.Project_Dir = workspace.Projects_Dir / Path_From_Utf8(name);
  Set_Files(workspace);
  // A change a crash interrupted is finished before a window reads the project; one that cannot
  // be finished is told by the first write, which refuses with the reason.
  if (!workspace.Project_Dir.empty())
    Finish_Interrupted_Change_Of(workspace.Project_Dir);
}

std::vector<std::string> List_Projects(const fs::path &projects_dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // A read error ends the loop, and the names gathered so far are kept.
  for (fs::directory_iterator it(projects_dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_error;
    std::string name = Utf8_Of(it->path().filename());
    // An entry whose type cannot be read counts as not a directory, and so it is left out.
    if (!it->is_directory(type_error) || Is_Hidden_Entry(*it))
      continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), Less_Ignoring_Case);
  return names;
}

int Search_Open_Conf(const std::vector<std::string> &SL, const std::string &snc) {
  // Where "Plant" and "plant" are two folders, the letter case tells them apart.
  const auto exact = std::find(SL.begin(), SL.end(), snc);
  if (exact != SL.end())
    return static_cast<int>(exact - SL.begin());
  for (size_t i = 0; i < SL.size(); ++i)
    if (Equal_Ignoring_Case(SL[i], snc))
      return static_cast<int>(i);
  return -1;
}
