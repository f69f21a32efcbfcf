/*
 * Checks the job command's values, turns them into an Update_Choice and a Workspace of absolute
 * folders, and has Compile_XML_Parameter write the update job file into the executable folder.
 * Every check runs before Compile_XML_Parameter is called, so a usage error writes nothing.
 */
#include <filesystem>

#include "Commands.h"
#include "common/PathText.h"
#include "shell/Workspace.h"
#include "update/UpdateJob.h"

namespace fs = std::filesystem;

namespace {

// The four address field texts: the text split at its first three dots, each part as typed.
bool Split_At_Three_Dots(const std::string &text, std::array<std::string, 4> &fields) {
  size_t from = 0;
  for (size_t i = 0; i < 3; ++i) {
    const size_t dot = text.find('.', from);
    if (dot == std::string::npos)
      return false;
    fields[i] = text.substr(from, dot - from);
    from = dot + 1;
  }
  fields[3] = text.substr(from);
  return true;
}

// If the folder cannot be made absolute, the path as given is kept; either way it is normalised,
// so "a/./b/.." becomes "a/".
fs::path Full_Path(const std::string &dir) {
  std::error_code ec;
  const fs::path full = fs::absolute(Path_From_Utf8(dir), ec);
  return (ec ? Path_From_Utf8(dir) : full).lexically_normal();
}

} // namespace

int Run_Job(const Job_Options &options, std::ostream &out, std::ostream &err) {
  const CliCommand &command = Command_Named("job");
  std::error_code ec;
  for (const auto &[name, folder] :
       {std::pair{"--exe-dir", &options.Exe_Dir}, std::pair{"--project-dir", &options.Project_Dir}})
    if (!fs::is_directory(*folder, ec))
      return Usage_Error(command, std::string(name) + " \"" + *folder + "\" is not a folder", err);
  Update_Choice choice;
  if (!Split_At_Three_Dots(options.IP, choice.IP))
    return Usage_Error(command, "--ip \"" + options.IP + "\" has fewer than three dots", err);
  if (options.Option != "0" && options.Option != "1" && options.Option != "2")
    return Usage_Error(command, "--option must be 0, 1 or 2", err);
  // The check above leaves exactly one digit character, so "2" gives 2.
  choice.Option = options.Option[0] - '0';
  if (options.Read_Back != "0" && options.Read_Back != "1")
    return Usage_Error(command, "--read-back must be 0 or 1", err);
  choice.Read_Back = options.Read_Back == "1";

  // The job names full paths: the updater does not run in our working folder.
  Workspace workspace;
  workspace.Exe_Dir = Full_Path(options.Exe_Dir);
  workspace.Master_Dir = workspace.Exe_Dir / "MASTER";
  workspace.Project_Dir = Full_Path(options.Project_Dir);
  if (const auto failure = Compile_XML_Parameter(workspace, choice)) {
    err << "cf20431-cli job: " << *failure << '\n';
    return Exit_Failure;
  }
  out << "wrote " << Utf8_Of(workspace.Exe_Dir / Job_File_Name) << '\n';
  return Exit_Ok;
}
