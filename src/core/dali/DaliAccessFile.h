#pragma once
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "dali/DeviceRecords.h"
#include "dali/StoredValues.h"

// DALI_Access.xml: the project file of the DALI control gear.

// What loading found. `problem` is set when the file exists but could not be used; the
// devices then hold their initial values. A missing file is no problem.
struct DALI_Access_Load {
  Device_Records devices;
  std::optional<std::string> problem;
};

// The reading rules applied to a parsed document: the first document-level node is the root
// whatever its name; elements are found by exact name in any order; Enable and Min-Max Value
// are on for exactly "1"; a missing Min-Max Value or Recall Level keeps its initial value.
Device_Records Read_DALI_Access(const pugi::xml_document &doc);

// The dimming mode elements of a parsed document, which the tables do not keep: found as the
// compiler finds them (under the first document-level node, the first element of each name).
// An element without readable text counts as there, with the empty text.
void Read_Dimming_Modes(const pugi::xml_document &doc, Stored_Values &stored);

DALI_Access_Load Load_DALI_Access(const std::filesystem::path &file);

// The same for bytes already read from `file`, which a problem names.
DALI_Access_Load Parse_DALI_Access(const std::filesystem::path &file, std::string_view bytes);

// The exact bytes of the file: root DALI_Access with three elements per device, n = 0..63, the
// version comment after it, no declaration, UTF-8.
std::string DALI_Access_Document(const Device_Records &devices);

// Replaces `file` atomically, keeping the bytes of an unreadable file beside it first.
// Returns the system's reason on failure.
std::optional<std::string> Save_DALI_Access(const std::filesystem::path &file,
                                            const Device_Records &devices);
