/*
 * Loads a project XML file, or parses bytes already read from it, and maps the parser's outcome to
 * a Document_State. A message naming the file is written only for an unusable document.
 */
#include "image/ProjectDocument.h"

#include "common/PathText.h"
#include "common/XmlInput.h"
#include "common/XmlText.h"

namespace fs = std::filesystem;

Document_State Load_Project_Document(const fs::path &path, pugi::xml_document &doc,
                                     std::string &message) {
  const Xml_Input input = Load_Xml_Input(path, Project_Input, doc, Xml_Parse_Options);
  // Not_Well_Formed leaves the switch for the shared message below, which adds the parser's line
  // and column.
  switch (input.Status) {
  case Xml_Input_Status::Missing:
    return Document_State::Missing;
  case Xml_Input_Status::Loaded:
    return Document_State::Loaded;
  case Xml_Input_Status::Refused:
    message = Utf8_Of(path) + ": cannot be read: " + input.Reason;
    return Document_State::Unusable;
  case Xml_Input_Status::Not_Well_Formed:
    break;
  }
  message = Utf8_Of(path) + ": not well-formed XML: " + input.Reason + " at line " +
            std::to_string(input.Line) + ", column " + std::to_string(input.Column);
  return Document_State::Unusable;
}

Document_State Parse_Project_Document(const fs::path &path, std::string_view bytes,
                                      pugi::xml_document &doc, std::string &message) {
  // The bytes are already in hand, so only Loaded or Unusable can result, never Missing.
  const Xml_Input input = Parse_Xml_Bytes(bytes, doc, Xml_Parse_Options);
  if (input.Loaded())
    return Document_State::Loaded;
  message = Utf8_Of(path) + ": not well-formed XML: " + input.Reason + " at line " +
            std::to_string(input.Line) + ", column " + std::to_string(input.Column);
  return Document_State::Unusable;
}
