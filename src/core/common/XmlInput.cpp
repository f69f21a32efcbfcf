/*
 * Turns a file or bytes already read into an Xml_Input verdict. Load_Xml_Input reads through
 * Read_Input_File and maps a failed read to Missing or Refused; otherwise it hands the bytes to
 * Parse_Xml_Bytes. On a parse failure the document is reset, and the parser's offset is turned
 * into a line and column by counting newlines before it.
 */
#include "common/XmlInput.h"

#include <algorithm>

Xml_Input Parse_Xml_Bytes(std::string_view bytes, pugi::xml_document &doc,
                          unsigned int parse_options) {
  Xml_Input input;
  // A copy for the parser: the bytes stay as they were, for the position of an error.
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), parse_options);
  if (parsed) {
    input.Status = Xml_Input_Status::Loaded;
    return input;
  }
  doc.reset();
  input.Status = Xml_Input_Status::Not_Well_Formed;
  input.Reason = parsed.description();
  input.Offset = parsed.offset;
  const size_t end =
      std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), bytes.size());
  input.Line = 1;
  size_t line_start = 0;
  for (size_t at = 0; at < end; ++at)
    if (bytes[at] == '\n') {
      ++input.Line;
      line_start = at + 1;
    }
  input.Column = end - line_start + 1;
  return input;
}

Xml_Input Load_Xml_Input(const std::filesystem::path &file, const Input_Kind &kind,
                         pugi::xml_document &doc, unsigned int parse_options) {
  doc.reset();
  Input_File read = Read_Input_File(file, kind);
  if (!read.Read()) {
    Xml_Input input;
    input.Status = read.Status == Input_Status::Missing ? Xml_Input_Status::Missing
                                                        : Xml_Input_Status::Refused;
    input.Reason = std::move(read.Reason);
    return input;
  }
  return Parse_Xml_Bytes(read.Bytes, doc, parse_options);
}
