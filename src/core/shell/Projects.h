#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct Workspace;

// Message indices of the New Configuration checks.
constexpr int Message_Folder_Not_Created = 105;
constexpr int Message_Folder_Exists = 106;
constexpr int Message_Name_Empty = 107;

// Creates the project folder `name` under PROJECTS with its bin folder and makes it the active
// project. Returns 0, or the message index of the first failing check: 107 empty name, 106 folder
// exists, 105 folder cannot be created. A name that Is_Valid_New_Project_Name refuses (a path,
// a hidden or blank-edged name, characters other systems cannot hold) gives 105 and creates
// nothing.
int Create_Project(Workspace &workspace, const std::string &name);

// Makes `name` the active project, or closes the project when `name` is empty.
void Open_Project_Named(Workspace &workspace, const std::string &name);

// The project folders under `projects_dir`: folders only, hidden ones (Is_Hidden_Entry) left out,
// sorted by name ignoring letter case. A folder that cannot be read gives no entries.
std::vector<std::string> List_Projects(const std::filesystem::path &projects_dir);

// Index of the entry equal to `snc`; when none is, of the first entry equal to it ignoring letter
// case; -1 when neither is found.
int Search_Open_Conf(const std::vector<std::string> &SL, const std::string &snc);
