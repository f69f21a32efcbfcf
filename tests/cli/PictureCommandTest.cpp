/*
 * Tests the picture command, which renders one of four named SVG pictures from a project's
 * DALI2_Access.xml. The parameterised test runs each entry of Pictures against Two_Rules. It
 * parses the SVG with pugixml, checks its title and an XPath that the two rules must produce, and
 * checks that -o writes the same bytes to a file. A separate test covers an unknown picture name,
 * a missing folder and an unparsable input file.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "support/core/CliRun.h"
#include "support/core/TempDir.h"

namespace {

// Rule 1 asks control gear 5, which is not selected; rule 2 stores into the same element.
const char *Two_Rules =
    "<DALI2_Access><DALI2_Functions_Rules/><DALI2_SetAccess_Rules>"
    "<row Enable=\"Y\" DeviceSensor=\"Device\" Type=\"Led Lamp\" ChannelNumber=\"5\" "
    "Instance=\"0\" Command=\"160\" TimeSend=\"1000\" TimeOut=\"5000\" Position=\"3\" "
    "Mnemonic=\"&lt;/script&gt; &amp; co\"/>"
    "<row Enable=\"Y\" DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"2\" "
    "Instance=\"0\" Command=\"140\" TimeSend=\"1000\" TimeOut=\"5000\" Position=\"3\"/>"
    "</DALI2_SetAccess_Rules></DALI2_Access>";

// The arguments are appended unquoted after the quoted project folder, so a caller can pass the
// picture name and options together.
CliRun Picture(const TempDir &project, const std::string &arguments) {
  return Run_Cli("picture " + Quoted(project.Path().string()) + " " + arguments);
}

struct Named {
  const char *name;
  const char *title;
  // For "data", the XPath asks for one overlap box naming both rules, because both store into
  // Position 3.
  const char *marked; // an XPath the picture must hold for Two_Rules
};

// Each entry supplies the command's picture name, the title it must carry, and a mark it must
// show.
const Named Pictures[] = {
    {"addresses", "Address Map", "//g[@class='shape box marked'][@data-row='6']"},
    {"data", "Data Map", "//g[@class='shape box overlap'][@data-place='Rules row 1, Rules row 2']"},
    {"chains", "Function Chains", "/svg/title"},
    {"load", "DALI Line Load", "//g[@class='shape box load']"},
};

class PictureCommandTest : public testing::TestWithParam<Named> {};

TEST_P(PictureCommandTest, WritesThePictureAsSvg) {
  const Named &named = GetParam();
  TempDir project;
  project.Write("DALI2_Access.xml", Two_Rules);
  const CliRun run = Picture(project, named.name);
  ASSERT_EQ(run.status, 0) << run.err;
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_string(run.out.c_str()));
  EXPECT_STREQ(svg.child("svg").child_value("title"), named.title);
  EXPECT_TRUE(svg.select_node(named.marked)) << named.marked;
  // The first rule's mnemonic holds a closing script tag. It must stay text, so no script element
  // may appear anywhere in the SVG.
  EXPECT_FALSE(svg.select_node("//script"));

  // -o writes the same bytes into the file, and nothing to the standard output.
  const CliRun to_file = Picture(project, std::string(named.name) + " -o " +
                                              Quoted((project / "picture.svg").string()));
  ASSERT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  std::ifstream file(project / "picture.svg", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(bytes.str(), run.out);
}

// The picture's name becomes the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Names, PictureCommandTest, testing::ValuesIn(Pictures),
                         [](const testing::TestParamInfo<Named> &info) {
                           return std::string(info.param.name);
                         });

// An unknown picture name and a missing folder are usage errors (exit 2). An unclosed
// DALI2_Access.xml gives exit 1, prints nothing on the output, and names the file in the error.
TEST(PictureCommand, WrongArgumentsAndUnreadableFiles) {
  TempDir project;
  const CliRun unknown = Picture(project, "map");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("\"map\" is no picture"), std::string::npos) << unknown.err;
  const CliRun no_folder = Run_Cli("picture " + Quoted((project / "none").string()) + " data");
  EXPECT_EQ(no_folder.status, 2);
  project.Write("DALI2_Access.xml", "<DALI2_Access><row");
  const CliRun unreadable = Picture(project, "chains");
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.out, "");
  EXPECT_NE(unreadable.err.find("DALI2_Access.xml"), std::string::npos) << unreadable.err;
}

} // namespace
