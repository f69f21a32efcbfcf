// The report as the customer gets it: printed by a real browser. Headless Chromium prints the
// report of a maximal project to PDF; pdftotext reads it back page by page.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "support/core/CliRun.h"
#include "support/core/MaximalProject.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
bool Installed(const char *program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The page (0-based) on which `word` stands as a word of its own; -1 when on none, -2 when on
// several.
int Page_Of(const std::vector<std::string> &pages, const std::string &word) {
  const std::regex whole("(^|[^A-Za-z0-9])" + word + "($|[^A-Za-z0-9])");
  int found = -1;
  for (size_t page = 0; page < pages.size(); ++page)
    if (std::regex_search(pages[page], whole))
      found = found == -1 ? static_cast<int>(page) : -2;
  return found;
}
#endif

TEST(ReportPrint, EveryRuleRowIsPrintedWholeOnOnePageUnderTheTableHeader) {
#ifdef _WIN32
  GTEST_SKIP() << "the print test runs on Linux, where ./cf report-browser installs Chromium";
#else
  if (!Installed("chromium") || !Installed("pdftotext"))
    GTEST_SKIP() << "Chromium or pdftotext is not installed: ./cf report-browser installs them";
  TempDir work;
  const fs::path project = work / "Plant";
  Write_Maximal_Project(project);
  const CliRun run = Run_Cli("report " + Quoted(project.string()));
  ASSERT_EQ(run.status, 0) << run.err;

  // No network: every request would go to a proxy on the loopback that is not there.
  const fs::path pdf = work / "report.pdf";
  const std::string print =
      "timeout 110 chromium --headless --disable-gpu --no-sandbox --no-first-run "
      "--no-default-browser-check --disable-background-networking --disable-component-update "
      "--disable-sync --disable-extensions --proxy-server=127.0.0.1:9 "
      "--proxy-bypass-list='<-loopback>' --no-pdf-header-footer --user-data-dir=" +
      Quoted((work / "profile").string()) + " --print-to-pdf=" + Quoted(pdf.string()) + " " +
      Quoted("file://" + (project / "report.html").string()) + " >" +
      Quoted((work / "chromium.log").string()) + " 2>&1";
  ASSERT_EQ(std::system(print.c_str()), 0) << Read_Whole_File(work / "chromium.log").value_or("");
  // A document to hand over, not a burden: a few MB at most for the largest project.
  EXPECT_LT(fs::file_size(pdf), 20u << 20)
      << "the printed report is " << fs::file_size(pdf) << " bytes";
  const fs::path text = work / "report.txt";
  ASSERT_EQ(
      std::system(("pdftotext " + Quoted(pdf.string()) + " " + Quoted(text.string())).c_str()), 0);
  const std::optional<std::string> printed = Read_Whole_File(text);
  ASSERT_TRUE(printed);

  // The rules table comes before the pictures, which name rules too: only its pages count.
  size_t pictures = printed->find("Pictures\n");
  while (pictures != std::string::npos && pictures > 0 && (*printed)[pictures - 1] != '\n' &&
         (*printed)[pictures - 1] != '\f')
    pictures = printed->find("Pictures\n", pictures + 1);
  ASSERT_NE(pictures, std::string::npos);
  const std::string tables = printed->substr(0, pictures) + "\f";
  // pdftotext ends every page with a form feed.
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t feed = tables.find('\f'); feed != std::string::npos;
       start = feed + 1, feed = tables.find('\f', start))
    pages.push_back(tables.substr(start, feed - start));
  ASSERT_GT(pages.size(), 3u);

  std::vector<bool> holds_rules(pages.size());
  for (int row = 1; row <= Maximal_Rule_Count; ++row) {
    const std::string id = "R" + std::to_string(row);
    const int begins = Page_Of(pages, id + "begin"), ends = Page_Of(pages, id + "end");
    ASSERT_GE(begins, 0) << "rule row " << row << " is not printed whole once";
    EXPECT_EQ(begins, ends) << "rule row " << row << " is cut across pages " << begins + 1
                            << " and " << ends + 1;
    holds_rules[static_cast<size_t>(begins)] = true;
  }
  for (size_t page = 0; page < pages.size(); ++page) {
    if (!holds_rules[page])
      continue;
    EXPECT_NE(pages[page].find("Dev/Sen"), std::string::npos)
        << "page " << page + 1 << " shows rules without the table's header";
  }
#endif
}

} // namespace
