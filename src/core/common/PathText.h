#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Names are UTF-8 everywhere in the program (files, settings, the command line). Where a name
// becomes a path or a path a name, these convert: on POSIX the bytes pass unchanged; on Windows
// `std::filesystem::path(std::string)` and `path.string()` use the ANSI code page, so "Café"
// would become "CafÃ©" there.
std::filesystem::path Path_From_Utf8(std::string_view text);
std::string Utf8_Of(const std::filesystem::path &path);

#ifdef _WIN32
std::wstring Wide_From_Utf8(std::string_view text);
std::string Utf8_From_Wide(std::wstring_view text);
#endif
