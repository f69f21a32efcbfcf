#include "dali/DaliFilesSave.h"

#include "common/ProjectXml.h"
#include "common/XmlText.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "shell/ProjectFiles.h"

std::optional<Files_Save_Failure> Save_DALI_Files(const ProjectFiles &files,
                                                  const Device_Records &devices,
                                                  const Function_Table &functions,
                                                  const Rule_Table &rules) {
  const std::string devices_bytes = DALI_Access_Document(devices);
  const std::string rules_bytes = DALI2_Access_Document(functions, rules);
  return Write_Files_Atomically(
      {Project_Xml_Save(files.File_DALI_Access, devices_bytes, Xml_Parse_Options),
       Project_Xml_Save(files.File_DALI2_Access, rules_bytes, Xml_Parse_Options)});
}
