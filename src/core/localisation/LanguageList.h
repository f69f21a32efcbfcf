#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/InputFile.h"

// The language files offered by the Software Options window, six to a page.

inline constexpr int Languages_Per_Page = 6;

// The names of the language files in `language_dir` ("Italiano.lng"), sorted ignoring letter
// case, one per language. Names ending in ".lng" in any letter case ("Greek.LNG") count, the
// exact ".lng" first when a language has both. Only regular files (a link to one counts) whose
// owner may write them are offered: a read-only file, a folder, a FIFO or a device named *.lng is
// left out. Names starting with "." count too. A missing folder gives none.
std::vector<std::string> Create_Lang_List(const std::filesystem::path &language_dir);

// The file of `language` in `language_dir`: <language>.lng, or the same name with ".lng" in
// other letters ("Greek.LNG") when only that is there.
std::filesystem::path Language_File(const std::filesystem::path &language_dir,
                                    const std::string &language);

// The number of pages for `count` languages (at least 1 slot a page; no languages, no pages).
int Language_Page_Count(int count);

// How many slots page `page` (from 1) shows: up to six.
int Language_Slots_On_Page(int count, int page);

// A language file name without its ".lng".
std::string Language_Of_File(const std::string &file_name);

// Flags are small bitmaps (about 7 KiB); a file beyond 1 MiB is no flag.
inline constexpr Input_Kind Flag_Picture_Input{"flag picture", 1u << 20};

// The bytes of a language's flag, read through the one reader: <name>.bmp in the folder (".BMP"
// as well) when it can be read, else DefaultFlag.bmp, else none.
std::optional<std::string> Read_Flag_Picture(const std::filesystem::path &language_dir,
                                             const std::string &language);
