#pragma once
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "common/AtomicFile.h"

// Loading and saving of the project files that a window edits (ParGen.xml, DALI_Access.xml,
// DALI2_Access.xml). A file that exists but cannot be used is reported, never destroyed silently.

// `problem` is set when the file exists but could not be used (a folder, not readable, not
// well-formed): it names the file, gives the reason and says what the window shows instead.
// A missing file is no problem: the document stays empty and `exists` is false.
struct Project_Xml_Load {
  bool exists = false;
  std::optional<std::string> problem;
};

Project_Xml_Load Load_Project_Xml(const std::filesystem::path &file, pugi::xml_document &doc,
                                  unsigned int parse_options);

// The same verdict on bytes already read from `file`, which the problem names: Load_Project_Xml
// reads the file and hands its bytes to this, so bytes in memory and a file on disk are parsed
// alike.
Project_Xml_Load Parse_Project_Xml(const std::filesystem::path &file, std::string_view bytes,
                                   pugi::xml_document &doc, unsigned int parse_options);

// Why a project file that exists cannot be used, in the words of a report: "cannot be read:
// <reason>" or "not well-formed XML: <reason> (at byte N)". Nothing when it is missing or can
// be used. Reads the file, changes nothing.
std::optional<std::string> Project_File_Problem(const std::filesystem::path &file,
                                                unsigned int parse_options);

// Replaces `file` atomically with `bytes`. When the file there cannot be parsed or read, its
// bytes are first kept beside it (file + ".unreadable", numbered when taken); if that copy
// cannot be made nothing is replaced. A read of it that fails (an I/O error) refuses the save:
// such a file is not known to be damaged. Returns the system's reason on failure.
std::optional<std::string> Save_Project_Xml(const std::filesystem::path &file,
                                            std::string_view bytes, unsigned int parse_options);

// The same as one file of a save of several (Write_Files_Atomically).
File_Save Project_Xml_Save(const std::filesystem::path &file, std::string_view bytes,
                           unsigned int parse_options);
