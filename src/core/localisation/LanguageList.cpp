#include "localisation/LanguageList.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char *Language_Extension = ".lng";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Exactly ".lng": the language is later loaded as <name>.lng, and file names here are
// case-sensitive.
bool Is_Language_File_Name(const std::string &name) {
  const size_t length = std::char_traits<char>::length(Language_Extension);
  return name.size() > length &&
         name.compare(name.size() - length, length, Language_Extension) == 0;
}

// A regular file (after following links) whose owner-write bit is set; root passes access()
// checks, so the mode bits decide.
bool Offered(const fs::directory_entry &entry) {
  std::error_code ec;
  const fs::file_status status = entry.status(ec);
  if (ec || status.type() != fs::file_type::regular)
    return false;
  return (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

} // namespace

std::vector<std::string> Create_Lang_List(const fs::path &language_dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(language_dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (Is_Language_File_Name(name) && Offered(*it))
      names.push_back(name);
  }
  // Ignoring case, with the exact names as the tie-break so the order never depends on the
  // folder's listing order.
  std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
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
       {language_dir / (language + ".bmp"), language_dir / "DefaultFlag.bmp"}) {
    Input_File read = Read_Input_File(picture, Flag_Picture_Input);
    if (read.Read())
      return std::move(read.Bytes);
  }
  return std::nullopt;
}
