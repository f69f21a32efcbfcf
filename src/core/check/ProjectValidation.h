#pragma once
#include <filesystem>
#include <string>
#include <vector>

class Function_Table;
class MessageTable;
class Rule_Table;

// The save-time checks of Set Communication and DALI Access run over the stored files, every
// failure listed (the windows stop at the first): for validate, check and the report.

// What one project file gave.
struct File_Validation {
  // ParGen.xml, DALI_Access.xml or DALI2_Access.xml.
  std::string File;
  // The file exists but cannot be used: why ("not well-formed XML: ..."); its values are unknown.
  std::string Unusable;
  // Every failing field, function and rule with its message, in the order the window checks them
  // ("MTCPs_IP3: Error Ethernet!! IP Address 3 must be between 0 and 255").
  std::vector<std::string> Failures;

  bool Passed() const { return Unusable.empty() && Failures.empty(); }
};

// ParGen.xml, DALI_Access.xml and DALI2_Access.xml in that order; the DALI tables already read
// from DALI2_Access.xml. A missing file passes (the defaults apply). DALI_Access.xml has no
// save-time check of its own beyond being usable.
std::vector<File_Validation> Validate_Project_Files(const std::filesystem::path &project_dir,
                                                    const Function_Table &functions,
                                                    const Rule_Table &rules,
                                                    const MessageTable &messages);

bool All_Passed(const std::vector<File_Validation> &files);
