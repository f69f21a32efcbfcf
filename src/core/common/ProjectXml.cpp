#include "common/ProjectXml.h"

#include <system_error>

#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "common/XmlInput.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *Shown_Instead = " The default values are shown.";

} // namespace

std::optional<std::string> Project_File_Problem(const fs::path &file, unsigned int parse_options) {
  pugi::xml_document doc;
  const Xml_Input input = Load_Xml_Input(file, Project_Input, doc, parse_options);
  switch (input.Status) {
  case Xml_Input_Status::Missing:
  case Xml_Input_Status::Loaded:
    return std::nullopt;
  case Xml_Input_Status::Refused:
    return "cannot be read: " + input.Reason;
  case Xml_Input_Status::Not_Well_Formed:
    break;
  }
  std::string problem = "not well-formed XML: ";
  problem.append(input.Reason)
      .append(" (at byte ")
      .append(std::to_string(input.Offset))
      .append(")");
  return problem;
}

Project_Xml_Load Load_Project_Xml(const fs::path &file, pugi::xml_document &doc,
                                  unsigned int parse_options) {
  doc.reset();
  const Input_File read = Read_Input_File(file, Project_Input);
  if (read.Read())
    return Parse_Project_Xml(file, read.Bytes, doc, parse_options);
  Project_Xml_Load load;
  if (read.Status == Input_Status::Missing)
    return load;
  load.problem = "Cannot read \"" + Utf8_Of(file) + "\": " + read.Reason + "." + Shown_Instead;
  load.exists = true;
  return load;
}

Project_Xml_Load Parse_Project_Xml(const fs::path &file, std::string_view bytes,
                                   pugi::xml_document &doc, unsigned int parse_options) {
  Project_Xml_Load load;
  load.exists = true;
  const Xml_Input input = Parse_Xml_Bytes(bytes, doc, parse_options);
  if (input.Loaded())
    return load;
  // Built by appending: GCC 12 reports a false -Wrestrict on a chain of "literal" + string.
  std::string problem = "\"";
  problem.append(Utf8_Of(file))
      .append("\" is not well-formed XML: ")
      .append(input.Reason)
      .append(" (at byte ")
      .append(std::to_string(input.Offset))
      .append(").")
      .append(Shown_Instead)
      .append(" The file is kept as \"")
      .append(Utf8_Of(Free_Unreadable_Copy_Name(file).filename()))
      .append("\" when the values are saved.");
  load.problem = std::move(problem);
  return load;
}

std::optional<std::string> Save_Project_Xml(const fs::path &file, std::string_view bytes,
                                            unsigned int parse_options) {
  // The project files lie at the top of their project's folder.
  const fs::path project_dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (auto failure =
          Write_Project_Files(project_dir, {Project_Xml_Save(file, bytes, parse_options)}))
    return std::move(failure->Reason);
  return std::nullopt;
}

File_Save Project_Xml_Save(const fs::path &file, std::string_view bytes,
                           unsigned int parse_options) {
  // An existing file that cannot be used was reported when it was loaded; what it holds is
  // kept before it is replaced, so nothing is lost without the user's knowing.
  File_Save save{file, bytes, false};
  const Input_File old = Read_Input_File(file, Project_Input);
  if (old.Read()) {
    pugi::xml_document doc;
    save.Keep_Old = !doc.load_buffer(old.Bytes.data(), old.Bytes.size(), parse_options);
  } else if (old.Read_Failed) {
    // A read that failed says nothing of the bytes: they are neither taken for damaged and set
    // aside nor replaced unseen.
    save.Refusal = Input_Problem(file, old) + " Nothing was written.";
  } else {
    // Too large (or not permitted) to read: its bytes exist all the same.
    save.Keep_Old = old.Status == Input_Status::Refused && old.Regular_File;
  }
  return save;
}
