/*
 * Tests the data-map picture, in which enabled rules that store into positions of the internal
 * data array are bars over a strip of positions. There is one lane per rule and one per function a
 * rule reaches, and positions written by more than one rule get overlap marks that must match the
 * data-overlap findings of Project_Check. The fixture fills rows of its own tables through Rule
 * and Function. Shapes draws them through Data_Map, Svg_Of and Svg_Shapes, and Placed_Shapes also
 * passes the result through Placed. Overlaps_Check_Names reads the positions back out of the
 * findings' sentences, so the picture is compared with the check and not with numbers fixed in the
 * test.
 */
#include <gtest/gtest.h>
#include <regex>
#include <set>

#include "check/ProjectCheck.h"
#include "core/pictures/SvgShapes.h"
#include "localisation/Language.h"
#include "pictures/ProjectPictures.h"

namespace {

using R = Rule_Table;
using F = Function_Table;

class DataMapTest : public testing::Test {
protected:
  // Every rule is a Push Button sensor with the same instance, command and time, and with its row
  // as channel number, so rules differ only in position and function.
  void Rule(int row, const std::string &position, const std::string &function = "") {
    Grid &r = tables.Rules.Cells();
    r.Set_Text(R::Col_Dev_Sen, row, "Sensor");
    r.Set_Text(R::Col_Type, row, "Push Button");
    r.Set_Text(R::Col_Channel_Number, row, std::to_string(row));
    r.Set_Text(R::Col_Instance, row, "0");
    r.Set_Text(R::Col_Command, row, "140");
    r.Set_Text(R::Col_Time_Send, row, "1000");
    r.Set_Text(R::Col_Function, row, function);
    r.Set_Text(R::Col_Position, row, position);
  }
  // Every function row is an Addition. Only its link to the next row, given as text, differs.
  void Function(int row, const std::string &next) {
    Grid &f = tables.Functions.Cells();
    f.Set_Text(F::Col_Function, row, "Addition");
    f.Set_Text(F::Col_Next_Function, row, next);
  }
  // The strip and the caption are read from these shapes, and the bars from Placed_Shapes.
  std::vector<Svg_Shape> Shapes() {
    return Svg_Shapes(Svg_Of(Data_Map(tables, Project_Check(tables), English_Messages())));
  }
  std::vector<Svg_Shape> Placed_Shapes() { return Placed(Shapes()); }
  // The positions the data-overlap findings name, read from their sentences.
  std::set<int> Overlaps_Check_Names() {
    std::set<int> positions;
    // The number after "element" in the English sentence is the position, so this depends on the
    // wording of English_Messages.
    const std::regex element("element ([0-9]+)");
    for (const Project_Finding &finding : Project_Check(tables)) {
      std::smatch match;
      // Findings of other codes are skipped. The set holds each position once, however many
      // findings name it.
      if (finding.Code == "data-overlap" && std::regex_search(finding.Message, match, element))
        positions.insert(std::stoi(match[1]));
    }
    return positions;
  }
  // The centre of a shape, x.
  static double Middle(const Svg_Shape &box) { return box.X + box.Width / 2; }

  Project_Tables tables;
};

// Position 3 is written by rows 1 and 3, and 10 by rows 2, 4 and 5. Position 20 holds row 6 alone
// once row 8 fails, and position 4 is lost with row 7 disabled, so only 3 and 10 may be named.
TEST_F(DataMapTest, OverlapMarksStandAtThePositionsCheckNames) {
  Rule(1, "3");
  Rule(2, "10");
  Rule(3, "3");
  Rule(4, "10");
  Rule(5, "10");
  Rule(6, "20");
  Rule(7, "4");
  tables.Rules.Cells().Cell(R::Col_Enable, 7).Ticked = false;
  Rule(8, "20 "); // no number: fails its check, writes nowhere
  const std::set<int> named = Overlaps_Check_Names();
  ASSERT_EQ(named, (std::set<int>{3, 10}));

  const auto shapes = Placed_Shapes();
  const auto marks = Of(shapes, "box", "overlap");
  std::set<int> numbered;
  for (const Svg_Shape &number : Of(shapes, "text", "mark-glyph"))
    numbered.insert(std::stoi(number.Text));
  EXPECT_EQ(numbered, named);
  ASSERT_EQ(marks.size(), 2u);
  // Marks come in order of position. Each names its rules in row order, and links to the Set
  // Access page at the first rule it names.
  EXPECT_EQ(marks[0].Place, "Rules row 1, Rules row 3");
  EXPECT_EQ(marks[1].Place, "Rules row 2, Rules row 4, Rules row 5");
  EXPECT_EQ(marks[1].Page, "Set Access");
  EXPECT_EQ(marks[1].Row, 2);
  // Each mark lies behind the bars of the rules it names, and of no other; those bars are
  // cross-hatched, the others plain.
  const auto bars = Of(shapes, "box");
  for (const Svg_Shape &mark : marks) {
    std::vector<std::string> under;
    for (const Svg_Shape &bar : bars)
      if (bar.Style.rfind("bar-", 0) == 0 && std::abs(Middle(bar) - Middle(mark)) < 0.01) {
        under.push_back(bar.Place);
        EXPECT_EQ(bar.Style, "bar-overlap") << bar.Place;
      }
    // Position 3 holds two bars and position 10 three.
    EXPECT_EQ(under.size(), mark.Place == "Rules row 1, Rules row 3" ? 2u : 3u) << mark.Place;
  }
  // Row 6 is the one rule bar left plain: rows 7 and 8 draw no bar.
  EXPECT_EQ(Of(shapes, "box", "bar-rule").size(), 1u);
  EXPECT_EQ(Of(shapes, "box", "bar-rule").at(0).Place, "Rules row 6");
}

// Rule 1 at position 0 reaches function 1 then 2, and rule 2 at position 7 reaches 2 then 1. So
// both functions work on positions 0 and 7, while rule 3 at 40 names no function. That makes five
// lanes: three rules and two functions.
TEST_F(DataMapTest, OneLanePerRuleAndPerFunctionOverThePositionsItWorksOn) {
  Rule(1, "0", "1 - first");
  Rule(2, "7", "2 - second");
  Rule(3, "40", "0 - None");
  Function(1, "2");
  Function(2, "1"); // a loop: walked once
  Function(3, "0"); // reached by no rule: no data
  const auto shapes = Placed_Shapes();
  std::map<std::string, std::vector<double>> bars;
  for (const Svg_Shape &bar : Of(shapes, "box")) {
    if (bar.Style.rfind("bar-", 0) == 0)
      bars[bar.Place].push_back(Middle(bar));
  }
  ASSERT_EQ(bars.size(), 5u);
  const double at_0 = bars["Rules row 1"].at(0), at_7 = bars["Rules row 2"].at(0);
  EXPECT_LT(at_0, at_7);
  EXPECT_LT(at_7, bars["Rules row 3"].at(0));
  EXPECT_EQ(bars["Functions row 1"], (std::vector<double>{at_0, at_7}));
  EXPECT_EQ(bars["Functions row 2"], (std::vector<double>{at_0, at_7}));
  EXPECT_EQ(bars.count("Functions row 3"), 0u);
  // The strip runs from 0 to the highest position written, 40.
  const auto strip = Of(Shapes(), "box", "strip").at(0);
  // The strip has 41 slots for positions 0 to 40, so slot 0's centre is X + Width/82 and slot 40's
  // is X + Width − Width/82.
  EXPECT_NEAR(strip.X + strip.Width / 41 / 2, at_0, 0.01);
  EXPECT_NEAR(strip.X + strip.Width - strip.Width / 41 / 2, bars["Rules row 3"].at(0), 0.01);
  for (const Svg_Shape &box : Of(shapes, "box", "bar-function"))
    EXPECT_EQ(box.Page, "Functions");
}

// Neighbouring positions of one function are one bar.
TEST_F(DataMapTest, AFunctionOverNeighbouringPositionsIsOneBar) {
  // Positions 5 and 6 merge into one function bar and 9 stands alone: two bars, the first at least
  // about two slots wide.
  Rule(1, "5", "1 - f");
  Rule(2, "6", "1 - f");
  Rule(3, "9", "1 - f");
  Function(1, "0");
  const auto bars = Of(Placed_Shapes(), "box", "bar-function");
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_GT(bars[0].Width, 1.9 * Of(Placed_Shapes(), "box", "bar-rule").at(0).Width);
}

TEST_F(DataMapTest, NoDataIsSaidInWords) {
  // A position with no number stores nowhere, leaving no data at all.
  Rule(1, "x");
  const auto shapes = Shapes();
  EXPECT_TRUE(Of(shapes, "box", "strip").empty());
  ASSERT_EQ(Of(shapes, "text", "caption").size(), 1u);
  EXPECT_EQ(Of(shapes, "text", "caption")[0].Text,
            "No enabled rule stores into the internal data array.");
}

} // namespace
