// diff, export and import: the commissioning aids over whole configurations.
#include <filesystem>

#include "Commands.h"
#include "check/CsvExchange.h"
#include "check/ImageDiff.h"
#include "common/PathText.h"

namespace fs = std::filesystem;

namespace {

bool Is_Folder(const fs::path &path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

} // namespace

int Run_Diff(const fs::path &a, const fs::path &b, std::ostream &out, std::ostream &err) {
  std::string error;
  std::optional<Diff_Side> first = Load_Diff_Side(a, error);
  std::optional<Diff_Side> second = first ? Load_Diff_Side(b, error) : std::nullopt;
  const auto lines = first && second ? Diff_Configurations(*first, *second, error) : std::nullopt;
  if (!lines) {
    err << "cf20431-cli diff: " << error << '\n';
    return Exit_Usage;
  }
  for (const std::string &line : *lines)
    out << line << '\n';
  out.flush();
  return lines->empty() ? Exit_Ok : Exit_Failure;
}

int Run_Export(const fs::path &project_dir, const fs::path &out_dir, std::ostream &out,
               std::ostream &err) {
  if (!Is_Folder(project_dir))
    return Usage_Error(Command_Named("export"), "\"" + Utf8_Of(project_dir) + "\" is not a folder",
                       err);
  if (const auto failure = Export_Csv(project_dir, out_dir)) {
    err << "cf20431-cli export: " << *failure << '\n';
    return Exit_Failure;
  }
  for (const char *name : {Devices_Csv_Name, Rules_Csv_Name, Functions_Csv_Name})
    out << "wrote " << Utf8_Of(out_dir / name) << '\n';
  return Exit_Ok;
}

int Run_Import(const fs::path &project_dir, const fs::path &in_dir, std::ostream &out,
               std::ostream &err) {
  for (const fs::path &folder : {project_dir, in_dir})
    if (!Is_Folder(folder))
      return Usage_Error(Command_Named("import"), "\"" + Utf8_Of(folder) + "\" is not a folder",
                         err);
  const Import_Result result = Import_Csv(project_dir, in_dir);
  for (const Csv_Problem &problem : result.Problems)
    out << Problem_Text(problem) << '\n';
  if (!result.Ok()) {
    err << "cf20431-cli import: " << result.Problems.size()
        << " problem(s); the project files were not changed\n";
    return Exit_Failure;
  }
  out << "wrote " << Utf8_Of(project_dir / "DALI_Access.xml") << '\n'
      << "wrote " << Utf8_Of(project_dir / "DALI2_Access.xml") << '\n';
  return Exit_Ok;
}
