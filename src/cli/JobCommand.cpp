#include <filesystem>
#include <map>

#include "Commands.h"
#include "shell/Workspace.h"
#include "update/UpdateJob.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *Option_Names[] = {"--exe-dir", "--project-dir", "--ip", "--option",
                                        "--read-back"};

// Reads "--name value" and "--name=value" pairs; every option once. Returns the problem, or
// an empty text when all five are there.
std::string Read_Options(const std::vector<std::string> &args,
                         std::map<std::string, std::string> &values) {
  for (size_t at = 0; at < args.size(); ++at) {
    std::string name = args[at];
    std::string value;
    const size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.erase(equals);
    } else if (at + 1 < args.size()) {
      value = args[++at];
    } else {
      return "missing value of " + name;
    }
    bool known = false;
    for (const char *option : Option_Names)
      known = known || name == option;
    if (!known)
      return "unknown argument \"" + name + "\"";
    if (!values.emplace(name, value).second)
      return name + " given twice";
  }
  for (const char *option : Option_Names)
    if (!values.count(option))
      return std::string("missing ") + option;
  return {};
}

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

fs::path Full_Path(const std::string &dir) {
  std::error_code ec;
  const fs::path full = fs::absolute(dir, ec);
  return (ec ? fs::path(dir) : full).lexically_normal();
}

} // namespace

int Run_Job(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  const CliCommand &command = Command_Named("job");
  std::map<std::string, std::string> values;
  if (const std::string problem = Read_Options(args, values); !problem.empty())
    return Usage_Error(command, problem, err);

  std::error_code ec;
  for (const char *folder : {"--exe-dir", "--project-dir"})
    if (!fs::is_directory(values[folder], ec))
      return Usage_Error(command,
                         std::string(folder) + " \"" + values[folder] + "\" is not a folder", err);
  Update_Choice choice;
  if (!Split_At_Three_Dots(values["--ip"], choice.IP))
    return Usage_Error(command, "--ip \"" + values["--ip"] + "\" has fewer than three dots", err);
  const std::string &option = values["--option"];
  if (option != "0" && option != "1" && option != "2")
    return Usage_Error(command, "--option must be 0, 1 or 2", err);
  choice.Option = option[0] - '0';
  const std::string &read_back = values["--read-back"];
  if (read_back != "0" && read_back != "1")
    return Usage_Error(command, "--read-back must be 0 or 1", err);
  choice.Read_Back = read_back == "1";

  // The job names full paths: the updater does not run in our working folder.
  Workspace workspace;
  workspace.Exe_Dir = Full_Path(values["--exe-dir"]);
  workspace.Master_Dir = workspace.Exe_Dir / "MASTER";
  workspace.Project_Dir = Full_Path(values["--project-dir"]);
  if (const auto failure = Compile_XML_Parameter(workspace, choice)) {
    err << "cf20431-cli job: " << *failure << '\n';
    return Exit_Failure;
  }
  out << "wrote " << (workspace.Exe_Dir / Job_File_Name).string() << '\n';
  return Exit_Ok;
}
