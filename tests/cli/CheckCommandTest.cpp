/*
 * Runs the command-line check command on temporary projects and compares its output exactly. Notes
 * come one per line or as a JSON array, with exit 0 when there are only notes. Validation errors
 * or an unreadable project file give exit 1, and bad arguments give exit 2 with the usage text.
 * Confirmed writes a minimal ParGen.xml so the missing-parameters note stays out of the expected
 * output.
 */
#include <gtest/gtest.h>
#include <string>

#include "support/core/CliRun.h"
#include "support/core/TempDir.h"

namespace {

// Rule 1 asks control gear 5, which is not selected; rule 2 stores into the same element.
const char *Two_Rules =
    "<DALI2_Access><DALI2_Functions_Rules/><DALI2_SetAccess_Rules>"
    "<row Enable=\"Y\" DeviceSensor=\"Device\" Type=\"Led Lamp\" ChannelNumber=\"5\" "
    "Instance=\"0\" Command=\"160\" TimeSend=\"1000\" TimeOut=\"5000\" Position=\"3\"/>"
    "<row Enable=\"Y\" DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"2\" "
    "Instance=\"0\" Command=\"140\" TimeSend=\"1000\" TimeOut=\"5000\" Position=\"3\"/>"
    "</DALI2_SetAccess_Rules></DALI2_Access>";

// `options` is appended straight after the quoted path, so it must start with a space.
CliRun Check(const TempDir &project, const std::string &options = "") {
  return Run_Cli("check " + Quoted(project.Path().string()) + options);
}

// A project whose Set Communication was confirmed: its ParGen.xml is there.
void Confirmed(const TempDir &project) {
  project.Write("ParGen.xml", "<Par_Gen/>");
}

TEST(CheckCommand, NotesAreListedOneALineAndAreNoFailure) {
  TempDir project;
  Confirmed(project);
  // With no rules file the output is the single fixed no-notes line.
  EXPECT_EQ(Check(project).out, "no notes on this project\n");
  project.Write("DALI2_Access.xml", Two_Rules);
  const CliRun run = Check(project);
  EXPECT_EQ(run.status, 0) << run.err;
  // Both rules use Position 3, giving one overlap note naming both. Rule 1 asks channel 5 as a
  // Device while no device is selected, giving the gear note. The expected order is overlap first,
  // then gear.
  EXPECT_EQ(run.out,
            "data-overlap rule 1, rule 2: These rules store into the same element 3 of the "
            "internal data array; each overwrites the others' data.\n"
            "gear-not-enabled rule 1, device 5: The rule asks control gear 5, which is not "
            "selected on the Select Device page.\n");
}

TEST(CheckCommand, JsonArrayOfCodePlacesAndMessage) {
  TempDir project;
  Confirmed(project);
  // With no notes the JSON form is an empty array, still followed by a newline.
  EXPECT_EQ(Check(project, " --json").out, "[]\n");
  project.Write("DALI2_Access.xml", Two_Rules);
  const CliRun run = Check(project, " --json");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "[\n"
            "  {\"code\": \"data-overlap\", \"places\": [\"rule 1\", \"rule 2\"], \"message\": "
            "\"These rules store into the same element 3 of the internal data array; each "
            "overwrites the others' data.\"},\n"
            "  {\"code\": \"gear-not-enabled\", \"places\": [\"rule 1\", \"device 5\"], "
            "\"message\": \"The rule asks control gear 5, which is not selected on the Select "
            "Device page.\"}\n"
            "]\n");
}

// The compile keeps its initial values without ParGen.xml; the note says what the device gets.
TEST(CheckCommand, AProjectWithoutItsParametersIsNoted) {
  // Without Confirmed there is no ParGen.xml. rfind with start 0 only matches at position 0, so
  // this checks that the output begins with the note.
  TempDir project;
  const CliRun run = Check(project);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("parameters-not-set ParGen.xml: Set Communication was never confirmed "
                          "for this project: without ParGen.xml the device gets baud rate 0, "
                          "Modbus slave address 0 and IP address 192.168.2.205",
                          0),
            0u)
      << run.out;
}

TEST(CheckCommand, ValidateErrorsComeFirstAndFail) {
  TempDir project;
  project.Write("DALI2_Access.xml", Two_Rules);
  // IP byte 3 set to 300 is out of its 0 to 255 range, which turns the run into a failure.
  project.Write("ParGen.xml", "<Par_Gen><MTCPs_IP3>300</MTCPs_IP3></Par_Gen>");
  const CliRun run = Check(project);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.rfind("ParGen.xml: MTCPs_IP3: Error Ethernet!! IP Address 3 must be between "
                          "0 and 255\n",
                          0),
            0u)
      << run.out;
  // The notes still follow the validation error on a later line, so one run reports both.
  EXPECT_NE(run.out.find("\ndata-overlap rule 1, rule 2: "), std::string::npos) << run.out;

  const CliRun json = Check(project, " --json");
  EXPECT_EQ(json.status, 1);
  // In JSON mode the validation error goes to standard error, and standard output still begins
  // with the array.
  EXPECT_EQ(json.out.front(), '[') << "standard output stays one JSON document";
  EXPECT_NE(json.err.find("MTCPs_IP3"), std::string::npos) << json.err;
}

TEST(CheckCommand, AnUnreadableDeviceFileIsNamedBesideTheValidateErrors) {
  TempDir project;
  project.Write("ParGen.xml", "<Par_Gen><MTCPs_IP3>300</MTCPs_IP3></Par_Gen>");
  // The device file's root is never closed, so it cannot be read. Both it and the parameter error
  // must be named.
  project.Write("DALI_Access.xml", "<DALI_Access>");
  const CliRun run = Check(project);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("MTCPs_IP3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("DALI_Access.xml"), std::string::npos) << run.out;
}

TEST(CheckCommand, NotWellFormedFileAndUsageErrors) {
  TempDir project;
  project.Write("DALI2_Access.xml", "<DALI2_Access>");
  const CliRun run = Check(project);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("DALI2_Access.xml"), std::string::npos) << run.out;
  // The four cases are: no project, a folder that does not exist, two arguments, and an unknown
  // option. Each must give status 2 and the usage line.
  const std::string usage_errors[] = {"check", "check " + Quoted((project / "missing").string()),
                                      "check a b",
                                      "check --yaml " + Quoted(project.Path().string())};
  for (const std::string &arguments : usage_errors) {
    const CliRun usage = Run_Cli(arguments);
    EXPECT_EQ(usage.status, 2) << arguments;
    EXPECT_NE(usage.err.find("Usage: cf20431-cli check PROJECT_DIR"), std::string::npos)
        << usage.err;
  }
}

} // namespace
