/*
 * Runs the stored project files' checks from the command line and prints one line per failure, or
 * per file when it passes or cannot be used. Run_Validate first loads DALI2_Access.xml into a
 * function table and a rule table, because Validate_Project checks the files against both.
 * Validate_Project prints every file's result before answering whether all passed.
 */
#include <filesystem>

#include "Commands.h"
#include "check/ProjectValidation.h"
#include "common/PathText.h"
#include "dali/Dali2AccessFile.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

namespace {

constexpr const char *DALI2_Access_Name = "DALI2_Access.xml";

// A file that cannot be used is one line with its reason; a usable file lists its failures,
// or says that all passed (DALI_Access.xml has no checks of its own to pass).
void Print_File(const File_Validation &file, std::ostream &out) {
  if (!file.Unusable.empty()) {
    out << file.File << ": " << file.Unusable << '\n';
    return;
  }
  for (const std::string &failure : file.Failures)
    out << file.File << ": " << failure << '\n';
  if (!file.Failures.empty())
    return;
  // Only these two names get a pass line; a passing file of any other name prints nothing.
  if (file.File == "ParGen.xml")
    out << file.File << ": all values pass\n";
  else if (file.File == DALI2_Access_Name)
    out << file.File << ": all functions and rules pass\n";
}

} // namespace

int Run_Validate(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  const CliCommand &command = Command_Named("validate");
  // Exactly one argument: none and two or more are each a usage error with their own problem text.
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
  const std::vector<File_Validation> files =
      Validate_Project_Files(project_dir, functions, rules, messages);
  for (const File_Validation &file : files)
    Print_File(file, out);
  // Every file is printed before the overall answer, so a failing file does not hide the results
  // after it.
  return All_Passed(files);
}
