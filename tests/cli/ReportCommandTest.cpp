/*
 * Tests the report command for single projects and for a folder of projects. A single project's
 * report goes to report.html beside its files by default, to the file given with -o, or to the
 * standard output with -o -. A folder of projects needs an output folder. There the command writes
 * one page per project under projects/ plus an index, counts the pages written, and exits 1 if any
 * page fails. The tests also cover an invalid project, a link pointing outside the project, a
 * language file, and usage errors.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "common/AtomicFile.h"
#include "support/core/CliRun.h"
#include "support/core/MaximalProject.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The options are appended as given, so each must start with a space.
CliRun Report(const fs::path &dir, const std::string &options = "") {
  return Run_Cli("report " + Quoted(dir.string()) + options);
}

TEST(ReportCommand, AProjectsReportGoesBesideItsFilesToAFileOrToTheStandardOutput) {
  TempDir project;
  Write_Maximal_Project(project.Path());
  const CliRun beside = Report(project.Path());
  EXPECT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(beside.out, "report written to " + (project / "report.html").string() + "\n");
  const std::optional<std::string> html = Read_Whole_File(project / "report.html");
  ASSERT_TRUE(html);
  EXPECT_EQ(html->rfind("<!DOCTYPE html>", 0), 0u);
  // rfind with position 0 checks that the text starts with the doctype. The maximal project's rule
  // mnemonic must appear in the report.
  EXPECT_NE(html->find(Maximal_Rule_Mnemonic(256)), std::string::npos);

  const CliRun to_file =
      Report(project.Path(), " -o " + Quoted((project / "hand-over.html").string()));
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_TRUE(Read_Whole_File(project / "hand-over.html"));

  const CliRun to_stdout = Report(project.Path(), " -o -");
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  EXPECT_EQ(to_stdout.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(to_stdout.out.find("</html>"), std::string::npos);
}

// A project that does not validate still gets its report; the status says the report was
// written.
TEST(ReportCommand, AProjectThatDoesNotValidateStillGetsItsReport) {
  TempDir project;
  // Address byte 300 is out of range. The report is still written with exit 0, and the failure
  // appears before the parameters section.
  project.Write("ParGen.xml", "<Par_Gen><MTCPs_IP3>300</MTCPs_IP3></Par_Gen>");
  const CliRun run = Report(project.Path(), " -o -");
  EXPECT_EQ(run.status, 0) << run.err;
  const size_t failure = run.out.find("MTCPs_IP3: Error Ethernet!! IP Address 3");
  ASSERT_NE(failure, std::string::npos);
  EXPECT_LT(failure, run.out.find("<section id=\"parameters\">"));
}

#ifndef _WIN32
// A received project can never make the report write outside it.
TEST(ReportCommand, AReportLinkLeadingOutsideTheProjectIsRefused) {
  TempDir project, elsewhere;
  project.Write("ParGen.xml", "<Par_Gen/>");
  const fs::path victim = elsewhere.Write("profile", "keep me");
  // report.html is a link to a file outside the project. Writing through it must fail with exit 1,
  // and the target keeps its text.
  fs::create_symlink(victim, project / "report.html");
  const CliRun run = Report(project.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the report was not written"), std::string::npos) << run.err;
  EXPECT_EQ(Read_Whole_File(victim), "keep me");
}
#endif

TEST(ReportCommand, ASiteIsAPagePerProjectAndAnIndexWithAnUnreadableProjectAsARow) {
  TempDir site;
  Write_Maximal_Project(site / "Plant A");
  Write_Maximal_Project(site / "Plant B");
  // A project file that is a folder cannot be read.
  fs::remove(site / "Plant B" / "DALI2_Access.xml");
  // A folder in place of DALI2_Access.xml makes it unreadable. Plant B still gets a page and
  // counts as written, and its index row shows the file's error after the link. The link for Plant
  // A encodes its space as %20.
  fs::create_directory(site / "Plant B" / "DALI2_Access.xml");
  TempDir out;
  const CliRun run = Report(site.Path(), " -o " + Quoted(out.Path().string()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "2 of 2 project reports written; index: " + (out / "index.html").string() + "\n");
  const std::optional<std::string> index = Read_Whole_File(out / "index.html");
  ASSERT_TRUE(index);
  EXPECT_NE(index->find("<a href=\"projects/Plant%20A.html\">Plant A</a>"), std::string::npos);
  const size_t row_b = index->find(">Plant B</a>");
  ASSERT_NE(row_b, std::string::npos);
  EXPECT_NE(index->find("DALI2_Access.xml: ", row_b), std::string::npos);
  EXPECT_TRUE(Read_Whole_File(out / "projects" / "Plant A.html"));
  EXPECT_TRUE(Read_Whole_File(out / "projects" / "Plant B.html"));

  // A page that cannot be written: the others and the index still are, and the status says so.
  fs::remove(out / "projects" / "Plant A.html");
  // A folder in place of Plant A's page makes that one write fail. Plant B's page and the index
  // are still written, the output reports 1 of 2, and the exit status is 1.
  fs::create_directory(out / "projects" / "Plant A.html");
  const CliRun blocked = Report(site.Path(), " -o " + Quoted(out.Path().string()));
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.err.rfind("Plant A: No report: ", 0), 0u) << blocked.err;
  EXPECT_EQ(blocked.out.rfind("1 of 2 project reports written", 0), 0u) << blocked.out;
}

TEST(ReportCommand, ALanguageFileTranslatesTheReport) {
  TempDir project;
  Write_Maximal_Project(project.Path());
  // Each line of the language file maps a STR key to its text. The translated headings replace the
  // English title entirely.
  const fs::path language =
      project.Write("Deutsch.lng", "STR1300 = Inbetriebnahmebericht\nSTR1311 = Aktive Regeln\n");
  const CliRun run = Report(project.Path(), " -o - --language " + Quoted(language.string()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("<h1>Inbetriebnahmebericht</h1>"), std::string::npos);
  EXPECT_NE(run.out.find("<h2>Aktive Regeln</h2>"), std::string::npos);
  EXPECT_EQ(run.out.find("Commissioning Report"), std::string::npos);

  // A language file that does not exist stops with exit 1 before report.html is written.
  const CliRun missing =
      Report(project.Path(), " --language " + Quoted((project / "none.lng").string()));
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(Read_Whole_File(project / "report.html"));
}

TEST(ReportCommand, UsageErrors) {
  TempDir site;
  Write_Maximal_Project(site / "Plant A");
  // A folder holding projects needs -o for its output folder. Without it the command exits 2, as
  // it also does for a missing folder or no argument.
  const CliRun no_output = Report(site.Path());
  EXPECT_EQ(no_output.status, 2);
  EXPECT_NE(no_output.err.find("name the output folder with -o OUT_DIR"), std::string::npos)
      << no_output.err;
  EXPECT_EQ(Report(site / "missing").status, 2);
  EXPECT_EQ(Run_Cli("report").status, 2);
}

} // namespace
