#pragma once
#include <string_view>

// True when `name` may become a new project folder: one folder directly under PROJECTS that the
// Open list shows, that looks like no other project and that can be copied to any desktop file
// system. Refused: empty, "/" or "\", a leading ".", a blank at either end (blank-only names
// included), a trailing ".", control characters and any of < > : " | ? *.
bool Is_Valid_New_Project_Name(std::string_view name);
