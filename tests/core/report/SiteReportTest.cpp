/*
 * Builds a site of projects and checks Write_Site_Report. The function reads each project folder,
 * writes one page per project under the output folder plus an index.html linking to them, and
 * returns one row per project. The fixture plants a readable project, an unreadable one, and one
 * whose page path is taken by a folder. Other tests compare thread counts and pin down what counts
 * as a project folder.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "core/report/ReportTestSupport.h"
#include "localisation/Language.h"
#include "report/SiteReport.h"
#include "support/core/MaximalProject.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// "%20" back to " ": where a link of the index leads.
std::string Url_Decoded(const std::string &link) {
  std::string text;
  for (size_t i = 0; i < link.size(); ++i) {
    // A "%" with two characters after it becomes the byte those hex digits give: in "a%20b" the
    // digits "20" give 32, a blank, and the index then skips to "b".
    if (link[i] == '%' && i + 2 < link.size()) {
      text += static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      text += link[i];
    }
  }
  return text;
}

struct SiteReportTest : ::testing::Test {
  TempDir site;
  fs::path Projects() const { return site / "PROJECTS"; }
  // The output folder lies among the projects: it is no project of the site.
  fs::path Out() const { return Projects() / "site-report"; }

  void SetUp() override {
    // A blank, a "#" and non-ASCII letters in the name force the index link to be percent-encoded.
    Write_Maximal_Project(Projects() / Path_From_Utf8("Hall #1 Caf\xC3\xA9"));
    Write_Maximal_Project(Projects() / "broken");
    // An unclosed element makes this project unreadable while its folder still counts as a
    // project.
    site.Write("PROJECTS/broken/DALI2_Access.xml", "<DALI2_Access><unclosed></DALI2_Access>");
    Write_Maximal_Project(Projects() / "blocked");
    // A folder where the page of "blocked" would go: that page cannot be written.
    fs::create_directories(Out() / Site_Pages_Folder / "blocked.html");
    // Neither the plain file nor the empty hidden folder becomes a row, which leaves three rows.
    site.Write("PROJECTS/notes.txt", "not a project");
    fs::create_directories(Projects() / ".hidden");
  }
};

// One project that cannot be read and one whose page cannot be written are rows with their
// reasons; the others are reported, and the index links to every page written.
TEST_F(SiteReportTest, EveryProjectIsARowAndOneFailureStopsNothing) {
  const Site_Report report = Write_Site_Report(Projects(), Out(), English_Messages(), 2);
  EXPECT_EQ(report.Index_Problem, std::nullopt);
  EXPECT_FALSE(report.All_Written());
  // Rows come in letter order ignoring case; byte order would put "Hall" first, since "H" precedes
  // "b".
  ASSERT_EQ(report.Rows.size(), 3u);
  const Site_Row &blocked = report.Rows[0], &broken = report.Rows[1], &hall = report.Rows[2];
  EXPECT_EQ(blocked.Project, "blocked");
  EXPECT_EQ(blocked.Page, "");
  // rfind(prefix, 0) == 0 checks that the reason starts with the prefix.
  EXPECT_EQ(blocked.Reason.rfind("No report: ", 0), 0u) << blocked.Reason;
  EXPECT_EQ(broken.Project, "broken");
  // The unreadable project fails with Notes -1 and a reason naming the file, yet its page is still
  // written.
  EXPECT_FALSE(broken.Passed);
  EXPECT_EQ(broken.Notes, -1);
  EXPECT_EQ(broken.Reason.rfind("DALI2_Access.xml: ", 0), 0u) << broken.Reason;
  EXPECT_EQ(broken.Page, "projects/broken.html");
  EXPECT_TRUE(hall.Passed);
  EXPECT_EQ(hall.Notes, 44); // gear-not-enabled for every third address
  EXPECT_EQ(hall.Reason, "");
  EXPECT_EQ(hall.Last_Update, "The configuration was never sent to the device.");

  const std::optional<std::string> index = Read_Whole_File(Out() / "index.html");
  ASSERT_TRUE(index);
  pugi::xml_document doc;
  ASSERT_TRUE(Parse_Page(*index, doc));
  const auto rows = Body_Rows(doc, "//table[@class='site']");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "blocked");
  EXPECT_EQ(rows[0][1], "pass"); // its checks ran; its page is what failed
  EXPECT_EQ(rows[0][5], blocked.Reason);
  // A Notes value of -1 shows as "not made" in the third column, where Hall's row shows 44.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"broken", "fail", "not made",
                                               "The configuration was never sent to the device.",
                                               "", broken.Reason}));
  EXPECT_EQ(rows[2][1], "pass");
  EXPECT_EQ(rows[2][2], "44");
  const pugi::xpath_node_set links = doc.select_nodes("//table[@class='site']//a");
  ASSERT_EQ(links.size(), 2u);
  // Each link is percent-decoded and taken relative to the output folder; it must open a page that
  // parses and whose project-name cell holds the link's text.
  for (const pugi::xpath_node &link : links) {
    const fs::path page =
        Out() / Path_From_Utf8(Url_Decoded(link.node().attribute("href").value()));
    const std::optional<std::string> html = Read_Whole_File(page);
    ASSERT_TRUE(html) << page;
    pugi::xml_document project_page;
    EXPECT_TRUE(Parse_Page(*html, project_page));
    EXPECT_EQ(All_Text(project_page.select_node("//td[@id='project-name']").node()),
              All_Text(link.node()));
  }
  // The blank stays %20 and "#" stays %23, so the "#" cannot start a URL fragment.
  const std::vector<std::string> links_out = {"a href=\"projects/broken.html\"",
                                              "a href=\"projects/Hall%20%231%20Caf%C3%A9.html\""};
  EXPECT_EQ(Outside_References(doc), links_out);
}

// Each project is worked on by one thread and its row lands in its own place.
TEST_F(SiteReportTest, ThreadsGiveTheRowsOneThreadGives) {
  for (int n = 0; n < 9; ++n)
    Write_Maximal_Project(Projects() / ("extra " + std::to_string(n)));
  // Each row shrinks to project, page, pass flag, notes and the first 20 characters of its reason.
  const auto summary = [](const Site_Report &report) {
    std::vector<std::string> lines;
    for (const Site_Row &row : report.Rows)
      lines.push_back(row.Project + "|" + row.Page + "|" + std::to_string(row.Passed) + "|" +
                      std::to_string(row.Notes) + "|" + row.Reason.substr(0, 20));
    return lines;
  };
  const auto one = summary(Write_Site_Report(Projects(), Out(), English_Messages(), 1));
  // The second run writes into the same output folder and must yield the same rows in the same
  // order.
  const auto four = summary(Write_Site_Report(Projects(), Out(), English_Messages(), 4));
  EXPECT_EQ(one.size(), 12u);
  EXPECT_EQ(one, four);
}

TEST(SiteReport, AProjectFolderIsOneWithAProjectFileOrABinFolder) {
  TempDir dir;
  // An empty folder is no project, nor is one holding only a subfolder such as Plant. A bin
  // subfolder is enough, as is any one of the three project files, even when empty.
  EXPECT_FALSE(Is_Project_Folder(dir.Path()));
  fs::create_directory(dir / "Plant");
  EXPECT_FALSE(Is_Project_Folder(dir.Path()));
  fs::create_directory(dir / "bin");
  EXPECT_TRUE(Is_Project_Folder(dir.Path()));
  for (const char *name : {"ParGen.xml", "DALI_Access.xml", "DALI2_Access.xml"}) {
    TempDir project;
    project.Write(name, "");
    EXPECT_TRUE(Is_Project_Folder(project.Path())) << name;
  }
}

} // namespace
