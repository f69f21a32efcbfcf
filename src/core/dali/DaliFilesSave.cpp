/*
 * Builds the bytes of DALI_Access.xml and DALI2_Access.xml, then refuses both if either exceeds
 * the readers' byte limit. Otherwise it hands the pair of saves to Write_Project_Files to write
 * them, or to Check_Project_Files to test them without writing. Because saving and checking share
 * Documents and Saves, a check passes or fails on the same bytes and limits as the write.
 */
#include "dali/DaliFilesSave.h"

#include <string>

#include "common/InputFile.h"
#include "common/ProjectXml.h"
#include "common/XmlText.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "shell/ProjectFiles.h"

namespace {

// The readers refuse a project file above their limit, so none is written: a few MiB of quotes
// in the texts grow sixfold as XML.
std::optional<Files_Save_Failure> Beyond_The_Readers(const std::filesystem::path &file,
                                                     const std::string &bytes) {
  // A document exactly at the limit is still accepted; only one byte more fails.
  if (bytes.size() <= Project_Input.Max_Bytes)
    return std::nullopt;
  return Files_Save_Failure{"the file would be " + std::to_string(bytes.size()) +
                                " bytes, more than the " + std::to_string(Project_Input.Max_Bytes) +
                                " a project file may have; shorten the texts",
                            file, true};
}

} // namespace

namespace {

// Both files' bytes, or the failure of one the readers would refuse.
std::optional<Files_Save_Failure>
Documents(const ProjectFiles &files, const Device_Records &devices, const Function_Table &functions,
          const Rule_Table &rules, std::string &devices_bytes, std::string &rules_bytes) {
  devices_bytes = DALI_Access_Document(devices);
  rules_bytes = DALI2_Access_Document(functions, rules);
  // The devices file is measured first, so when both are too large the failure names
  // DALI_Access.xml.
  if (auto failure = Beyond_The_Readers(files.File_DALI_Access, devices_bytes))
    return failure;
  return Beyond_The_Readers(files.File_DALI2_Access, rules_bytes);
}

std::vector<File_Save> Saves(const ProjectFiles &files, const std::string &devices_bytes,
                             const std::string &rules_bytes) {
  return {Project_Xml_Save(files.File_DALI_Access, devices_bytes, Xml_Parse_Options),
          Project_Xml_Save(files.File_DALI2_Access, rules_bytes, Xml_Parse_Options)};
}

} // namespace

std::optional<Files_Save_Failure> Save_DALI_Files(const ProjectFiles &files,
                                                  const Device_Records &devices,
                                                  const Function_Table &functions,
                                                  const Rule_Table &rules) {
  std::string devices_bytes, rules_bytes;
  if (auto failure = Documents(files, devices, functions, rules, devices_bytes, rules_bytes))
    return failure;
  // The directory of DALI_Access.xml is passed for both saves, which go in as one list.
  return Write_Project_Files(files.File_DALI_Access.parent_path(),
                             Saves(files, devices_bytes, rules_bytes));
}

std::optional<Files_Save_Failure> Check_DALI_Files(const ProjectFiles &files,
                                                   const Device_Records &devices,
                                                   const Function_Table &functions,
                                                   const Rule_Table &rules) {
  std::string devices_bytes, rules_bytes;
  if (auto failure = Documents(files, devices, functions, rules, devices_bytes, rules_bytes))
    return failure;
  return Check_Project_Files(files.File_DALI_Access.parent_path(),
                             Saves(files, devices_bytes, rules_bytes));
}
