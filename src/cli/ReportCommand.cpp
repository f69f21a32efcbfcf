// report: the commissioning report of a project, or of every project of a site.
#include <filesystem>
#include <iostream>

#include "Commands.h"
#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "localisation/Language.h"
#include "localisation/LanguageFile.h"
#include "localisation/MessageTable.h"
#include "report/ProjectReport.h"
#include "report/SiteReport.h"

namespace fs = std::filesystem;

namespace {

// "-o -" sends the page to standard output; no -o writes PROJECT_DIR/report.html through
// Write_Project_Report; any other -o writes that file atomically. The same target path is the one
// named on success.
int Report_Project(const fs::path &project_dir, const std::optional<std::string> &output,
                   const MessageTable &messages, std::ostream &out, std::ostream &err) {
  const std::string html = Report_Html(Gather_Report_Facts(project_dir, messages), messages);
  if (output && *output == "-") {
    out << html;
    out.flush();
    return Exit_Ok;
  }
  const fs::path target = output ? Path_From_Utf8(*output) : project_dir / Report_File_Name;
  const auto problem =
      output ? Write_File_Atomically(target, html) : Write_Project_Report(project_dir, html);
  if (problem) {
    err << "cf20431-cli report: the report was not written: " << *problem << '\n';
    return Exit_Failure;
  }
  out << "report written to " << Utf8_Of(target) << '\n';
  return Exit_Ok;
}

// A row without a page is reported on err with its reason and the others still count; a failed
// index ends as a failure at once, and otherwise the exit status is Exit_Ok only when All_Written
// holds.
int Report_Site(const fs::path &projects_dir, const fs::path &out_dir, const MessageTable &messages,
                std::ostream &out, std::ostream &err) {
  const Site_Report site = Write_Site_Report(projects_dir, out_dir, messages);
  size_t written = 0;
  for (const Site_Row &row : site.Rows) {
    if (row.Page.empty())
      err << row.Project << ": " << row.Reason << '\n';
    else
      ++written;
  }
  if (site.Index_Problem) {
    err << "cf20431-cli report: the index was not written: " << *site.Index_Problem << '\n';
    return Exit_Failure;
  }
  out << written << " of " << site.Rows.size()
      << " project reports written; index: " << Utf8_Of(out_dir / "index.html") << '\n';
  return site.All_Written() ? Exit_Ok : Exit_Failure;
}

} // namespace

int Run_Report(const Report_Options &options, std::ostream &out, std::ostream &err) {
  const CliCommand &command = Command_Named("report");
  const fs::path &dir = options.Dir;
  if (!Is_Folder(dir))
    return Usage_Error(command, "\"" + Utf8_Of(dir) + "\" is not a folder", err);
  // A folder that is not a project is taken as a folder of projects and needs a real output
  // folder: no -o, or "-o -", is refused here, so *options.Output is set whenever Report_Site is
  // reached below.
  const bool project = Is_Project_Folder(dir);
  if (!project && (!options.Output || *options.Output == "-"))
    return Usage_Error(command,
                       "\"" + Utf8_Of(dir) +
                           "\" holds no project files, so it is taken for a folder of projects: "
                           "name the output folder with -o OUT_DIR",
                       err);
  // The language file is read before the branch so one project and a whole site get the same
  // texts; an unreadable file stops the command before any report is made.
  MessageTable messages;
  Build_Default_Messages(messages);
  if (options.Language) {
    const fs::path file = Path_From_Utf8(*options.Language);
    const Input_File read = Parse_Language_File(messages, file);
    if (!read.Read()) {
      err << "cf20431-cli report: " << Input_Problem(file, read) << '\n';
      return Exit_Failure;
    }
  }
  if (project)
    return Report_Project(dir, options.Output, messages, out, err);
  return Report_Site(dir, Path_From_Utf8(*options.Output), messages, out, err);
}
