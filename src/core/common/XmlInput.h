#pragma once
#include <cstddef>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "common/InputFile.h"

// Reading an XML file: once, through the one file reader, then parsed. Every reader of settings
// and project files goes through here, so one file gets one verdict everywhere.

enum class Xml_Input_Status {
  Loaded,          // parsed into the document
  Missing,         // nothing at that path; the document is empty
  Refused,         // not a file that can be read (Reason says why); the document is empty
  Not_Well_Formed, // read, but the parser stopped; the document is empty
};

struct Xml_Input {
  Xml_Input_Status Status = Xml_Input_Status::Missing;
  // Refused: the reader's reason. Not_Well_Formed: the parser's description.
  std::string Reason;
  // Not_Well_Formed: where the parser stopped, as a byte offset and as line and column (both
  // from 1, the column in bytes).
  std::ptrdiff_t Offset = 0;
  std::size_t Line = 0;
  std::size_t Column = 0;

  bool Loaded() const { return Status == Xml_Input_Status::Loaded; }
};

// Parses bytes already read.
Xml_Input Parse_Xml_Bytes(std::string_view bytes, pugi::xml_document &doc,
                          unsigned int parse_options);

Xml_Input Load_Xml_Input(const std::filesystem::path &file, const Input_Kind &kind,
                         pugi::xml_document &doc, unsigned int parse_options);
