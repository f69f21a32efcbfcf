#include <filesystem>

#include "Commands.h"
#include "common/DecimalNumber.h"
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
constexpr const char *DALI2_Access_Name = "DALI2_Access.xml";

// Checks ParGen.xml as the Set Communication window checks it on OK, but lists every failing
// field. A missing file is valid: the defaults apply. Returns whether everything passed.
bool Validate_ParGen(const std::filesystem::path &project_dir, const MessageTable &table,
                     std::ostream &out) {
  const ParGenLoad load = Load_ParGen(project_dir / ParGen_Name);
  if (load.problem) {
    out << ParGen_Name << ": " << *load.problem << '\n';
    return false;
  }
  const std::vector<ParameterProblem> problems = All_Parameter_Problems(load.values);
  for (const ParameterProblem &problem : problems)
    out << ParGen_Name << ": " << problem.element << ": " << table.Text(problem.message) << '\n';
  if (problems.empty())
    out << ParGen_Name << ": all values pass\n";
  return problems.empty();
}

// Checks the DALI tables as the DALI Access window checks them on OK, but lists every failing
// function and then every failing rule.
bool Validate_DALI2_Access(const Function_Table &functions, const Rule_Table &rules,
                           const std::optional<std::string> &load_problem,
                           const MessageTable &table, std::ostream &out) {
  if (load_problem) {
    out << DALI2_Access_Name << ": " << *load_problem << '\n';
    return false;
  }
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
  const std::filesystem::path project_dir = args[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(project_dir, ec))
    return Usage_Error(command, "\"" + args[0] + "\" is not a folder", err);
  MessageTable table;
  Build_Default_Messages(table);
  Function_Table functions;
  Rule_Table rules;
  const auto problem = Load_DALI2_Access(project_dir / DALI2_Access_Name, functions, rules);
  const bool passed = Validate_Project(project_dir, functions, rules, problem, table, out);
  out.flush();
  return passed ? Exit_Ok : Exit_Failure;
}

bool Validate_Project(const std::filesystem::path &project_dir, const Function_Table &functions,
                      const Rule_Table &rules, const std::optional<std::string> &dali2_problem,
                      const MessageTable &messages, std::ostream &out) {
  const bool pargen_passed = Validate_ParGen(project_dir, messages, out);
  const bool dali_passed = Validate_DALI2_Access(functions, rules, dali2_problem, messages, out);
  return pargen_passed && dali_passed;
}
