/*
 * Tests the DALI access file of 64 device records, each holding Enable, Min_Max_Value and
 * Recall_Level. Load_DALI_Access returns a DALI_Access_Load with the devices and an optional
 * problem text. DALI_Access_Document writes three elements per device (DALI_ID_DEVICE_n, its
 * _MIN_MAN_VALUE and its _RECALL_LEVEL), and Save_DALI_Access writes that document. In memory the
 * flags are "Y"/"N", and in the file they are "1"/"0"; a recall level that is not one of the known
 * texts loads as "None".
 */
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "dali/DaliAccessFile.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"

namespace {

// Writes the text as DALI_Access.xml, loads it and fails the test if a problem is reported,
// returning only the devices.
Device_Records Load_Text(const TempDir &dir, const std::string &text) {
  const DALI_Access_Load load = Load_DALI_Access(dir.Write("DALI_Access.xml", text));
  EXPECT_FALSE(load.problem) << *load.problem;
  return load.devices;
}

// Builds the three elements of device n in the order the document writes them. For example, n = 5
// gives <DALI_ID_DEVICE_5>…</DALI_ID_DEVICE_5>, then the _MIN_MAN_VALUE element, then the
// _RECALL_LEVEL element.
std::string Device_Elements(int n, const std::string &enable, const std::string &min_max,
                            const std::string &recall) {
  const std::string name = "DALI_ID_DEVICE_" + std::to_string(n);
  return "<" + name + ">" + enable + "</" + name + "><" + name + "_MIN_MAN_VALUE>" + min_max +
         "</" + name + "_MIN_MAN_VALUE><" + name + "_RECALL_LEVEL>" + recall + "</" + name +
         "_RECALL_LEVEL>";
}

// A missing file is no problem, and every device gets "N", "N", "None".
TEST(DaliAccessFile, MissingFileGivesTheInitialValuesWithoutAProblem) {
  TempDir dir;
  const DALI_Access_Load load = Load_DALI_Access(dir / "DALI_Access.xml");
  EXPECT_FALSE(load.problem);
  for (const Device_Record &device : load.devices)
    EXPECT_EQ(device, (Device_Record{"N", "N", "None"}));
}

TEST(DaliAccessFile, DocumentOfTheInitialValues) {
  const std::string document = DALI_Access_Document(Device_Records{});
  std::string expected = "<DALI_Access>";
  // Devices 0 to 63, with the initial "N" flags written as "0".
  for (int n = 0; n < 64; ++n)
    expected += Device_Elements(n, "0", "0", "None");
  expected += "</DALI_Access><!--SW_VERSION = 1.401-->";
  EXPECT_EQ(document, expected);
}

struct EnableCase {
  const char *stored;
  const char *shown;
};

TEST(DaliAccessFile, EnableAndMinMaxAreOnForExactlyOne) {
  TempDir dir;
  // Only the exact text "1" loads as "Y"; surrounding blanks, "Y" itself and "01" all give "N".
  const EnableCase cases[] = {{"1", "Y"}, {" 1", "N"}, {"1 ", "N"}, {"Y", "N"},
                              {"0", "N"}, {"", "N"},   {"01", "N"}};
  for (const EnableCase &c : cases) {
    const Device_Records devices = Load_Text(
        dir, "<DALI_Access>" + Device_Elements(5, c.stored, c.stored, "None") + "</DALI_Access>");
    EXPECT_EQ(devices[5].Enable, c.shown) << '"' << c.stored << '"';
    EXPECT_EQ(devices[5].Min_Max_Value, c.shown) << '"' << c.stored << '"';
  }
}

TEST(DaliAccessFile, RecallLevelIsComparedExactly) {
  TempDir dir;
  // Only the two known texts, exactly as written, are kept; any change of case or blanks, or any
  // other text, loads as "None".
  const EnableCase cases[] = {
      {"Recall Min-Max Level for Switch", "Recall Min-Max Level for Switch"},
      {"Recall Old Value Level for Switch", "Recall Old Value Level for Switch"},
      {"recall min-max level for switch", "None"},
      {"RECALL OLD VALUE LEVEL FOR SWITCH", "None"},
      {"Recall Min-Max Level for Switch ", "None"},
      {"", "None"},
      {"Something", "None"}};
  for (const EnableCase &c : cases) {
    const Device_Records devices =
        Load_Text(dir, "<DALI_Access>" + Device_Elements(7, "1", "1", c.stored) + "</DALI_Access>");
    EXPECT_EQ(devices[7].Recall_Level, c.shown) << '"' << c.stored << '"';
  }
}

TEST(DaliAccessFile, ShuffledElementsWithoutCommentLoadLikeTheOrderedFile) {
  TempDir dir;
  // Under any root name; unknown elements and a later second element of a name are ignored.
  const Device_Records devices =
      Load_Text(dir, "<Other><DALI_ID_DEVICE_63_RECALL_LEVEL>Recall Old Value Level for "
                     "Switch</DALI_ID_DEVICE_63_RECALL_LEVEL><Unknown>1</Unknown>"
                     "<DALI_ID_DEVICE_0_MIN_MAN_VALUE>1</DALI_ID_DEVICE_0_MIN_MAN_VALUE>"
                     "<DALI_ID_DEVICE_63>1</DALI_ID_DEVICE_63><DALI_ID_DEVICE_63>0"
                     "</DALI_ID_DEVICE_63></Other>");
  Device_Records expected;
  expected[0].Min_Max_Value = "Y";
  expected[63].Enable = "Y";
  expected[63].Recall_Level = "Recall Old Value Level for Switch";
  EXPECT_EQ(devices, expected);
}

TEST(DaliAccessFile, ACommentBeforeTheRootMeansNothingIsFound) {
  TempDir dir;
  // The comment ahead of the root is not reported as a problem; device 1 simply keeps its initial
  // values.
  const Device_Records devices = Load_Text(
      dir, "<!-- c --><DALI_Access>" + Device_Elements(1, "1", "1", "None") + "</DALI_Access>");
  EXPECT_EQ(devices, Device_Records{});
}

TEST(DaliAccessFile, FlagsAreWrittenFromTheTrimmedUpperCasedCell) {
  Device_Records devices;
  // Flags are trimmed and upper-cased before writing, so "y" and " Y " give "1" while "yes" gives
  // "0". The recall text is written as it stands, even when it is not a known one.
  devices[0] = {"y", " Y ", "Recall Min-Max Level for Switch"};
  devices[1] = {"yes", "N", "odd text kept"};
  const std::string document = DALI_Access_Document(devices);
  EXPECT_NE(document.find(Device_Elements(0, "1", "1", "Recall Min-Max Level for Switch")),
            std::string::npos);
  EXPECT_NE(document.find(Device_Elements(1, "0", "0", "odd text kept")), std::string::npos);
}

TEST(DaliAccessFile, SaveThenLoadGivesTheSameDevices) {
  TempDir dir;
  Device_Records devices;
  for (int n = 0; n < 64; ++n) {
    Device_Record &device = devices[static_cast<size_t>(n)];
    device.Enable = n % 2 ? "Y" : "N";
    device.Min_Max_Value = n % 3 ? "Y" : "N";
    // Cycles through the first three entries of Recall_Level_Items so each appears in the file.
    device.Recall_Level = Recall_Level_Items[static_cast<size_t>(n % 3)];
  }
  const auto file = dir / "DALI_Access.xml";
  ASSERT_FALSE(Save_DALI_Access(file, devices));
  const DALI_Access_Load load = Load_DALI_Access(file);
  EXPECT_FALSE(load.problem);
  EXPECT_EQ(load.devices, devices);
  // A successful load leaves nothing to set aside, so saving creates no .unreadable copy.
  EXPECT_FALSE(std::filesystem::exists(dir / "DALI_Access.xml.unreadable"));
}

TEST(DaliAccessFile, UnreadableFileIsReportedAndKeptBeforeItIsReplaced) {
  TempDir dir;
  // The closing tag names another element, which makes the document unreadable.
  const std::string broken = "<DALI_Access><DALI_ID_DEVICE_0>1</DALI_ID_DEVICE_1>";
  const auto file = dir.Write("DALI_Access.xml", broken);
  const DALI_Access_Load load = Load_DALI_Access(file);
  ASSERT_TRUE(load.problem);
  // The problem text names the file by its full path.
  EXPECT_NE(load.problem->find(file.string()), std::string::npos) << *load.problem;
  EXPECT_EQ(load.devices, Device_Records{});
  // Saving after the failed load first moves the broken bytes to DALI_Access.xml.unreadable, then
  // writes the document of the initial records.
  ASSERT_FALSE(Save_DALI_Access(file, load.devices));
  EXPECT_EQ(Read_Whole_File(dir / "DALI_Access.xml.unreadable"), broken);
  EXPECT_EQ(Read_Whole_File(file), DALI_Access_Document(Device_Records{}));
}

TEST(DaliAccessFile, AFolderInPlaceOfTheFileIsReported) {
  TempDir dir;
  // A folder under the file's name is reported with a text mentioning "folder".
  std::filesystem::create_directory(dir / "DALI_Access.xml");
  const DALI_Access_Load load = Load_DALI_Access(dir / "DALI_Access.xml");
  ASSERT_TRUE(load.problem);
  EXPECT_NE(load.problem->find("folder"), std::string::npos) << *load.problem;
}

TEST(DaliAccessFile, WhatIsNoReadableFileIsReportedWithItsReason) {
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    TempDir dir;
    odd.make(dir / "DALI_Access.xml");
    const DALI_Access_Load load = Load_DALI_Access(dir / "DALI_Access.xml");
    ASSERT_TRUE(load.problem);
    EXPECT_NE(load.problem->find(odd.reason), std::string::npos) << *load.problem;
    EXPECT_EQ(load.devices, Device_Records{});
  }
}

} // namespace
