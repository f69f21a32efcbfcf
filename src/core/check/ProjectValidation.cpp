/*
 * Runs the stored project files through their save-time checks and collects every problem instead
 * of stopping at the first. Each file is first tested for usability; an unusable file reports only
 * that reason, and its values are never checked. ParGen.xml is loaded, and each parameter problem
 * becomes "element: message text". DALI2_Access.xml checks the function table and then the rule
 * table. DALI_Access.xml is only tested for usability, and All_Passed folds the results.
 */
#include "check/ProjectValidation.h"

#include <optional>

#include "common/DecimalNumber.h"
#include "common/ProjectXml.h"
#include "common/XmlText.h"
#include "dali/DaliChecks.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/MessageTable.h"
#include "parameters/ParGenFile.h"
#include "parameters/ParameterChecks.h"

namespace {

constexpr const char *ParGen_Name = "ParGen.xml";
constexpr const char *DALI_Access_Name = "DALI_Access.xml";
constexpr const char *DALI2_Access_Name = "DALI2_Access.xml";

// A file that exists but cannot be used fails: its values are unknown.
File_Validation Usability(const std::filesystem::path &project_dir, const char *name) {
  File_Validation file;
  file.File = name;
  // Unusable stays empty unless Project_File_Problem gives a reason, and the callers test that
  // emptiness to decide whether to look at the file's values.
  if (const std::optional<std::string> problem =
          Project_File_Problem(project_dir / name, Xml_Parse_Options))
    file.Unusable = *problem;
  return file;
}

File_Validation Validate_ParGen(const std::filesystem::path &project_dir,
                                const MessageTable &messages) {
  File_Validation file = Usability(project_dir, ParGen_Name);
  if (!file.Unusable.empty())
    return file;
  const ParGenLoad load = Load_ParGen(project_dir / ParGen_Name);
  for (const ParameterProblem &problem : All_Parameter_Problems(load.values))
    file.Failures.push_back(std::string(problem.element) + ": " + messages.Text(problem.message));
  return file;
}

// The functions first, then the rules with the length of the function list, as OK checks them.
File_Validation Validate_DALI2_Access(const std::filesystem::path &project_dir,
                                      const Function_Table &functions, const Rule_Table &rules,
                                      const MessageTable &messages) {
  File_Validation file = Usability(project_dir, DALI2_Access_Name);
  if (!file.Unusable.empty())
    return file;
  // N starts at 0 and is handed to Check_Functions before Check_Rules reads it, so the two loops
  // must keep this order.
  int N = 0;
  for (const Table_Problem &problem :
       Check_Functions(functions, Decimal_Separator(), messages, N, Check_Scope::All))
    file.Failures.push_back(problem.text);
  for (const Table_Problem &problem : Check_Rules(rules, N, messages, Check_Scope::All))
    file.Failures.push_back(problem.text);
  return file;
}

} // namespace

std::vector<File_Validation> Validate_Project_Files(const std::filesystem::path &project_dir,
                                                    const Function_Table &functions,
                                                    const Rule_Table &rules,
                                                    const MessageTable &messages) {
  // The three checks are independent, so a failing file does not skip the others, and the vector
  // always holds exactly these three results in this order.
  return {Validate_ParGen(project_dir, messages), Usability(project_dir, DALI_Access_Name),
          Validate_DALI2_Access(project_dir, functions, rules, messages)};
}

bool All_Passed(const std::vector<File_Validation> &files) {
  // An empty vector passes; the first file with an unusable reason or any failure ends the scan.
  for (const File_Validation &file : files)
    if (!file.Passed())
      return false;
  return true;
}
