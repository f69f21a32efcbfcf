// diff, export and import: the commissioning aids over whole configurations.
#include <filesystem>

#include "Commands.h"
#include "check/ImageDiff.h"
#include "common/PathText.h"
#include "exchange/ProjectExchange.h"
#include "history/HistoryCompare.h"

namespace fs = std::filesystem;

int Run_Diff(const fs::path &a, const fs::path &b, std::ostream &out, std::ostream &err) {
  std::string error;
  // A side is an update record ("DIR@N", "DIR@last"), an image file or a project folder.
  const auto load = [&error](const fs::path &path) {
    bool is_record = false;
    std::optional<Diff_Side> side = Load_Record_Side(Utf8_Of(path), is_record, error);
    // Load_Record_Side decides whether the text names an update record. Only when it does not is
    // the path loaded as an image file or a project folder, so a record that fails to load is
    // never retried as a path.
    return is_record ? side : Load_Diff_Side(path, error);
  };
  std::optional<Diff_Side> first = load(a);
  // The second side is loaded only when the first one loaded, so `error` keeps the first failure's
  // message.
  std::optional<Diff_Side> second = first ? load(b) : std::nullopt;
  const auto changes = first && second ? Diff_Configurations(*first, *second, error) : std::nullopt;
  // A failed load or a failed comparison, explained in `error`, exits with Exit_Usage.
  // Exit_Failure is kept for configurations that differ.
  if (!changes) {
    err << "cf20431-cli diff: " << error << '\n';
    return Exit_Usage;
  }
  // What a user set first; what the compiler worked out from it in a block of its own.
  bool derived_seen = false;
  // There are two passes over the changes. The first prints the user-set changes in their order;
  // the second indents the derived ones under a heading that prints once, and only if at least one
  // derived change exists.
  for (const Config_Change &change : *changes)
    if (!change.Derived)
      out << Change_Text(change) << '\n';
  for (const Config_Change &change : *changes)
    if (change.Derived) {
      if (!derived_seen)
        out << "worked out by the compiler:\n";
      derived_seen = true;
      out << "  " << Change_Text(change) << '\n';
    }
  out.flush();
  // The status says whether anything differs: Exit_Ok for equal configurations, Exit_Failure when
  // there is any change.
  return changes->empty() ? Exit_Ok : Exit_Failure;
}

int Run_Export(const fs::path &project_dir, const fs::path &target, std::ostream &out,
               std::ostream &err) {
  if (!Is_Folder(project_dir))
    return Usage_Error(Command_Named("export"), "\"" + Utf8_Of(project_dir) + "\" is not a folder",
                       err);
  if (const auto failure = Export_Project(project_dir, target)) {
    err << "cf20431-cli export: " << *failure << '\n';
    return Exit_Failure;
  }
  // A workbook target is a single file; any other target is a folder that receives the three CSV
  // files.
  if (Is_Workbook_Path(target))
    out << "wrote " << Utf8_Of(target) << '\n';
  else
    for (const char *name : {Devices_Csv_Name, Rules_Csv_Name, Functions_Csv_Name})
      out << "wrote " << Utf8_Of(target / name) << '\n';
  return Exit_Ok;
}

int Run_Import(const fs::path &project_dir, const fs::path &source, bool dry_run, std::ostream &out,
               std::ostream &err) {
  if (!Is_Folder(project_dir))
    return Usage_Error(Command_Named("import"), "\"" + Utf8_Of(project_dir) + "\" is not a folder",
                       err);
  // A source counts as a workbook by its name alone; any other source must be an existing folder.
  if (!Is_Workbook_Path(source) && !Is_Folder(source))
    return Usage_Error(Command_Named("import"),
                       "\"" + Utf8_Of(source) + "\" is neither a .xlsx file nor a folder", err);
  const Import_Result result = Import_Project(project_dir, source, dry_run);
  // Problems print on the standard output even when the import fails, before the summary goes to
  // the error output.
  for (const Exchange_Problem &problem : result.Problems)
    out << Problem_Text(problem) << '\n';
  if (!result.Ok()) {
    // Files_Changed separates a failed import that touched the project files from one that left
    // them unchanged.
    err << "cf20431-cli import: " << result.Problems.size() << " problem(s); "
        << (result.Files_Changed ? "a project file could not be put back"
                                 : "the project files were not changed")
        << '\n';
    return Exit_Failure;
  }
  for (const Value_Change &change : result.Changes)
    out << Change_Text(change) << '\n';
  out << Change_Count_Text(result.Changes.size()) << '\n';
  // A dry run prints the same change list and count, then prints this note in place of the two
  // "wrote" lines.
  if (dry_run) {
    out << "dry run: nothing written\n";
    return Exit_Ok;
  }
  out << "wrote " << Utf8_Of(project_dir / "DALI_Access.xml") << '\n'
      << "wrote " << Utf8_Of(project_dir / "DALI2_Access.xml") << '\n';
  return Exit_Ok;
}
