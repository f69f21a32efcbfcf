/*
 * Tests the validate command, which reads ParGen.xml, DALI_Access.xml and DALI2_Access.xml from a
 * project folder. It prints one line per failing field, function or rule, prefixed with the file
 * name, or a pass line per file. The exit status is 0 when everything passes and 1 on any failure,
 * including a file that is not well-formed or cannot be read. Validation only reads: no file is
 * copied or rewritten. Wrong arguments exit 2 with the usage text on the error stream.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "common/AtomicFile.h"
#include "support/core/CliRun.h"
#include "support/core/TempDir.h"

namespace {

CliRun Validate(const std::string &arguments) {
  return Run_Cli("validate " + arguments);
}

// A project without ParGen.xml still passes that file's check.
TEST(ValidateCommand, ProjectWithoutParGenPasses) {
  TempDir project;
  const CliRun run = Validate(Quoted(project.Path().string()));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("ParGen.xml: all values pass"), std::string::npos) << run.out;
}

TEST(ValidateCommand, EveryFailingFieldIsListedWithItsMessage) {
  TempDir project;
  // Only the three out-of-range fields are reported, in the order of the expected output.
  // MTCPs_GAT1 is skipped, and DALI_TIMEOUT 5000000 draws no message. With no DALI2_Access.xml,
  // that file's line reports a pass.
  project.Write("ParGen.xml", "<Par_Gen><MTCPs_IP3>300</MTCPs_IP3>"
                              // Not checked: the GATEWAY box is clear.
                              "<MTCPs_GAT1>x</MTCPs_GAT1>"
                              "<MODBUS_SLAVE_IDDEVICE>248</MODBUS_SLAVE_IDDEVICE>"
                              "<DALI_CONSOLE_PORT>10000</DALI_CONSOLE_PORT>"
                              "<DALI_TIMEOUT>5000000</DALI_TIMEOUT></Par_Gen>");
  const CliRun run = Validate(Quoted(project.Path().string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "ParGen.xml: MTCPs_IP3: Error Ethernet!! IP Address 3 must be between 0 and 255\n"
            "ParGen.xml: MODBUS_SLAVE_IDDEVICE: Error Modbus Slave!! ID Device must be between 1 "
            "and 247\n"
            "ParGen.xml: DALI_CONSOLE_PORT: Error DALI!! DALI Console Port must be between 0 and "
            "65535 and different from 10000\n"
            "DALI2_Access.xml: all functions and rules pass\n");
}

TEST(ValidateCommand, EveryFailingFunctionThenEveryFailingRuleIsListed) {
  TempDir project;
  // Function errors are listed before rule errors, with rows counted from 1. The disabled second
  // rule is skipped. The third rule has no Enable attribute yet is checked and reported as row 3.
  project.Write(
      "DALI2_Access.xml",
      "<DALI2_Access><DALI2_Functions_Rules>"
      "<row Function=\"Set Out\" Condition=\"\" Value=\"1\"/>"
      "<row Function=\"Toggle\" Condition=\"No Condition\" Value=\"Movement\" "
      "Next_Function=\"3\"/>"
      "</DALI2_Functions_Rules><DALI2_SetAccess_Rules>"
      "<row Enable=\"Y\" DeviceSensor=\"Device\" Type=\"Push Button\" ChannelNumber=\"0\" "
      "Instance=\"0\" Command=\"0\" TimeSend=\"0\" TimeOut=\"0\" Position=\"0\"/>"
      // Disabled rules are not checked.
      "<row Enable=\"N\" DeviceSensor=\"Device\"/>"
      "<row DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"1\" "
      "Instance=\"2\" Command=\"3\" TimeSend=\"4\" TimeOut=\"5\" Function=\"3 - x\" "
      "Position=\"6\"/>"
      "</DALI2_SetAccess_Rules></DALI2_Access>");
  const CliRun run = Validate(Quoted(project.Path().string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "ParGen.xml: all values pass\n"
            "DALI2_Access.xml: Functions - Error Row 1!! Condition cannot be empty\n"
            "DALI2_Access.xml: Function - Error Row 2!! Condition for this Event / Value must be "
            "\"AND Logic with Value\"\n"
            "DALI2_Access.xml: Functions - Error Row 2!! Next Function must be between 0 and 2\n"
            "DALI2_Access.xml: Set Access - Error Row 1!! The Type selected is not compatible "
            "with the Device\n"
            "DALI2_Access.xml: Set Access - Error Row 3!! Function Must be between 0 and 2\n");
}

TEST(ValidateCommand, NotWellFormedDali2AccessFailsWithTheParsersReason) {
  TempDir project;
  // An unclosed root element fails with the parser's reason under the file's name.
  project.Write("DALI2_Access.xml", "<DALI2_Access>");
  const CliRun run = Validate(Quoted(project.Path().string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("DALI2_Access.xml: "), std::string::npos) << run.out;
  // No .unreadable copy may be left beside the file.
  EXPECT_FALSE(std::filesystem::exists(project / "DALI2_Access.xml.unreadable"));
}

TEST(ValidateCommand, NotWellFormedFileFailsWithTheParsersReason) {
  TempDir project;
  project.Write("ParGen.xml", "<Par_Gen><MTCPs_IP1>");
  const CliRun run = Validate(Quoted(project.Path().string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("not well-formed"), std::string::npos) << run.out;
  // Validation only reads: no copy is made and nothing is rewritten.
  EXPECT_FALSE(std::filesystem::exists(project / "ParGen.xml.unreadable"));
  EXPECT_EQ(Read_Whole_File(project / "ParGen.xml"), "<Par_Gen><MTCPs_IP1>");
}

// A project file that cannot be used fails validation, in the tool's own words: the file and
// the reason, never what a window shows instead.
TEST(ValidateCommand, AnyProjectFileThatCannotBeUsedFails) {
  for (const char *name : {"ParGen.xml", "DALI_Access.xml", "DALI2_Access.xml"}) {
    SCOPED_TRACE(name);
    TempDir project;
    // Each of the three files, when unclosed, must fail as not well-formed XML. It must never be
    // reported as falling back to default values.
    project.Write(name, "<Root><open>");
    const CliRun run = Validate(Quoted(project.Path().string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(std::string(name) + ": not well-formed XML: "), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("default values"), std::string::npos) << run.out;
    std::filesystem::remove(project / name);
    // A folder in the file's place must fail as unreadable, with exit 1, not as a missing file.
    std::filesystem::create_directory(project / name);
    const CliRun folder = Validate(Quoted(project.Path().string()));
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.out.find(std::string(name) + ": cannot be read: "), std::string::npos)
        << folder.out;
  }
}

TEST(ValidateCommand, UsageErrorsAndHelp) {
  TempDir project;
  // No argument, a missing folder and an extra argument each exit 2 with the usage text on the
  // error stream.
  for (const std::string &arguments : {std::string(), Quoted((project / "missing").string()),
                                       Quoted(project.Path().string()) + " extra"}) {
    const CliRun run = Validate(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find("Usage: cf20431-cli validate PROJECT_DIR"), std::string::npos)
        << run.err;
  }
  // --help is not an error: the usage goes to the standard output with exit 0.
  const CliRun help = Validate("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("validate PROJECT_DIR"), std::string::npos);
}

} // namespace
