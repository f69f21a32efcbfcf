/*
 * Tests the history, restore and diff commands of the command-line tool against a temporary
 * project. The HistoryCommands fixture builds real history. Each Update call writes ParGen.xml
 * with a chosen last address byte, compiles the project into bin and records an update, so records
 * are numbered in call order. List_Update_History returns them newest first. Record times are only
 * known once written, so the tests read them back with Time_Of and splice them into the expected
 * text or JSON.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"
#include "support/core/CliRun.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Builds a minimal ParGen.xml holding only MTCPs_IP4. The trailing comment carries the
// configurator version that the JSON listing reports as "1.401". The expected outputs show the
// other address bytes then read as 192.168.0, so ip4 "3" is shown as 192.168.0.3.
std::string Par_Gen(const std::string &ip4) {
  return "<ParGen><MTCPs_IP4>" + ip4 + "</MTCPs_IP4></ParGen><!--SW_VERSION = 1.401-->";
}

struct HistoryCommands : ::testing::Test {
  TempDir project;
  // The project path is quoted once here, so every test can paste it into a command line as one
  // argument.
  std::string dir = Quoted(project.Path().string());

  // Compiles into bin and records the update, as the update window does.
  void Update(const std::string &ip4, int option, const std::string &address) {
    project.Write("ParGen.xml", Par_Gen(ip4));
    Workspace workspace;
    workspace.Project_Dir = project.Path();
    Set_Files(workspace);
    ASSERT_TRUE(Compile_Project(workspace).Ok());
    // Read-back is true unless the option is 1. So option 0 is listed as "Firmware +
    // Configuration, read back", option 1 as "Firmware" alone, and option 2 as "Configuration". A
    // std::nullopt result means the record was written without error.
    ASSERT_EQ(Record_Update(project.Path(), {address, option, option != 1, "exit status 0"}),
              std::nullopt);
  }
  // The local time history prints for the record of that number (newest first).
  std::string Time_Of(size_t newest_first) {
    // at() throws when the index is past the last record, so a missing record fails the test
    // instead of reading out of range.
    return List_Update_History(project.Path()).Records.at(newest_first).Manifest.Local_Time;
  }
};

TEST_F(HistoryCommands, ListsNewestFirstAfterTheChangedSinceLine) {
  Update("1", 0, "10.0.0.1");
  Update("2", 1, "10.0.0.2");
  // A record folder without its manifest must not stop the listing. It is named on the error
  // stream as left out, while the exit status stays 0.
  fs::create_directory(project / "history/20200101-000000"); // no manifest
  project.Write("ParGen.xml", Par_Gen("3"));
  const CliRun run = Run_Cli("history " + dir);
  EXPECT_EQ(run.status, 0) << run.err;
  // Record 2 is printed first, as the newest. The changed-since line still names record 1; record
  // 2 was recorded with option 1, Firmware alone. The one change is address byte 3 against byte 1.
  EXPECT_EQ(run.out, "changed since the last update (record 1): 1 change\n"
                     "2  " +
                         Time_Of(0) +
                         "  10.0.0.2  Firmware  updater: exit status 0\n"
                         "1  " +
                         Time_Of(1) +
                         "  10.0.0.1  Firmware + Configuration, read back  updater: exit "
                         "status 0\n");
  EXPECT_EQ(run.err, "Record 20200101-000000 left out: its record.xml is missing\n");

  // Writing back byte 1 matches record 1 again. 42 is exactly the length of the expected phrase,
  // so only the start of the first line is compared.
  project.Write("ParGen.xml", Par_Gen("1"));
  EXPECT_EQ(Run_Cli("history " + dir).out.substr(0, 42),
            "unchanged since the last update (record 1)");
}

// The changed-since line compares with the last update whose updater ended well, and names a
// newer one that did not.
TEST_F(HistoryCommands, TheLineNamesANewerUpdateThatDidNotEndWell) {
  Update("1", 0, "10.0.0.1");
  // The newer record ends by signal 9, so the comparison stays with record 1 and the line also
  // names record 2 with that ending.
  ASSERT_EQ(Record_Update(project.Path(), {"10.0.0.2", 2, true, "ended by signal 9"}),
            std::nullopt);
  const CliRun run = Run_Cli("history " + dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "unchanged since the last update (record 1); the newer update (record 2) did not end "
            "well: ended by signal 9");
  // The JSON form carries the failing newer record's number as an integer in newer_update_failed.
  EXPECT_NE(Run_Cli("history " + dir + " --json").out.find("\"newer_update_failed\": 2,"),
            std::string::npos);
}

// A history folder that cannot be listed is an error, not "never updated".
TEST_F(HistoryCommands, AHistoryThatCannotBeListedIsAnErrorNotNeverUpdated) {
  // A plain file stands where the history folder belongs. Both history (exit 1, nothing on the
  // output) and restore must report it rather than act as if there were no history.
  project.Write("history", "a file where the folder belongs");
  const CliRun run = Run_Cli("history " + dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("history\" is not a folder"), std::string::npos) << run.err;
  const CliRun restore = Run_Cli("restore " + dir + " 1");
  EXPECT_EQ(restore.status, 1);
  EXPECT_NE(restore.err.find("is not a folder"), std::string::npos) << restore.err;
}

TEST_F(HistoryCommands, JsonHoldsRecordsChangesAndSkipped) {
  // With no records, both parts of since_last_update and newer_update_failed are null, and both
  // arrays are empty.
  EXPECT_EQ(Run_Cli("history " + dir + " --json").out,
            "{\n  \"since_last_update\": {\"record\": null, \"changes\": null},\n"
            "  \"newer_update_failed\": null,\n  \"records\": [],\n  \"skipped\": []\n}\n");
  // The address holds a double quote, which the JSON must escape as \" in device_address.
  Update("1", 2, "10.0.0.\"1");
  project.Write("ParGen.xml", Par_Gen("3"));
  const CliRun run = Run_Cli("history " + dir + " --json");
  EXPECT_EQ(run.status, 0) << run.err;
  // The record name is chosen when the record is written, so it is read back rather than
  // predicted.
  const std::string name = List_Update_History(project.Path()).Records[0].Name;
  EXPECT_EQ(run.out,
            "{\n  \"since_last_update\": {\"record\": 1, \"changes\": [\"parameter IP address: "
            "192.168.0.1 -> 192.168.0.3\"]},\n  \"newer_update_failed\": null,\n"
            "  \"records\": [\n    {\"number\": 1, \"name\": \"" +
                name + "\", \"kind\": \"update\", \"local_time\": \"" + Time_Of(0) +
                "\", \"device_address\": \"10.0.0.\\\"1\", \"update_option\": 2, \"option\": "
                "\"Configuration\", \"read_back\": true, \"updater_ending\": \"exit status 0\", "
                "\"configurator_version\": \"1.401\"}\n  ],\n  \"skipped\": []\n}\n");
}

TEST_F(HistoryCommands, RestorePutsTheFilesBackAndKeepsThePresentOnes) {
  Update("1", 0, "10.0.0.1");
  project.Write("ParGen.xml", Par_Gen("9"));
  // Restoring record 1 first saves the present files as a new record 2, so the replaced ParGen.xml
  // with byte 9 stays reachable.
  const CliRun run = Run_Cli("restore " + dir + " 1");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Restored record 1. The files it replaced are kept as record 2.\n");
  EXPECT_EQ(Read_Whole_File(project / "ParGen.xml"), Par_Gen("1"));
  // diff exits 1 when the two sides differ. Here record 1 holds byte 1 and @last (record 2, the
  // files that were replaced) holds byte 9.
  const CliRun diff = Run_Cli("diff " + dir + "@1 " + dir + "@last");
  EXPECT_EQ(diff.status, 1) << diff.err;
  EXPECT_EQ(diff.out, "parameter IP address: 192.168.0.1 -> 192.168.0.9\n");
  // Exit 0 shows the restored project folder now equals record 1.
  EXPECT_EQ(Run_Cli("diff " + dir + "@1 " + dir).status, 0);

  // A record that does not exist fails with exit 1. Malformed numbers, a missing folder and an
  // unknown record in diff are usage errors with exit 2. The "-1" case has an empty expected text,
  // which find always matches, so only its status is checked.
  struct Case {
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"restore " + dir + " 7", 1,
       "cf20431-cli restore: Nothing was restored: there is no record 7\n"},
      {"restore " + dir + " 0", 2, "N must be a record number"},
      {"restore " + dir + " -1", 2, ""},
      {"restore " + dir + " ../1", 2, "N must be a record number"},
      {"restore " + dir + "/none 1", 2, "is not a folder"},
      {"diff " + dir + "@3 " + dir, 2, "has no record 3"},
  };
  for (const Case &c : cases) {
    const CliRun bad = Run_Cli(c.arguments);
    EXPECT_EQ(bad.status, c.status) << c.arguments;
    EXPECT_NE(bad.err.find(c.err), std::string::npos) << c.arguments << ": " << bad.err;
  }
  // None of the failing commands may have touched the restored ParGen.xml.
  EXPECT_EQ(Read_Whole_File(project / "ParGen.xml"), Par_Gen("1"));
}

} // namespace
