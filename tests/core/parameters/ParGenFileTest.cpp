/*
 * Tests cover Load_ParGen and Save_ParGen, which read and write a ParameterSet as a flat XML
 * document with one element per field. Loading keeps text fields exactly as stored, and reads
 * check boxes and selection indices by fixed rules. A file that cannot be parsed or read is
 * reported, and the defaults are used. Saving writes the fields in one fixed order. Before
 * replacing an unreadable file, a save moves it aside as ParGen.xml.unreadable, or under a
 * numbered name when that one is taken. Non_Default_Set and With_Element build inputs that differ
 * from the defaults in every field, so any field falling back to its default shows.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "parameters/ParGenElements.h"
#include "parameters/ParGenFile.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"
#include "support/core/ValueCharacters.h"

namespace {

// A set where every value differs from its default, so a default showing up is visible.
ParameterSet Non_Default_Set() {
  ParameterSet set;
  // Each address is held as four separate text fields, one per octet.
  set.MTCPs_IP = {"10", "1", "2", "3"};
  set.MTCPs_SUB = {"255", "0", "0", "0"};
  set.MTCPs_EN_GAT = true;
  set.MTCPs_GAT = {"10", "1", "2", "254"};
  // Baud rate and parity are selection indices, not rates. Here 3 and 2 differ from the defaults 7
  // and 0 that Default_Document shows.
  set.MODBUS_SLAVE_BAUDRATE = 3;
  set.MODBUS_SLAVE_PARITY = 2;
  set.MODBUS_SLAVE_IDDEVICE = "5";
  set.MODBUS_SLAVE_DALI_MAP = true;
  set.DALI_CONSOLE_PORT = "502";
  set.DALI_SWITCH_OFF = true;
  set.DALI_TIMEOUT = "2000";
  set.DALI_DISABLE_SCAN = true;
  set.DALI_ENABLE_DALI_2 = true;
  return set;
}

// The document of `set` with one element replaced by `replacement` ("" removes it).
std::string With_Element(const ParameterSet &set, const std::string &name,
                         const std::string &replacement) {
  // Finds the opening tag and then the first closing tag after it by plain text search, and
  // replaces everything from one through the other. It throws when either tag is missing. For
  // example, naming an element the document does not hold leaves begin at npos, and the search
  // from npos gives npos as well.
  std::string doc = ParGen_Document(set);
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  const auto begin = doc.find(open);
  const auto end = doc.find(close, begin);
  if (begin == std::string::npos || end == std::string::npos)
    throw std::runtime_error("no element " + name);
  return doc.replace(begin, end + close.size() - begin, replacement);
}

// dir.Write returns the path of the file it wrote, and that file is loaded straight back.
ParGenLoad Load_Text(const TempDir &dir, const std::string &bytes) {
  return Load_ParGen(dir.Write("ParGen.xml", bytes));
}

// These are the exact bytes Save_ParGen must write for a default ParameterSet. The fields come in
// their fixed order, check boxes are written as 0, there are no line breaks, and a version comment
// follows the root.
const char *const Default_Document =
    "<Par_Gen><MTCPs_IP1>192</MTCPs_IP1><MTCPs_IP2>168</MTCPs_IP2><MTCPs_IP3>0</MTCPs_IP3>"
    "<MTCPs_IP4>10</MTCPs_IP4><MTCPs_SUB1>255</MTCPs_SUB1><MTCPs_SUB2>255</MTCPs_SUB2>"
    "<MTCPs_SUB3>255</MTCPs_SUB3><MTCPs_SUB4>0</MTCPs_SUB4><MTCPs_EN_GAT>0</MTCPs_EN_GAT>"
    "<MTCPs_GAT1>192</MTCPs_GAT1><MTCPs_GAT2>168</MTCPs_GAT2><MTCPs_GAT3>0</MTCPs_GAT3>"
    "<MTCPs_GAT4>1</MTCPs_GAT4><MODBUS_SLAVE_BAUDRATE>7</MODBUS_SLAVE_BAUDRATE>"
    "<MODBUS_SLAVE_PARITY>0</MODBUS_SLAVE_PARITY><MODBUS_SLAVE_IDDEVICE>10"
    "</MODBUS_SLAVE_IDDEVICE><MODBUS_SLAVE_DALI_MAP>0</MODBUS_SLAVE_DALI_MAP>"
    "<DALI_CONSOLE_PORT>10001</DALI_CONSOLE_PORT><DALI_SWITCH_OFF>0</DALI_SWITCH_OFF>"
    "<DALI_TIMEOUT>0</DALI_TIMEOUT><DALI_DISABLE_SCAN>0</DALI_DISABLE_SCAN>"
    "<DALI_ENABLE_DALI_2>0</DALI_ENABLE_DALI_2></Par_Gen><!--SW_VERSION = 1.401-->";

// A missing file is no problem: problem stays empty and the defaults are used.
TEST(ParGenFile, MissingFileGivesTheDefaultsSilently) {
  TempDir dir;
  const ParGenLoad load = Load_ParGen(dir / "ParGen.xml");
  EXPECT_EQ(load.values, ParameterSet{});
  EXPECT_FALSE(load.problem);
}

TEST(ParGenFile, DefaultsAreWrittenByteForByte) {
  TempDir dir;
  ASSERT_FALSE(Save_ParGen(dir / "ParGen.xml", ParameterSet{}));
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml"), Default_Document);
}

// Text fields are saved as typed, without trimming or validation. '<' and '&' must be escaped on
// writing for the document to load back without a problem and equal to the set. A baud index of -1
// is written as -1.
TEST(ParGenFile, TextsAreStoredAsTypedAndReadBackUnchanged) {
  TempDir dir;
  ParameterSet set = Non_Default_Set();
  // Not validated while the GATEWAY box is clear: kept with its letters.
  set.MTCPs_EN_GAT = false;
  set.MTCPs_GAT = {"ab", "", " 7", "1.2.3.4"};
  set.MTCPs_IP[0] = "010";
  set.DALI_TIMEOUT = "<5000 & more>";
  set.DALI_CONSOLE_PORT = "  ";
  set.MODBUS_SLAVE_BAUDRATE = -1;
  ASSERT_FALSE(Save_ParGen(dir / "ParGen.xml", set));
  const std::string bytes = *Read_Whole_File(dir / "ParGen.xml");
  EXPECT_NE(bytes.find("<MTCPs_GAT1>ab</MTCPs_GAT1>"), std::string::npos);
  EXPECT_NE(bytes.find("<MTCPs_IP1>010</MTCPs_IP1>"), std::string::npos);
  EXPECT_NE(bytes.find("<MODBUS_SLAVE_BAUDRATE>-1</MODBUS_SLAVE_BAUDRATE>"), std::string::npos);
  const ParGenLoad load = Load_ParGen(dir / "ParGen.xml");
  EXPECT_FALSE(load.problem);
  EXPECT_EQ(load.values, set);
}

// element names what to replace in the non-default document. replacement is its new text, or empty
// to drop it. expect edits the non-default set into what the load should give.
struct ReadCase {
  const char *what;
  std::string element;
  std::string replacement;
  void (*expect)(ParameterSet &);
};

void PrintTo(const ReadCase &c, std::ostream *out) {
  *out << c.what;
}

class ParGenReading : public testing::TestWithParam<ReadCase> {};

// Only the replaced element's field may differ from Non_Default_Set. That every other field still
// matches shows each element is read on its own.
TEST_P(ParGenReading, OneElementChangesOnlyItsOwnValue) {
  const ReadCase &c = GetParam();
  TempDir dir;
  const ParGenLoad load = Load_Text(dir, With_Element(Non_Default_Set(), c.element, c.replacement));
  ParameterSet expected = Non_Default_Set();
  c.expect(expected);
  EXPECT_FALSE(load.problem);
  EXPECT_EQ(load.values, expected) << c.what;
}

// A check box is checked only by exactly "1": "true", " 1" and an empty element all clear it. A
// baud index of 5 is kept, while 9 and -2 become -1, and text that is no whole number gives 7.
// Parity 3 becomes -1, and an empty parity gives 0. When a name appears twice, the first value
// wins. A field holding a child element keeps its default. The last lambda names each case by its
// index, because gtest test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParGenReading,
    testing::Values(ReadCase{"missing port takes its default", "DALI_CONSOLE_PORT", "",
                             [](ParameterSet &s) { s.DALI_CONSOLE_PORT = "10001"; }},
                    ReadCase{"element holding elements is unreadable", "MTCPs_IP1",
                             "<MTCPs_IP1>1<b>2</b></MTCPs_IP1>",
                             [](ParameterSet &s) { s.MTCPs_IP[0] = "192"; }},
                    ReadCase{"names compare with case", "MTCPs_IP2", "<mtcps_ip2>7</mtcps_ip2>",
                             [](ParameterSet &s) { s.MTCPs_IP[1] = "168"; }},
                    ReadCase{"empty element gives an empty field", "MODBUS_SLAVE_IDDEVICE",
                             "<MODBUS_SLAVE_IDDEVICE/>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_IDDEVICE = ""; }},
                    ReadCase{"first of two equal names wins", "MTCPs_SUB2",
                             "<MTCPs_SUB2>128</MTCPs_SUB2><MTCPs_SUB2>64</MTCPs_SUB2>",
                             [](ParameterSet &s) { s.MTCPs_SUB[1] = "128"; }},
                    ReadCase{"true is no check", "MTCPs_EN_GAT",
                             "<MTCPs_EN_GAT>true</MTCPs_EN_GAT>",
                             [](ParameterSet &s) { s.MTCPs_EN_GAT = false; }},
                    ReadCase{"blank before 1 is no check", "DALI_SWITCH_OFF",
                             "<DALI_SWITCH_OFF> 1</DALI_SWITCH_OFF>",
                             [](ParameterSet &s) { s.DALI_SWITCH_OFF = false; }},
                    ReadCase{"empty is no check", "MODBUS_SLAVE_DALI_MAP",
                             "<MODBUS_SLAVE_DALI_MAP></MODBUS_SLAVE_DALI_MAP>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_DALI_MAP = false; }},
                    ReadCase{"missing check box is unchecked", "DALI_ENABLE_DALI_2", "",
                             [](ParameterSet &s) { s.DALI_ENABLE_DALI_2 = false; }},
                    ReadCase{"baud 5 is 37400", "MODBUS_SLAVE_BAUDRATE",
                             "<MODBUS_SLAVE_BAUDRATE>5</MODBUS_SLAVE_BAUDRATE>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_BAUDRATE = 5; }},
                    ReadCase{"baud 9 selects nothing", "MODBUS_SLAVE_BAUDRATE",
                             "<MODBUS_SLAVE_BAUDRATE>9</MODBUS_SLAVE_BAUDRATE>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_BAUDRATE = -1; }},
                    ReadCase{"negative baud selects nothing", "MODBUS_SLAVE_BAUDRATE",
                             "<MODBUS_SLAVE_BAUDRATE>-2</MODBUS_SLAVE_BAUDRATE>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_BAUDRATE = -1; }},
                    ReadCase{"baud no integer is 115200", "MODBUS_SLAVE_BAUDRATE",
                             "<MODBUS_SLAVE_BAUDRATE>fast</MODBUS_SLAVE_BAUDRATE>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_BAUDRATE = 7; }},
                    ReadCase{"baud with a trailing blank is no integer", "MODBUS_SLAVE_BAUDRATE",
                             "<MODBUS_SLAVE_BAUDRATE>5 </MODBUS_SLAVE_BAUDRATE>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_BAUDRATE = 7; }},
                    ReadCase{"parity 3 selects nothing", "MODBUS_SLAVE_PARITY",
                             "<MODBUS_SLAVE_PARITY>3</MODBUS_SLAVE_PARITY>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_PARITY = -1; }},
                    ReadCase{"parity no integer is NONE", "MODBUS_SLAVE_PARITY",
                             "<MODBUS_SLAVE_PARITY></MODBUS_SLAVE_PARITY>",
                             [](ParameterSet &s) { s.MODBUS_SLAVE_PARITY = 0; }}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::to_string(info.index); });

// A comment or processing instruction before the root still parses without a problem, but no field
// is taken from the document, so every field gets its default.
TEST(ParGenFile, NodeBeforeTheRootMeansEveryElementIsMissing) {
  const std::string body = ParGen_Document(Non_Default_Set());
  for (const std::string before : {"<!-- note -->", "<?tool run?>"}) {
    TempDir dir;
    const ParGenLoad load = Load_Text(dir, before + body);
    EXPECT_FALSE(load.problem) << before;
    EXPECT_EQ(load.values, ParameterSet{}) << before;
  }
}

// The root's name is ignored, whitespace between elements is skipped, unknown elements are dropped
// and fields may come in any order.
TEST(ParGenFile, AnyRootNameAndOrderAndWhitespaceAreRead) {
  TempDir dir;
  const std::string file =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Other>\n"
      "  <DALI_TIMEOUT>2000</DALI_TIMEOUT>\n  <MTCPs_IP4>3</MTCPs_IP4>\n"
      "  <MODBUS_SLAVE_BAUDRATE>3</MODBUS_SLAVE_BAUDRATE>\n  <Unknown>1</Unknown>\n</Other>\n";
  const ParGenLoad load = Load_Text(dir, file);
  ParameterSet expected;
  expected.DALI_TIMEOUT = "2000";
  expected.MTCPs_IP[3] = "3";
  expected.MODBUS_SLAVE_BAUDRATE = 3;
  EXPECT_EQ(load.values, expected);

  // Rewritten: the fixed order, nothing unknown, the version comment after the root.
  ASSERT_FALSE(Save_ParGen(dir / "ParGen.xml", load.values));
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml"), ParGen_Document(expected));
}

TEST(ParGenFile, ReorderedChildrenAreRewrittenInTheirOrder) {
  TempDir dir;
  const ParameterSet set = Non_Default_Set();
  const std::string canonical = ParGen_Document(set);
  std::vector<std::string> children;
  // For_Each_ParGen_Element visits the fields in save order. Each child is cut out of the
  // canonical text, and the 22 pieces are written back in reverse. That document must load to the
  // same set, and saving it must give the canonical bytes again.
  For_Each_ParGen_Element(set, [&](const char *name, const auto &, std::size_t) {
    const std::string close = std::string("</") + name + ">";
    const auto begin = canonical.find(std::string("<") + name + ">");
    children.push_back(canonical.substr(begin, canonical.find(close) + close.size() - begin));
  });
  ASSERT_EQ(children.size(), 22u);
  std::string reversed = "<Par_Gen>";
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    reversed += *it;
  reversed += "</Par_Gen>";

  const ParGenLoad load = Load_Text(dir, reversed);
  EXPECT_EQ(load.values, set);
  ASSERT_FALSE(Save_ParGen(dir / "ParGen.xml", load.values));
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml"), canonical);
}

// The problem text must name the file and the parser's mismatch. The next save first keeps the
// broken bytes as ParGen.xml.unreadable, and then writes the defaults.
TEST(ParGenFile, NotWellFormedIsReportedAndKeptBeforeItIsReplaced) {
  TempDir dir;
  const std::string broken = "<Par_Gen><MTCPs_IP1>10</MTCPs_IP2></Par_Gen>";
  const auto file = dir.Write("ParGen.xml", broken);
  const ParGenLoad load = Load_ParGen(file);
  ASSERT_TRUE(load.problem);
  EXPECT_NE(load.problem->find(file.string()), std::string::npos) << *load.problem;
  EXPECT_NE(load.problem->find("mismatch"), std::string::npos) << *load.problem;
  EXPECT_EQ(load.values, ParameterSet{});

  ASSERT_FALSE(Save_ParGen(file, load.values));
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml.unreadable"), broken);
  EXPECT_EQ(Read_Whole_File(file), Default_Document);

  // Replacing a readable file keeps no copy, and the old copy stays as it was.
  ASSERT_FALSE(Save_ParGen(file, Non_Default_Set()));
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml.unreadable"), broken);
}

// An empty file has no root, so it counts as not well-formed and gives a problem.
TEST(ParGenFile, EmptyFileIsNotWellFormed) {
  TempDir dir;
  const ParGenLoad load = Load_Text(dir, "");
  EXPECT_TRUE(load.problem);
  EXPECT_EQ(load.values, ParameterSet{});
}

// A save returns a reason when it fails and nothing when it succeeds. It must not create the
// missing folder.
TEST(ParGenFile, FailedSaveGivesTheReasonAndWritesNothing) {
  TempDir dir;
  const auto file = dir / "no-such-folder" / "ParGen.xml";
  const auto failure = Save_ParGen(file, ParameterSet{});
  ASSERT_TRUE(failure);
  // The system's own words: "No such file or directory" here, "Path not found" on Windows.
#ifndef _WIN32
  EXPECT_NE(failure->find(std::strerror(ENOENT)), std::string::npos) << *failure;
#endif
  EXPECT_EQ(failure->find("Success"), std::string::npos) << *failure;
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

// Each kind of odd file is tried in a folder of its own. The problem must begin with the quoted
// path followed by ": ", and must contain the kind's reason.
TEST(ParGenFile, WhatIsNoReadableFileIsReportedWithItsReason) {
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    TempDir dir;
    odd.make(dir / "ParGen.xml");
    const ParGenLoad load = Load_ParGen(dir / "ParGen.xml");
    ASSERT_TRUE(load.problem);
    EXPECT_EQ(load.problem->find("Cannot read \"" + (dir / "ParGen.xml").string() + "\": "), 0u)
        << *load.problem;
    EXPECT_NE(load.problem->find(odd.reason), std::string::npos) << *load.problem;
    EXPECT_EQ(load.values, ParameterSet{});
  }
}

// A file one byte above Project_Input.Max_Bytes is refused on its size. The next save moves it
// aside whole, so the copy keeps the full size, and the new file reads back as it was saved.
TEST(ParGenFile, AFileTooLargeToReadIsMovedAsideBeforeItIsReplaced) {
  TempDir dir;
  const auto file = dir / "ParGen.xml";
  Make_Sparse_File(file, Project_Input.Max_Bytes + 1);
  const ParGenLoad load = Load_ParGen(file);
  ASSERT_TRUE(load.problem);
  EXPECT_NE(load.problem->find("more than the 8388608 a project file may have"), std::string::npos)
      << *load.problem;
  ASSERT_FALSE(Save_ParGen(file, Non_Default_Set()));
  EXPECT_EQ(std::filesystem::file_size(dir / "ParGen.xml.unreadable"), Project_Input.Max_Bytes + 1);
  EXPECT_EQ(Load_ParGen(file).values, Non_Default_Set());
}

// The kept copy never costs the original: when the save fails, the too-large file is still there.
TEST(ParGenFile, AFailedSaveLeavesAFileTooLargeToReadInPlace) {
  TempDir dir;
  const auto file = dir / "ParGen.xml";
  Make_Sparse_File(file, Project_Input.Max_Bytes + 1);
  // The hook makes only the fsync step report EIO, so the save fails late in its work.
  // Set_Hook(nullptr) removes the hook at once, so no later save is affected.
  Save_Seam::Set_Hook([](std::string_view call) { return call == "fsync" ? EIO : 0; });
  const auto failure = Save_ParGen(file, Non_Default_Set());
  Save_Seam::Set_Hook(nullptr);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("Input/output error"), std::string::npos) << *failure;
  // After the failed save the original is still whole and there is no .unreadable copy.
  EXPECT_EQ(std::filesystem::file_size(file), Project_Input.Max_Bytes + 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "ParGen.xml.unreadable"));
}

// A second unreadable file does not replace the copy kept of the first.
TEST(ParGenFile, EachUnreadableFileKeepsItsOwnCopy) {
  TempDir dir;
  // "<first>" is no well-formed document. Once its copy has taken ParGen.xml.unreadable, loading
  // "<second>" already names .unreadable.2 as its copy, and the next save creates it.
  const auto file = dir.Write("ParGen.xml", "<first>");
  ASSERT_FALSE(Save_ParGen(file, ParameterSet{}));
  dir.Write("ParGen.xml", "<second>");
  EXPECT_NE(Load_ParGen(file).problem->find("kept as \"ParGen.xml.unreadable.2\""),
            std::string::npos);
  ASSERT_FALSE(Save_ParGen(file, ParameterSet{}));
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml.unreadable"), "<first>");
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml.unreadable.2"), "<second>");
}

// Every text field keeps every character across a save: a CR (written as &#13;), a CR LF,
// blanks only.
TEST(ParGenFile, EveryCharacterOfAValueReadsBackUnchanged) {
  TempDir dir;
  const auto file = dir / "ParGen.xml";
  // The same value goes into five text fields. DALI_TIMEOUT instead holds it between '0' and '1',
  // so the characters also occur inside a text and not only at its ends. Describe_Value names the
  // value in a failure message.
  for (const std::string &value : Every_Value_Character()) {
    ParameterSet set = Non_Default_Set();
    for (std::string *field : {&set.MTCPs_IP[0], &set.MTCPs_SUB[1], &set.MTCPs_GAT[3],
                               &set.MODBUS_SLAVE_IDDEVICE, &set.DALI_CONSOLE_PORT})
      *field = value;
    set.DALI_TIMEOUT = "0" + value + "1";
    ASSERT_FALSE(Save_ParGen(file, set));
    const ParGenLoad load = Load_ParGen(file);
    ASSERT_FALSE(load.problem) << *load.problem;
    EXPECT_TRUE(load.values == set) << Describe_Value(value);
  }
}

// A literal CR in XML text is normalised to a line feed when read, so the field keeps its CR only
// if each save writes it back as the &#13; reference.
TEST(ParGenFile, ACarriageReturnSurvivesReadSaveRead) {
  TempDir dir;
  const ParGenLoad load = Load_Text(dir, "<Par_Gen><MTCPs_SUB1>&#13;</MTCPs_SUB1></Par_Gen>");
  EXPECT_EQ(load.values.MTCPs_SUB[0], "\r");
  ASSERT_FALSE(Save_ParGen(dir / "ParGen.xml", load.values));
  EXPECT_EQ(Load_ParGen(dir / "ParGen.xml").values, load.values);
}

} // namespace
