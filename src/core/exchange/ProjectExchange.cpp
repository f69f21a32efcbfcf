#include "exchange/ProjectExchange.h"

#include <algorithm>
#include <cctype>

#include "common/AtomicFile.h"
#include "common/DecimalNumber.h"
#include "common/PathText.h"
#include "dali/DaliFilesSave.h"
#include "exchange/WorkbookReader.h"
#include "exchange/WorkbookWriter.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"

namespace fs = std::filesystem;

namespace {

using Problems = std::vector<Exchange_Problem>;

ProjectFiles Files_Of(const fs::path &project_dir) {
  Workspace workspace;
  workspace.Project_Dir = project_dir;
  Set_Files(workspace);
  return workspace.Files;
}

// Writes both files together: a failed import changes no project file. A dry run makes every
// check of the write, writing nothing, so that it passes exactly when the write would.
void Write_Project(const ProjectFiles &files, const Project_Tables &tables, bool dry_run,
                   Import_Result &result) {
  const auto failure = dry_run
                           ? Check_DALI_Files(files, tables.Devices, tables.Functions, tables.Rules)
                           : Save_DALI_Files(files, tables.Devices, tables.Functions, tables.Rules);
  if (failure) {
    result.Problems.push_back({Utf8_Of(failure->File.filename()), 0, 0, failure->Reason});
    result.Files_Changed = !failure->All_Old;
  }
}

// The project's tables, or nothing and `problem` set, placed at the bare name of the file;
// `stored` receives what the files hold beyond them.
std::unique_ptr<Project_Tables> Load_Tables(const fs::path &project_dir, Exchange_Problem &problem,
                                            Stored_Values *stored = nullptr) {
  auto tables = std::make_unique<Project_Tables>();
  if (auto failure = Load_Project_Tables(project_dir, *tables, stored)) {
    problem = {Utf8_Of(failure->File.filename()), 0, 0, std::move(failure->Reason)};
    return nullptr;
  }
  return tables;
}

std::optional<std::string> Check_Project_Dir(const fs::path &project_dir) {
  std::error_code ec;
  if (!fs::is_directory(project_dir, ec))
    return "\"" + Utf8_Of(project_dir) + "\" is not a folder";
  return std::nullopt;
}

} // namespace

bool Is_Workbook_Path(const fs::path &path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xlsx";
}

std::optional<std::string> Write_Exchange(const Project_Tables &tables, const fs::path &target) {
  if (Is_Workbook_Path(target))
    return Write_Workbook(tables, target);
  return Write_Csv_Files(tables, target);
}

Exchange_Read Read_Exchange(const fs::path &source, const MessageTable &messages, char separator) {
  Exchange_Read read;
  Sheet_Texts sheets = Is_Workbook_Path(source) ? Read_Workbook(source, read.Problems)
                                                : Read_Csv_Files(source, read.Problems);
  read.Tables = Tables_From_Sheets(std::move(sheets), messages, separator, read.Problems);
  return read;
}

std::optional<std::string> Export_Project(const fs::path &project_dir, const fs::path &target) {
  if (auto problem = Check_Project_Dir(project_dir))
    return problem;
  Exchange_Problem problem;
  const auto tables = Load_Tables(project_dir, problem);
  if (!tables)
    return problem.Text;
  return Write_Exchange(*tables, target);
}

Import_Result Import_Project(const fs::path &project_dir, const fs::path &source,
                             const MessageTable &messages, char separator, bool dry_run) {
  Import_Result result;
  Problems &problems = result.Problems;
  if (Check_Project_Dir(project_dir)) {
    problems.push_back({Utf8_Of(project_dir), 0, 0, "not a folder"});
    return result;
  }
  Exchange_Problem load_problem;
  Stored_Values stored;
  const auto before = Load_Tables(project_dir, load_problem, &stored);
  if (!before) {
    problems.push_back(std::move(load_problem));
    return result;
  }
  Exchange_Read read = Read_Exchange(source, messages, separator);
  problems = std::move(read.Problems);
  if (!read.Tables)
    return result;
  // In the files' terms, not the tables': what the files hold and the tables do not keep (a
  // dimming mode, an Event, rows beyond a list) is lost by the write too.
  result.Changes = List_File_Changes(stored, *before, *read.Tables);
  Write_Project(Files_Of(project_dir), *read.Tables, dry_run, result);
  result.Written = !dry_run && result.Problems.empty();
  return result;
}

Import_Result Import_Project(const fs::path &project_dir, const fs::path &source, bool dry_run) {
  return Import_Project(project_dir, source, English_Messages(), Decimal_Separator(), dry_run);
}

std::optional<std::string> Export_Csv(const fs::path &project_dir, const fs::path &out_dir) {
  // A folder path with its separator has no extension: it always names the CSV files' folder.
  return Export_Project(project_dir, out_dir / "");
}

Import_Result Import_Csv(const fs::path &project_dir, const fs::path &in_dir,
                         const MessageTable &messages, char separator) {
  return Import_Project(project_dir, in_dir / "", messages, separator);
}

Import_Result Import_Csv(const fs::path &project_dir, const fs::path &in_dir) {
  return Import_Csv(project_dir, in_dir, English_Messages(), Decimal_Separator());
}
