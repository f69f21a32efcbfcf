#include <filesystem>

#include "Commands.h"
#include "common/DecimalNumber.h"
#include "common/PathText.h"
#include "common/ProjectXml.h"
#include "common/XmlText.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliChecks.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "parameters/ParGenFile.h"
#include "parameters/ParameterChecks.h"

namespace {

constexpr const char *ParGen_Name = "ParGen.xml";
constexpr const char *DALI_Access_Name = "DALI_Access.xml";
constexpr const char *DALI2_Access_Name = "DALI2_Access.xml";

// A project file that exists but cannot be used fails validation: its values are unknown.
bool Report_Unusable(const std::filesystem::path &project_dir, const char *name,
                     unsigned int parse_options, std::ostream &out) {
  const auto problem = Project_File_Problem(project_dir / name, parse_options);
  if (problem)
    out << name << ": " << *problem << '\n';
  return !problem;
}

// Checks ParGen.xml as the Set Communication window checks it on OK, but lists every failing
// field. A missing file is valid: the defaults apply. Returns whether everything passed.
bool Validate_ParGen(const std::filesystem::path &project_dir, const MessageTable &table,
                     std::ostream &out) {
  if (!Report_Unusable(project_dir, ParGen_Name, Xml_Parse_Options, out))
    return false;
  const ParGenLoad load = Load_ParGen(project_dir / ParGen_Name);
  const std::vector<ParameterProblem> problems = All_Parameter_Problems(load.values);
  for (const ParameterProblem &problem : problems)
    out << ParGen_Name << ": " << problem.element << ": " << table.Text(problem.message) << '\n';
  if (problems.empty())
    out << ParGen_Name << ": all values pass\n";
  return problems.empty();
}

// Checks the DALI tables as the DALI Access window checks them on OK, but lists every failing
// function and then every failing rule.
bool Validate_DALI2_Access(const std::filesystem::path &project_dir,
                           const Function_Table &functions, const Rule_Table &rules,
                           const MessageTable &table, std::ostream &out) {
  if (!Report_Unusable(project_dir, DALI2_Access_Name, Xml_Parse_Options, out))
    return false;
  int N = 0;
  std::vector<Table_Problem> problems =
      Check_Functions(functions, Decimal_Separator(), table, N, Check_Scope::All);
  for (Table_Problem &problem : Check_Rules(rules, N, table, Check_Scope::All))
    problems.push_back(std::move(problem));
  for (const Table_Problem &problem : problems)
    out << DALI2_Access_Name << ": " << problem.text << '\n';
  if (problems.empty())
    out << DALI2_Access_Name << ": all functions and rules pass\n";
  return problems.empty();
}

} // namespace

int Run_Validate(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  const CliCommand &command = Command_Named("validate");
  if (args.size() != 1)
    return Usage_Error(command, args.empty() ? "missing PROJECT_DIR" : "too many arguments", err);
  const std::filesystem::path project_dir = Path_From_Utf8(args[0]);
  if (!Is_Folder(project_dir))
    return Usage_Error(command, "\"" + args[0] + "\" is not a folder", err);
  const MessageTable &table = English_Messages();
  Function_Table functions;
  Rule_Table rules;
  Load_DALI2_Access(project_dir / DALI2_Access_Name, functions, rules);
  const bool passed = Validate_Project(project_dir, functions, rules, table, out);
  out.flush();
  return passed ? Exit_Ok : Exit_Failure;
}

bool Validate_Project(const std::filesystem::path &project_dir, const Function_Table &functions,
                      const Rule_Table &rules, const MessageTable &messages, std::ostream &out) {
  const bool pargen_passed = Validate_ParGen(project_dir, messages, out);
  const bool devices_usable =
      Report_Unusable(project_dir, DALI_Access_Name, Xml_Parse_Options, out);
  const bool dali_passed = Validate_DALI2_Access(project_dir, functions, rules, messages, out);
  return pargen_passed && devices_usable && dali_passed;
}
