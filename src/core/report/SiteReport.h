#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class MessageTable;
struct Report_Facts;

// The report of a whole site: a folder of project folders, a page per project and one index page
// listing them, so a site of hundreds of gateways is overseen at a glance.

// A folder is a project when it holds a project file or the bin folder New Configuration makes;
// any other folder is taken for a folder of projects.
bool Is_Project_Folder(const std::filesystem::path &dir);

// One line of the index.
struct Site_Row {
  std::string Project;
  // The page's link relative to the index ("projects/Plant%201.html"); empty when no page was
  // written.
  std::string Page;
  bool Report_Made = false;
  bool Passed = false;
  // The notes of check; -1 when they could not be made.
  int Notes = -1;
  std::string Last_Update;
  std::string Changed_Since;
  // Why the project is not wholly readable, or why no report of it was written.
  std::string Reason;
};

// The row of a project whose report was made.
Site_Row Site_Row_Of(const Report_Facts &facts, const MessageTable &messages);

std::string Site_Index_Html(const std::string &site_name, const std::string &made_at,
                            const std::vector<Site_Row> &rows, const MessageTable &messages);

struct Site_Report {
  // In the order of the projects' names (as Open Configuration lists them).
  std::vector<Site_Row> Rows;
  // Why the index could not be written; nothing when it was.
  std::optional<std::string> Index_Problem;

  bool All_Written() const;
};

// The folder the project pages go into, under the output folder.
inline constexpr const char *Site_Pages_Folder = "projects";

// Writes OUT_DIR/projects/<project>.html for every project folder under `projects_dir`, then
// OUT_DIR/index.html. The projects are worked on by `threads` threads (0: one per core); a
// project whose report cannot be made or written is a row with its reason, never a stop. The
// output folder is no project of the site, even when it lies among them.
Site_Report Write_Site_Report(const std::filesystem::path &projects_dir,
                              const std::filesystem::path &out_dir, const MessageTable &messages,
                              unsigned threads = 0);
