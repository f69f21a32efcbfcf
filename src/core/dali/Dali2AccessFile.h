#pragma once
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "dali/StoredValues.h"

class Function_Table;
class Rule_Table;

// DALI2_Access.xml: the project file of the function chains and the DALI-2 input rules.

// Fills the (reset) tables from a parsed document: the root is the document's element named
// DALI2_Access, its two sections are found by name, and their rows are taken by position
// whatever their name. Rows beyond a table's size are ignored. A rule's Enable is unticked
// only for exactly "N"; a missing attribute leaves its cell empty.
void Read_DALI2_Access(const pugi::xml_document &doc, Function_Table &functions, Rule_Table &rules);

// Every row of both sections, by position, with the attributes of the table's columns (missing
// ones told apart) and a rule's Event: what the compiler reads, rows beyond the tables included.
void Read_Stored_Rows(const pugi::xml_document &doc, Stored_Values &stored);

// Resets both tables and loads the file into them. A missing file leaves them reset; a file
// that exists but cannot be used gives the reason (the tables stay reset).
std::optional<std::string> Load_DALI2_Access(const std::filesystem::path &file,
                                             Function_Table &functions, Rule_Table &rules);

// The same for bytes already read from `file`, which a problem names.
std::optional<std::string> Parse_DALI2_Access(const std::filesystem::path &file,
                                              std::string_view bytes, Function_Table &functions,
                                              Rule_Table &rules);

// The exact bytes of the file: root DALI2_Access with the functions section (one row per row
// of the function list) and the rules section (one row per row of the rule list), every
// attribute written in its fixed order, the version comment after the root, UTF-8.
std::string DALI2_Access_Document(const Function_Table &functions, const Rule_Table &rules);

// Replaces `file` atomically, keeping the bytes of an unreadable file beside it first.
std::optional<std::string> Save_DALI2_Access(const std::filesystem::path &file,
                                             const Function_Table &functions,
                                             const Rule_Table &rules);
