#include "common/ProjectXml.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/AtomicFile.h"

namespace fs = std::filesystem;

namespace {
constexpr const char *Shown_Instead = " The default values are shown.";
}

Project_Xml_Load Load_Project_Xml(const fs::path &file, pugi::xml_document &doc,
                                  unsigned int parse_options) {
  Project_Xml_Load load;
  std::error_code ec;
  if (!fs::exists(file, ec))
    return load;
  load.exists = true;
  if (fs::is_directory(file, ec)) {
    load.problem = "Cannot read \"" + file.string() + "\": it is a folder." + Shown_Instead;
    return load;
  }
  errno = 0;
  const auto bytes = Read_Whole_File(file);
  if (!bytes) {
    const int error = errno ? errno : EIO;
    load.problem =
        "Cannot read \"" + file.string() + "\": " + std::strerror(error) + "." + Shown_Instead;
    return load;
  }
  const pugi::xml_parse_result parsed =
      doc.load_buffer(bytes->data(), bytes->size(), parse_options);
  if (!parsed) {
    doc.reset();
    // Built by appending: GCC 12 reports a false -Wrestrict on a chain of "literal" + string.
    std::string problem = "\"";
    problem.append(file.string())
        .append("\" is not well-formed XML: ")
        .append(parsed.description())
        .append(" (at byte ")
        .append(std::to_string(parsed.offset))
        .append(").")
        .append(Shown_Instead)
        .append(" The file is kept as \"")
        .append(file.filename().string())
        .append(Unreadable_Copy_Suffix)
        .append("\" when the values are saved.");
    load.problem = std::move(problem);
  }
  return load;
}

std::optional<std::string> Save_Project_Xml(const fs::path &file, std::string_view bytes,
                                            unsigned int parse_options) {
  // An existing file that cannot be parsed was reported when it was loaded; its bytes are
  // kept before they are replaced, so nothing is lost without the user's knowing.
  std::error_code ec;
  const auto old = fs::is_regular_file(file, ec) ? Read_Whole_File(file) : std::nullopt;
  if (old) {
    pugi::xml_document doc;
    if (!doc.load_buffer(old->data(), old->size(), parse_options)) {
      fs::path copy = file;
      copy += Unreadable_Copy_Suffix;
      if (auto failure = Write_File_Atomically(copy, *old))
        return failure;
    }
  }
  return Write_File_Atomically(file, bytes);
}
