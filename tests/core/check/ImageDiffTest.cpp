/*
 * Tests the configuration diff. Write builds three project files from a Project_Text, Load reads a
 * project folder or a compiled image through Load_Diff_Side, and Diff runs Diff_Configurations and
 * turns each change into text with Change_Text. The tests compare projects with themselves and
 * with their compiled bank and ESP32 images, expect one line per changed field, and cover added
 * and removed rules. They also check derived versus user changes, byte and checksum differences,
 * and the reasons given for inputs that cannot be loaded. A load failure is recorded with EXPECT,
 * so the test still runs on an empty side.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "check/ImageDiff.h"
#include "common/AtomicFile.h"
#include "core/image/ImageTestSupport.h"
#include "image/ImageFiles.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// One rule, one function, one selected device and one address field: a change to any of them
// is a change to one record kind.
struct Project_Text {
  // Default values form the baseline project; each test varies one field. The time send is in
  // milliseconds, as in the expected text "time send 100 -> 200 ms".
  std::string time_send = "100";
  std::string condition = "When Equal to Value";
  // Text appended right after the first enabled rule, so any rule put here becomes row 2.
  std::string extra_rule;
  // Last part of the gateway address; the diff shows the default as 192.168.0.77.
  std::string ip4 = "77";
  // Selection of DALI device 6. "0" reads as "selected no", and device 5 is always selected.
  std::string device_6 = "0";
};

// Writes DALI_Access.xml (devices 5 and 6), DALI2_Access.xml (one enabled sensor rule, the extra
// rule text, and one function row) and ParGen.xml. Each field of Project_Text lands in exactly one
// of these files.
void Write(const Test_Project &project, const Project_Text &text) {
  project.Write("DALI_Access.xml",
                "<DALI_Access><DALI_ID_DEVICE_5>1</DALI_ID_DEVICE_5><DALI_ID_DEVICE_5_RECALL_"
                "LEVEL>Recall Old Value Level for Switch</DALI_ID_DEVICE_5_RECALL_LEVEL>"
                "<DALI_ID_DEVICE_6>" +
                    text.device_6 + "</DALI_ID_DEVICE_6></DALI_Access>");
  project.Write("DALI2_Access.xml",
                Dali2_File(Enabled_Rule("DeviceSensor=\"Sensor\" Type=\"Push Button\" "
                                        "ChannelNumber=\"5\" Instance=\"2\" Command=\"9\" "
                                        "TimeSend=\"" +
                                        text.time_send +
                                        "\" TimeOut=\"500\" Function=\"1 - up\" "
                                        "Position=\"3\" NumBytes=\"2\"") +
                               text.extra_rule,
                           "<row Function=\"Dim Up\" Condition=\"" + text.condition +
                               "\" Value=\"12.5\" Channel=\"DALI Group 3\" Val=\"200\" "
                               "Next_Function=\"0\"/>"));
  project.Write("ParGen.xml", ParGen_File("<MTCPs_IP4>" + text.ip4 + "</MTCPs_IP4>"));
}

// On failure the error is reported as a test failure, and a default Diff_Side is returned so the
// caller can keep going.
Diff_Side Load(const fs::path &path) {
  std::string error;
  const auto side = Load_Diff_Side(path, error);
  EXPECT_TRUE(side) << error;
  return side.value_or(Diff_Side{});
}

// Every change as diff writes it, the derived ones included.
std::vector<std::string> Diff(const fs::path &a, const fs::path &b) {
  std::string error;
  const auto changes = Diff_Configurations(Load(a), Load(b), error);
  EXPECT_TRUE(changes) << error;
  // A failed diff gives a single placeholder line, so any comparison with expected lines fails
  // visibly instead of matching an empty list.
  if (!changes)
    return {"(bad input)"};
  std::vector<std::string> lines;
  for (const Config_Change &change : *changes)
    lines.push_back(Change_Text(change));
  return lines;
}

using Lines = std::vector<std::string>;

TEST(Image_Diff, EqualConfigurationsGiveNoLines) {
  Test_Project project;
  Write(project, {});
  ASSERT_TRUE(project.Compile().Ok());
  // A project compared with itself must give no lines.
  EXPECT_EQ(Diff(project.Path(), project.Path()), Lines{});
  // Each compiled image is compared with the project in both directions and with itself.
  for (const char *name : {Bank_File_Name, Esp32_1_File_Name, Esp32_2_File_Name}) {
    EXPECT_EQ(Diff(project.Path(), project.Bin() / name), Lines{}) << name;
    EXPECT_EQ(Diff(project.Bin() / name, project.Path()), Lines{}) << name;
    EXPECT_EQ(Diff(project.Bin() / name, project.Bin() / name), Lines{}) << name;
  }
}

TEST(Image_Diff, OneLinePerChangedFieldOfEachRecordKind) {
  struct Case {
    const char *what;
    Project_Text changed;
    Lines expected;
  };
  // Four copies of the default text, each changed in one field of a different record kind.
  Project_Text rule, function, parameter, device;
  rule.time_send = "200";
  function.condition = "AND Logic with Value";
  parameter.ip4 = "78";
  device.device_6 = "1";
  const Case cases[] = {
      {"rule", rule, {"Rules row 1: time send 100 -> 200 ms"}},
      {"function",
       function,
       {"Functions row 1: condition When Equal to Value (1) -> AND Logic with Value (4)"}},
      {"parameter", parameter, {"parameter IP address: 192.168.0.77 -> 192.168.0.78"}},
      {"device", device, {"DALI ID Device 6: selected no -> yes"}},
  };
  for (const Case &c : cases) {
    Test_Project before, after;
    Write(before, {});
    Write(after, c.changed);
    EXPECT_EQ(Diff(before.Path(), after.Path()), c.expected) << c.what;
    // The other way round the values swap.
    const Lines back = Diff(after.Path(), before.Path());
    ASSERT_EQ(back.size(), 1u) << c.what;
    // Only the prefix before ':' is compared, e.g. "Rules row 1", because the old and new values
    // appear swapped in this direction.
    EXPECT_NE(back[0].find(c.expected[0].substr(0, c.expected[0].find(':'))), std::string::npos);
  }
}

TEST(Image_Diff, AddedRuleNamesTheWholeEntryAndTheNewCount) {
  Test_Project before, after;
  Write(before, {});
  Project_Text more;
  // Appended after the first rule, so it is reported as row 2.
  more.extra_rule = Enabled_Rule("DeviceSensor=\"Device\" Type=\"Dimmer\" ChannelNumber=\"7\" "
                                 "Instance=\"0\" Command=\"160\" TimeSend=\"1000\" "
                                 "TimeOut=\"0\" Function=\"0 - None\" Position=\"10\"");
  Write(after, more);
  const Lines lines = Diff(before.Path(), after.Path());
  // A Device rule has no event and no two-byte flag: they are a sensor's.
  const Lines expected_start = {
      "Rules row 2: added: Device, type Dimmer (4), channel 7, instance 0, time send 1000 ms, "
      "time-out 0 ms, position 10, command 160, function 0"};
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], expected_start[0]);
  // Adding a rule also changes the rule count parameter, which appears as a separate line.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "parameter rule count: 1 -> 2"), lines.end());
  const Lines removed = Diff(after.Path(), before.Path());
  ASSERT_FALSE(removed.empty());
  // The first 20 characters are exactly "Rules row 2: removed".
  EXPECT_EQ(removed[0].substr(0, 20), "Rules row 2: removed");
}

// The project before the change is compiled; the project after it differs in both the time send
// and the IP address. The expected lines show that ESP32 image 1 yields only the parameter change,
// image 2 only the rule change, and the bank image both.
TEST(Image_Diff, ProjectAgainstAnEsp32FileComparesOnlyTheBlocksItHolds) {
  Test_Project before, after;
  Write(before, {});
  ASSERT_TRUE(before.Compile().Ok());
  Project_Text changed;
  changed.time_send = "200";
  changed.ip4 = "78";
  Write(after, changed);
  EXPECT_EQ(Diff(after.Path(), before.Bin() / Esp32_1_File_Name),
            Lines{"parameter IP address: 192.168.0.78 -> 192.168.0.77"});
  EXPECT_EQ(Diff(after.Path(), before.Bin() / Esp32_2_File_Name),
            Lines{"Rules row 1: time send 200 -> 100 ms"});
  EXPECT_EQ(Diff(before.Bin() / Bank_File_Name, after.Path()),
            (Lines{"Rules row 1: time send 100 -> 200 ms",
                   "parameter IP address: 192.168.0.77 -> 192.168.0.78"}));
  // Two image files alone tell no row: the entry is named as such.
  ASSERT_TRUE(after.Compile().Ok());
  // With images on both sides there is no DALI Access row to refer to, so the rule is named "rule
  // entry 1".
  EXPECT_EQ(Diff(before.Bin() / Esp32_2_File_Name, after.Bin() / Esp32_2_File_Name),
            Lines{"rule entry 1: time send 100 -> 200 ms"});
}

// Rules are named by the DALI Access row they came from, which a row that is not enabled
// shifts away from the image entry; only what a user set counts as a change of the user's.
TEST(Image_Diff, RulesAreNamedByTheirRowAndDerivedValuesAreNoUserChange) {
  Test_Project before, after;
  Write(before, {});
  Project_Text changed;
  changed.time_send = "200";
  Write(after, changed);
  // A first row that is not enabled: the changed rule is row 2, entry 1 of the image.
  for (Test_Project *project : {&before, &after}) {
    std::string rules = *Read_Whole_File(project->Path() / "DALI2_Access.xml");
    // 23 is the length of "<DALI2_SetAccess_Rules>", so the disabled row is inserted as the first
    // row of the list.
    const size_t first_row = rules.find("<DALI2_SetAccess_Rules>") + 23;
    rules.insert(first_row, "<row Enable=\"N\" DeviceSensor=\"Sensor\"/>");
    project->Write("DALI2_Access.xml", rules);
  }
  // The changed rule is now row 2 of the project, although it is still the first entry of the
  // image.
  EXPECT_EQ(Diff(before.Path(), after.Path()), Lines{"Rules row 2: time send 100 -> 200 ms"});

  Project_Text more;
  more.extra_rule = Enabled_Rule("DeviceSensor=\"Device\" Type=\"Dimmer\" ChannelNumber=\"7\"");
  Test_Project added;
  Write(added, more);
  Test_Project plain;
  Write(plain, {});
  std::string error;
  const auto changes = Diff_Configurations(Load(plain.Path()), Load(added.Path()), error);
  ASSERT_TRUE(changes) << error;
  // User_Changes keeps only what a user set, so the derived rule count change is left out.
  const std::vector<Config_Change> users = User_Changes(*changes);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(Change_Text(users[0]).substr(0, 18), "Rules row 2: added");
  EXPECT_GT(changes->size(), users.size()) << "the rule count changed too, as a derived value";
}

TEST(Image_Diff, BytesNoFieldShowsAndAWrongChecksumAreDifferencesToo) {
  Test_Project project;
  Write(project, {});
  ASSERT_TRUE(project.Compile().Ok());
  std::string bytes = Read_Bin(project, Esp32_1_File_Name);
  // Raises the first byte of the ESP32 image 1 file by one. The diff must report both that byte
  // and the stored checksum, which no longer matches the bytes.
  bytes[0] = static_cast<char>(bytes[0] + 1);
  const fs::path changed = project.Path() / "changed" / Esp32_1_File_Name;
  fs::create_directory(changed.parent_path());
  std::ofstream(changed, std::ios::binary) << bytes;
  const Lines lines = Diff(project.Bin() / Esp32_1_File_Name, changed);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "parameter byte 0: 48 -> 49");
  EXPECT_EQ(lines[1].substr(0, 20), "parameter checksum: ");
  // The old side's checksum is reported as right and the new side's as WRONG, followed by the
  // actual sum of the bytes.
  EXPECT_NE(lines[1].find(", right -> "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(", WRONG, the bytes sum to "), std::string::npos) << lines[1];
}

TEST(Image_Diff, BadInputIsRefusedWithItsReason) {
  Test_Project project;
  Write(project, {});
  ASSERT_TRUE(project.Compile().Ok());
  TempDir other;
  // 100 zero bytes: a size that matches no known image file.
  const fs::path odd = other.Write("odd.bin", std::string(100, '\0'));
  const fs::path empty_folder = other / "empty";
  fs::create_directory(empty_folder);
  Test_Project broken;
  broken.Write("DALI2_Access.xml", "<DALI2_Access><unclosed></DALI2_Access>");
  struct Case {
    fs::path path;
    const char *reason;
  };
  // Each case pairs an input that cannot be loaded with a fragment its error must contain.
  std::vector<Case> cases{Case{odd, "is 100 bytes, which is none of bank.bin (10496)"},
                          Case{other / "missing", "no such file or folder"},
                          Case{empty_folder, "is not a project folder"},
                          Case{broken.Path(), "DALI2_Access.xml"}};
#ifndef _WIN32
  const fs::path fifo = other / "fifo";
  // Named pipes are made only on POSIX systems, so this case exists only there.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back(Case{fifo, "named pipe (FIFO)"});
#endif
  for (const Case &c : cases) {
    std::string error;
    EXPECT_FALSE(Load_Diff_Side(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  // Both sides load on their own, but a bank image against an ESP32 image is refused by the diff
  // itself.
  EXPECT_FALSE(Diff_Configurations(Load(project.Bin() / Bank_File_Name),
                                   Load(project.Bin() / Esp32_2_File_Name), error));
  EXPECT_NE(error.find("images of different kinds"), std::string::npos) << error;
}

TEST(ImageDiff, WhatIsNoReadableFileGetsTheReadersReasonAsImageAndInAProject) {
  // Each odd file is tried twice: as an image named bank.bin, then as ParGen.xml inside a folder
  // loaded as a project. Both attempts must give the reader's reason.
  for (const Odd_File &odd : Odd_Files()) {
    if (std::string(odd.name) == "folder")
      continue; // a folder is a project
    SCOPED_TRACE(odd.name);
    TempDir other;
    odd.make(other / "bank.bin");
    std::string error;
    EXPECT_FALSE(Load_Diff_Side(other / "bank.bin", error));
    EXPECT_NE(error.find(odd.reason), std::string::npos) << error;
    odd.make(other / "ParGen.xml");
    error.clear();
    EXPECT_FALSE(Load_Diff_Side(other.Path(), error));
    EXPECT_NE(error.find(odd.reason), std::string::npos) << error;
  }
}

} // namespace
