#include "localisation/LanguageList.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/FileAttributes.h"
#include "common/PathText.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *Language_Extension = ".lng";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Ends in ".lng" in any letter case: on a system that ignores case "Greek.LNG" is a language
// file like any other, so it is one everywhere.
bool Is_Language_File_Name(const std::string &name) {
  const size_t length = std::char_traits<char>::length(Language_Extension);
  return name.size() > length && Lower(name.substr(name.size() - length)) == Language_Extension;
}

// `name` is `language` followed by `extension` in any letter case.
bool Names_File_Of(const std::string &name, const std::string &language,
                   const std::string &extension) {
  return name.size() == language.size() + extension.size() &&
         name.compare(0, language.size(), language) == 0 &&
         Lower(name.substr(language.size())) == extension;
}

// The file of `language` with `extension` in `dir`: the exact name when it is there, else the
// first (by name) whose extension differs only in letter case, else the exact name.
fs::path File_Of(const fs::path &dir, const std::string &language, const std::string &extension) {
  const fs::path exact = dir / Path_From_Utf8(language + extension);
  std::error_code ec;
  if (fs::exists(exact, ec))
    return exact;
  std::optional<std::string> found;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = Utf8_Of(it->path().filename());
    if (Names_File_Of(name, language, extension) && (!found || name < *found))
      found = name;
  }
  return found ? dir / Path_From_Utf8(*found) : exact;
}

} // namespace

std::vector<std::string> Create_Lang_List(const fs::path &language_dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(language_dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = Utf8_Of(it->path().filename());
    if (Is_Language_File_Name(name) && Is_Offered_Language_File(*it))
      names.push_back(name);
  }
  // Ignoring case, with the exact names as the tie-break so the order never depends on the
  // folder's listing order.
  std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  // One entry a language: "Greek.lng" beside "Greek.LNG" is the language Greek once, and
  // loading it takes the exact ".lng" name first. Sorted so, the names of one language stand
  // together.
  std::vector<std::string> languages;
  for (const std::string &name : names) {
    if (languages.empty() || Language_Of_File(languages.back()) != Language_Of_File(name))
      languages.push_back(name);
    else if (name.ends_with(Language_Extension))
      languages.back() = name;
  }
  return languages;
}

fs::path Language_File(const fs::path &language_dir, const std::string &language) {
  return File_Of(language_dir, language, Language_Extension);
}

int Language_Page_Count(int count) {
  return (count + Languages_Per_Page - 1) / Languages_Per_Page;
}

int Language_Slots_On_Page(int count, int page) {
  return std::clamp(count - (page - 1) * Languages_Per_Page, 0, Languages_Per_Page);
}

std::string Language_Of_File(const std::string &file_name) {
  const size_t length = std::char_traits<char>::length(Language_Extension);
  return file_name.size() >= length ? file_name.substr(0, file_name.size() - length) : file_name;
}

std::optional<std::string> Read_Flag_Picture(const fs::path &language_dir,
                                             const std::string &language) {
  for (const fs::path &picture :
       {File_Of(language_dir, language, ".bmp"), File_Of(language_dir, "DefaultFlag", ".bmp")}) {
    Input_File read = Read_Input_File(picture, Flag_Picture_Input);
    if (read.Read())
      return std::move(read.Bytes);
  }
  return std::nullopt;
}
