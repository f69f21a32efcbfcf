#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class Function_Table;
class MessageTable;
class Rule_Table;

// One sub-command of cf20431-cli: its name, one line for the command list and its usage text
// (the first line shows the arguments, the rest explains them).
struct CliCommand {
  const char *name;
  const char *summary;
  const char *usage;
};

constexpr int Exit_Ok = 0;
constexpr int Exit_Failure = 1;
constexpr int Exit_Usage = 2;

int Run_Messages(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
int Run_Compile(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
int Run_Dump(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
// The dump of an image file's bytes already read: Exit_Ok, or Exit_Failure for a size that is
// no image file's or a wrong checksum.
int Dump_Image(const std::string &bytes, std::ostream &out);
int Run_Validate(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
// validate's checks over the three project files, the DALI tables already read from
// DALI2_Access.xml. A file that exists but cannot be used fails with its reason. Prints every
// failure; true when all pass.
bool Validate_Project(const std::filesystem::path &project_dir, const Function_Table &functions,
                      const Rule_Table &rules, const MessageTable &messages, std::ostream &out);
// The options of the job command, as typed.
struct Job_Options {
  std::string Exe_Dir, Project_Dir, IP, Option, Read_Back;
};
int Run_Job(const Job_Options &options, std::ostream &out, std::ostream &err);
int Run_Check(const std::filesystem::path &project_dir, bool json, std::ostream &out,
              std::ostream &err);
int Run_Diff(const std::filesystem::path &a, const std::filesystem::path &b, std::ostream &out,
             std::ostream &err);
// TARGET and SOURCE: a workbook when the name ends in ".xlsx", otherwise a folder of CSV files.
int Run_Export(const std::filesystem::path &project_dir, const std::filesystem::path &target,
               std::ostream &out, std::ostream &err);
int Run_Import(const std::filesystem::path &project_dir, const std::filesystem::path &source,
               bool dry_run, std::ostream &out, std::ostream &err);

// NAME: addresses, data, chains or load. Without OUTPUT the SVG goes to `out`.
int Run_Picture(const std::filesystem::path &project_dir, const std::string &name,
                const std::optional<std::string> &output, std::ostream &out, std::ostream &err);
// report: PROJECT_DIR's report to Output (a file; "-" the standard output), by default
// PROJECT_DIR/report.html; a folder of projects: a page per project and index.html in Output.
// Language: a language file whose texts the report takes over the built-in English ones.
struct Report_Options {
  std::filesystem::path Dir;
  std::optional<std::string> Output, Language;
};
int Run_Report(const Report_Options &options, std::ostream &out, std::ostream &err);

int Run_History(const std::filesystem::path &project_dir, bool json, std::ostream &out,
                std::ostream &err);
int Run_Restore(const std::filesystem::path &project_dir, const std::string &number,
                std::ostream &out, std::ostream &err);

// A JSON string: quotes, backslashes and control characters escaped; other bytes (UTF-8) as
// they are.
std::string Json_String(const std::string &text);

// Prints a usage error with the command's usage text and returns Exit_Usage.
int Usage_Error(const CliCommand &command, const std::string &problem, std::ostream &err);

// A folder, or a link to one; anything else (or nothing) is not.
inline bool Is_Folder(const std::filesystem::path &path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}
const CliCommand &Command_Named(const char *name);
