// report: the commissioning report of a project, or of every project of a site.
#include <filesystem>
#include <iostream>

#include "Commands.h"
#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "localisation/Language.h"
#include "report/ProjectReport.h"
#include "report/SiteReport.h"

namespace fs = std::filesystem;

namespace {

int Report_Project(const fs::path &project_dir, const std::optional<std::string> &output,
                   std::ostream &out, std::ostream &err) {
  const MessageTable &messages = English_Messages();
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

int Report_Site(const fs::path &projects_dir, const fs::path &out_dir, std::ostream &out,
                std::ostream &err) {
  const Site_Report site = Write_Site_Report(projects_dir, out_dir, English_Messages());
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

int Run_Report(const fs::path &dir, const std::optional<std::string> &output, std::ostream &out,
               std::ostream &err) {
  const CliCommand &command = Command_Named("report");
  if (!Is_Folder(dir))
    return Usage_Error(command, "\"" + Utf8_Of(dir) + "\" is not a folder", err);
  if (Is_Project_Folder(dir))
    return Report_Project(dir, output, out, err);
  if (!output || *output == "-")
    return Usage_Error(command,
                       "\"" + Utf8_Of(dir) +
                           "\" holds no project files, so it is taken for a folder of projects: "
                           "name the output folder with -o OUT_DIR",
                       err);
  return Report_Site(dir, Path_From_Utf8(*output), out, err);
}
