/*
 * Exercises diff, export and import on a fixture project written in the form the window saves. The
 * fixture has 64 device entries with one selected, one function and one rule. Each test compares
 * the project files' bytes before and after a run. Imports that fail, or that run with --dry-run,
 * must leave the files unchanged. Successful runs must print the exact change lines and exit
 * statuses.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "common/AtomicFile.h"
#include "support/core/CliRun.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A project with one selected device, one function and one rule, saved as the window saves it.
class ExchangeCommands : public testing::Test {
protected:
  ExchangeCommands() {
    fs::create_directory(project / "bin");
    std::string devices = "<DALI_Access>";
    // Every one of the 64 devices gets its three elements; only device 5 is marked selected.
    for (int n = 0; n < 64; ++n) {
      const std::string device = "DALI_ID_DEVICE_" + std::to_string(n);
      devices += "<" + device + ">" + (n == 5 ? "1" : "0") + "</" + device + "><" + device +
                 "_MIN_MAN_VALUE>0</" + device + "_MIN_MAN_VALUE><" + device +
                 "_RECALL_LEVEL>None</" + device + "_RECALL_LEVEL>";
    }
    project.Write("DALI_Access.xml", devices + "</DALI_Access><!--SW_VERSION = 1.401-->");
    // The mnemonic holds a comma and quotes, which the export must quote and the import must read
    // back.
    project.Write("DALI2_Access.xml",
                  "<DALI2_Access><DALI2_Functions_Rules><row Function=\"Toggle\" "
                  "Condition=\"When Equal to Value\" Value=\"Short Press\" Channel=\"DALI "
                  "Group 2\" Val=\"\" Next_Function=\"0\" Mnemonic=\"hall, &quot;east&quot;\"/>"
                  "</DALI2_Functions_Rules><DALI2_SetAccess_Rules><row Enable=\"Y\" "
                  "DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"3\" "
                  "Instance=\"1\" Command=\"140\" TimeSend=\"1000\" TimeOut=\"5000\" "
                  "Function=\"1 - hall\" Position=\"4\" NumBytes=\"1\" Mnemonic=\"\"/>"
                  "</DALI2_SetAccess_Rules></DALI2_Access><!--SW_VERSION = 1.401-->");
  }
  std::string Dir(const TempDir &dir) { return Quoted(dir.Path().string()); }

  TempDir project, sheets;
};

TEST_F(ExchangeCommands, DiffOfAProjectAgainstItsImageAndAChangedProject) {
  ASSERT_EQ(Run_Cli("compile " + Dir(project)).status, 0);
  const std::string bank = Quoted((project / "bin/bank.bin").string());
  // A project diffed against its own freshly compiled image gives no output and status 0.
  const CliRun same = Run_Cli("diff " + Dir(project) + " " + bank);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");

  auto text = *Read_Whole_File(project / "DALI2_Access.xml");
  // Replaces exactly the 15 characters of TimeSend="1000".
  text.replace(text.find("TimeSend=\"1000\""), 15, "TimeSend=\"2000\"");
  project.Write("DALI2_Access.xml", text);
  // The image comes first here and the project second; diff takes the two in either order.
  // Differences give status 1.
  const CliRun changed = Run_Cli("diff " + bank + " " + Dir(project));
  EXPECT_EQ(changed.status, 1) << changed.err;
  EXPECT_EQ(changed.out, "Rules row 1: time send 1000 -> 2000 ms\n");
}

TEST_F(ExchangeCommands, DiffOfBadInputIsAUsageError) {
  ASSERT_EQ(Run_Cli("compile " + Dir(project)).status, 0);
  const std::string bank = Quoted((project / "bin/bank.bin").string());
  const std::string esp = Quoted((project / "bin/bank_ESP32_1.bin").string());
  // The three cases are: the bank against the ESP32 part image, the bank against a path that does
  // not exist, and one argument alone. Each is a usage error.
  for (const std::string &arguments :
       {"diff " + bank + " " + esp, "diff " + bank + " " + Quoted((project / "x").string()),
        "diff " + bank}) {
    const CliRun run = Run_Cli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(ExchangeCommands, ExportThenImportGivesTheSameProjectFiles) {
  const auto devices = Read_Whole_File(project / "DALI_Access.xml");
  const auto rules = Read_Whole_File(project / "DALI2_Access.xml");
  const CliRun exported = Run_Cli("export " + Dir(project) + " " + Dir(sheets));
  ASSERT_EQ(exported.status, 0) << exported.err;
  for (const char *name : {"devices.csv", "rules.csv", "functions.csv"})
    EXPECT_TRUE(fs::exists(sheets / name)) << name;
  // In CSV the field is wrapped in quotes and its own quotes are doubled: hall, "east" becomes
  // "hall, ""east""".
  EXPECT_NE(Read_Whole_File(sheets / "functions.csv")->find("\"hall, \"\"east\"\"\""),
            std::string::npos);

  const CliRun imported = Run_Cli("import " + Dir(project) + " " + Dir(sheets));
  ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
  // The round trip must give byte-identical files, version comment included.
  EXPECT_EQ(Read_Whole_File(project / "DALI_Access.xml"), devices);
  EXPECT_EQ(Read_Whole_File(project / "DALI2_Access.xml"), rules);
}

TEST_F(ExchangeCommands, AFailedImportListsEveryProblemAndChangesNothing) {
  ASSERT_EQ(Run_Cli("export " + Dir(project) + " " + Dir(sheets)).status, 0);
  const auto rules = Read_Whole_File(project / "DALI2_Access.xml");
  auto text = *Read_Whole_File(sheets / "rules.csv");
  // The only 140 in the sheet is the rule's Command value. 256 is one past the allowed maximum.
  text.replace(text.find(",140,"), 5, ",256,");
  sheets.Write("rules.csv", text);
  const CliRun run = Run_Cli("import " + Dir(project) + " " + Dir(sheets));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("rules.csv:2:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Command Must be Between 0 and 255"), std::string::npos) << run.out;
  EXPECT_EQ(Read_Whole_File(project / "DALI2_Access.xml"), rules);

  // A sheets folder that does not exist is a usage error, status 2, not a failed import.
  EXPECT_EQ(Run_Cli("import " + Dir(project) + " " + Quoted((sheets / "none").string())).status, 2);
}

// The import lists each changed value and their count; --dry-run lists and writes nothing,
// with the exit status the import would have.
TEST_F(ExchangeCommands, ImportListsTheChangesAndDryRunWritesNothing) {
#ifdef CF_NO_WORKBOOKS
  GTEST_SKIP() << "this build reads and writes no workbooks";
#endif
  const std::string book = Quoted((sheets / "dali.xlsx").string());
  const CliRun exported = Run_Cli("export " + Dir(project) + " " + book);
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "wrote " + (sheets / "dali.xlsx").string() + "\n");
  const CliRun same = Run_Cli("import --dry-run " + Dir(project) + " " + book);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "0 values change.\ndry run: nothing written\n");

  ASSERT_EQ(Run_Cli("export " + Dir(project) + " " + Dir(sheets)).status, 0);
  const auto rules = Read_Whole_File(project / "DALI2_Access.xml");
  auto text = *Read_Whole_File(sheets / "rules.csv");
  // Only TimeSend holds 1000, since TimeOut is 5000, so this changes just that value.
  text.replace(text.find(",1000,"), 6, ",2500,");
  sheets.Write("rules.csv", text);
  const CliRun dry = Run_Cli("import --dry-run " + Dir(project) + " " + Dir(sheets));
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, "Rules row 1, Time Send: \"1000\" -> \"2500\"\n1 value changes.\n"
                     "dry run: nothing written\n");
  EXPECT_EQ(Read_Whole_File(project / "DALI2_Access.xml"), rules);

  const CliRun done = Run_Cli("import " + Dir(project) + " " + Dir(sheets));
  EXPECT_EQ(done.status, 0) << done.err;
  // The first 58 characters are exactly the change line and the count line. Anything the import
  // prints after them is not compared.
  EXPECT_EQ(done.out.substr(0, 58),
            "Rules row 1, Time Send: \"1000\" -> \"2500\"\n1 value changes.\n");
  EXPECT_NE(Read_Whole_File(project / "DALI2_Access.xml")->find("TimeSend=\"2500\""),
            std::string::npos);

  // `text` still carries 2500, which is now imported, so the only new change is the invalid
  // Command. Even a dry run refuses it with status 1.
  text.replace(text.find(",140,"), 5, ",256,");
  sheets.Write("rules.csv", text);
  const CliRun refused = Run_Cli("import --dry-run " + Dir(project) + " " + Dir(sheets));
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("Command Must be Between 0 and 255"), std::string::npos);
}

} // namespace
