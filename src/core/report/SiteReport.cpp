/*
 * Builds a site overview: for each project folder under a root it gathers the report facts, writes
 * the project's page into a pages folder and turns the same facts into one index row, then writes
 * an index page from all rows. Write_Site_Report hands project indices to worker threads through
 * one atomic counter, and each thread writes only its own slot of Rows, so the rows keep the
 * listed order. A failure in one project is caught in Report_One and becomes that row's reason.
 * The index is written last, so it links only pages whose write succeeded.
 */
#include "report/SiteReport.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "common/LocalTime.h"
#include "common/MessageFormat.h"
#include "common/PathText.h"
#include "common/TrimBlanks.h"
#include "history/HistoryReasons.h"
#include "localisation/MessageTable.h"
#include "report/HtmlText.h"
#include "report/ProjectReport.h"
#include "report/ReportMessages.h"
#include "report/ReportStyle.h"
#include "shell/Projects.h"

namespace fs = std::filesystem;
namespace M = Report_Messages;

// Any of the three file names counts when Look_At_Path sees anything other than a missing entry,
// so an unreadable entry of that name still marks a project.
bool Is_Project_Folder(const fs::path &dir) {
  for (const char *name : {"ParGen.xml", "DALI_Access.xml", "DALI2_Access.xml"})
    if (Look_At_Path(dir / name).What != Path_Look::Kind::Missing)
      return true;
  std::error_code ec;
  // The error_code overload gives false instead of throwing when bin cannot be examined.
  return fs::is_directory(dir / "bin", ec);
}

Site_Row Site_Row_Of(const Report_Facts &facts, const MessageTable &messages) {
  Site_Row row;
  row.Project = facts.Project_Name;
  row.Report_Made = true;
  row.Passed = facts.Passed();
  // -1 makes Site_Index_Html show Not_Made instead of a count; notes made with none found give 0.
  row.Notes = facts.Notes_Made ? static_cast<int>(facts.Notes.size()) : -1;
  // Only the first unusable file goes into Reason, as its name, ": " and its problem; later ones
  // are not shown.
  for (const File_Validation &file : facts.Validation)
    if (!file.Unusable.empty() && row.Reason.empty())
      row.Reason = file.File + ": " + file.Unusable;
  const Since_Last_Update &since = facts.Since;
  // An unreadable history takes Reason only when no unusable file already did, and it leaves
  // Last_Update and Changed_Since empty.
  if (!facts.History_Problem.empty()) {
    if (row.Reason.empty())
      row.Reason = Fill_Texts(messages.Text(M::History_Unreadable),
                              {History_Reason_In_Words(facts.History_Problem, messages)});
  } else if (!since.Last) {
    row.Last_Update = messages.Text(M::Never_Updated);
  } else {
    row.Last_Update =
        Display_Time(since.Last->Manifest.Local_Time) + " " + since.Last->Manifest.Device_Address;
    // No change list means the comparison could not be made; Since.Problem then gives the reason.
    if (!since.Changes)
      row.Changed_Since = Fill_Texts(messages.Text(M::Cannot_Compare),
                                     {History_Reason_In_Words(since.Problem, messages)});
    else if (since.Changes->empty())
      row.Changed_Since = messages.Text(M::Unchanged);
    else
      row.Changed_Since = Format_Message(messages.Text(M::Changed_Count),
                                         {static_cast<long long>(since.Changes->size())});
  }
  // A failed newer update is appended after whatever Changed_Since holds, separated by "; ", even
  // when the history was unreadable or had no update.
  if (since.Failed) {
    const std::string failed = Fill_Texts(messages.Text(M::Newer_Update_Failed),
                                          {Display_Time(since.Failed->Manifest.Local_Time) + " " +
                                           since.Failed->Manifest.Device_Address + ": " +
                                           since.Failed->Manifest.Updater_Ending});
    row.Changed_Since += (row.Changed_Since.empty() ? "" : "; ") + failed;
  }
  return row;
}

std::string Site_Index_Html(const std::string &site_name, const std::string &made_at,
                            const std::vector<Site_Row> &rows, const MessageTable &messages) {
  // Message texts are trimmed and escaped here; the site name and the row texts are escaped
  // separately below.
  const auto text = [&messages](int index) { return Html_Text(Trim_Blanks(messages.Text(index))); };
  std::string html;
  // A rough 400 characters per row spares regrowing the string; it sets no limit.
  html.reserve(512 + rows.size() * 400);
  html += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
          "<meta charset=\"utf-8\"/><title>";
  html += text(M::Site_Title) + " - " + Html_Text(site_name);
  html += "</title><style>";
  html += Report_Style;
  html += "</style></head><body><h1>" + text(M::Site_Title) + "</h1>";
  html += "<table class=\"facts\"><tbody><tr><th>" + text(M::Folder) +
          "</th><td id=\"site-name\">" + Html_Text(site_name) + "</td></tr><tr><th>" +
          text(M::Made_On) + "</th><td>" + Html_Text(Display_Time(made_at)) +
          "</td></tr></tbody></table>";
  html += "<p>" +
          Html_Text(Format_Message(messages.Text(M::Project_Count),
                                   {static_cast<long long>(rows.size())})) +
          "</p>";
  html += "<table class=\"site\"><thead><tr><th>" + text(M::Project) + "</th><th>" +
          text(M::Checks) + "</th><th>" + text(M::Notes) + "</th><th>" + text(M::History_Title) +
          "</th><th>" + text(M::Changed_Since) + "</th><th>" + text(M::Reason) +
          "</th></tr></thead><tbody>";
  for (const Site_Row &row : rows) {
    html += "<tr><td>";
    // Without a page (the write failed or the report was never made) the name is shown without a
    // link.
    if (row.Page.empty())
      html += Html_Text(row.Project);
    else
      html += "<a href=\"" + Html_Text(row.Page) + "\">" + Html_Text(row.Project) + "</a>";
    html += "</td>";
    // A row whose facts could not be gathered shows Fail and Not_Made in place of the check result
    // and the notes count.
    if (!row.Report_Made)
      html += "<td class=\"fail\">" + text(M::Fail) + "</td><td>" + text(M::Not_Made) + "</td>";
    else
      html += std::string(row.Passed ? "<td class=\"pass\">" : "<td class=\"fail\">") +
              text(row.Passed ? M::Pass : M::Fail) + "</td><td class=\"number\">" +
              (row.Notes < 0 ? text(M::Not_Made) : std::to_string(row.Notes)) + "</td>";
    html += "<td>" + Html_Text(row.Last_Update) + "</td><td>" + Html_Text(row.Changed_Since) +
            "</td><td>" + Html_Text(row.Reason) + "</td></tr>";
  }
  html += "</tbody></table></body></html>\n";
  return html;
}

// False when the index failed or when any one row lacks a page.
bool Site_Report::All_Written() const {
  if (Index_Problem)
    return false;
  return std::all_of(Rows.begin(), Rows.end(),
                     [](const Site_Row &row) { return !row.Page.empty(); });
}

namespace {

// One project: its page written, its row filled. Nothing a project holds stops the others.
Site_Row Report_One(const fs::path &project_dir, const std::string &name, const fs::path &pages_dir,
                    const MessageTable &messages) {
  // The name is set first so that a row built in the catch still names the project.
  Site_Row row;
  row.Project = name;
  try {
    const Report_Facts facts = Gather_Report_Facts(project_dir, messages);
    row = Site_Row_Of(facts, messages);
    // The listed name replaces the one Site_Row_Of took from the facts, so the row, the page file
    // and its link all use one name.
    row.Project = name;
    const std::string page_name = name + ".html";
    // On a failed write the row keeps its facts but gets no Page, so All_Written turns false and
    // the index shows the name without a link.
    if (const auto problem = Write_File_Atomically(pages_dir / Path_From_Utf8(page_name),
                                                   Report_Html(facts, messages))) {
      row.Reason = Fill_Texts(messages.Text(M::Not_Reported), {*problem});
      return row;
    }
    // The link is relative to the index, e.g. a project "Plant 1" gives projects/Plant%201.html.
    row.Page = std::string(Site_Pages_Folder) + "/" + Url_Segment(page_name);
  } catch (const std::exception &error) {
    row.Report_Made = false;
    row.Reason = Fill_Texts(messages.Text(M::Not_Reported), {error.what()});
  }
  return row;
}

bool Same_Folder(const fs::path &a, const fs::path &b) {
  std::error_code ec;
  // With error_code, a path that is missing or cannot be compared gives false, so such a name
  // stays in the list.
  return fs::equivalent(a, b, ec);
}

} // namespace

Site_Report Write_Site_Report(const fs::path &projects_dir, const fs::path &out_dir,
                              const MessageTable &messages, unsigned threads) {
  Site_Report report;
  const fs::path pages_dir = out_dir / Site_Pages_Folder;
  std::error_code ec;
  // Made first so every worker can write its page; on failure nothing is written and only
  // Index_Problem is set.
  fs::create_directories(pages_dir, ec);
  if (ec) {
    report.Index_Problem = "cannot make the folder \"" + Utf8_Of(pages_dir) + "\": " + ec.message();
    return report;
  }
  std::vector<std::string> names = List_Projects(projects_dir);
  // Drops the output folder when it lies among the projects, so the site's own pages are never
  // reported as a project.
  std::erase_if(names, [&](const std::string &name) {
    return Same_Folder(projects_dir / Path_From_Utf8(name), out_dir);
  });
  report.Rows.resize(names.size());

  // 0 asks for one thread per core; hardware_concurrency may report 0, hence the floor of 1.
  if (threads == 0)
    threads = std::max(1u, std::thread::hardware_concurrency());
  // Never more threads than projects and at least one: e.g. 8 cores and 3 projects give 3 threads,
  // no projects give 1.
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, names.size())));
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // Each increment claims a distinct index, so each Rows slot is written by one thread only;
    // Rows was sized beforehand, so it never reallocates while threads write.
    for (size_t i = next++; i < names.size(); i = next++)
      report.Rows[i] =
          Report_One(projects_dir / Path_From_Utf8(names[i]), names[i], pages_dir, messages);
  };
  std::vector<std::thread> pool;
  // Starts threads-1 helpers; the calling thread works as the last one.
  for (unsigned t = 1; t < threads; ++t)
    pool.emplace_back(work);
  work();
  // Joining before the index is built ensures every row is filled when Site_Index_Html reads them.
  for (std::thread &thread : pool)
    thread.join();

  // The index is named after the last part of the projects folder's path and stamped with the
  // current local time.
  if (const auto problem = Write_File_Atomically(
          out_dir / "index.html",
          Site_Index_Html(Project_Name_Of(projects_dir), Local_Time_Now(), report.Rows, messages)))
    report.Index_Problem = *problem;
  return report;
}
