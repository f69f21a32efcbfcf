/*
 * Converts between UTF-8 names and filesystem paths. On POSIX the bytes go into the path
 * unchanged, while on Windows they pass through std::u8string, so the path reads them as UTF-8.
 */
#include "common/PathText.h"

#ifndef _WIN32

std::filesystem::path Path_From_Utf8(std::string_view text) {
  return std::filesystem::path(text);
}

std::string Utf8_Of(const std::filesystem::path &path) {
  return path.string();
}

#else

std::filesystem::path Path_From_Utf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8_Of(const std::filesystem::path &path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The wide forms go through the same path conversions, so they decode UTF-8 the same way.
std::wstring Wide_From_Utf8(std::string_view text) {
  return Path_From_Utf8(text).wstring();
}

std::string Utf8_From_Wide(std::wstring_view text) {
  return Utf8_Of(std::filesystem::path(text));
}

#endif
