/*
 * Tests the function-chains picture, where each enabled rule that names a function and each used
 * function row is a box, and arrows follow the links from a rule to its first function and from a
 * function to its next. A place is written "Rules row n" or "Functions row n", and an arrow's
 * place is its source and target joined by ", ", or its source alone when it dangles.
 * Expect_Sound_Layout checks the layout for any tables, on the maximal project, on twelve seeded
 * random projects and on hand-built ones. Boxes, Styled and Named_By turn shapes and Project_Check
 * findings into sets of places, so box styles can be compared with the chain-loop, chain-dangling
 * and function-unreached findings.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "check/ProjectCheck.h"
#include "core/pictures/SvgShapes.h"
#include "localisation/Language.h"
#include "pictures/ProjectPictures.h"

namespace {

using R = Rule_Table;
using F = Function_Table;

// Only boxes of these styles stand for rules or functions. Boxes of any other style are left out
// of Boxes.
const std::set<std::string> Box_Styles = {"rule", "function", "loop", "dangling", "unreached"};

std::vector<Svg_Shape> Chain_Shapes(const Project_Tables &tables) {
  return Svg_Shapes(Svg_Of(Function_Chains(tables, Project_Check(tables), English_Messages())));
}

// The boxes of rules and functions by the place they stand for (the legend's samples stand for
// none).
std::map<std::string, Svg_Shape> Boxes(const std::vector<Svg_Shape> &shapes) {
  std::map<std::string, Svg_Shape> boxes;
  for (const Svg_Shape &box : Of(shapes, "box"))
    if (Box_Styles.count(box.Style) && !box.Place.empty()) {
      // A second box for the same place fails the test, and the first one is kept.
      EXPECT_TRUE(boxes.emplace(box.Place, box).second) << "two boxes for " << box.Place;
    }
  return boxes;
}

// What a finding names, as the picture names it: "rule 5" -> "Rules row 5".
std::set<std::string> Named_By(const Project_Tables &tables, const std::string &code) {
  std::set<std::string> places;
  for (const Project_Finding &finding : Project_Check(tables))
    if (finding.Code == code)
      for (const std::string &place : finding.Places)
        places.insert(place.rfind("rule ", 0) == 0 ? "Rules row " + place.substr(5)
                                                   : "Functions row " + place.substr(9));
  return places;
}

std::set<std::string> Styled(const std::map<std::string, Svg_Shape> &boxes,
                             const std::string &style) {
  std::set<std::string> places;
  for (const auto &[place, box] : boxes)
    if (box.Style == style)
      places.insert(place);
  return places;
}

// The layout's promises, for any tables: one box per enabled rule that names a function and per
// used function row, no two boxes overlapping, every arrow from its source's right edge to its
// target's left edge (a dangling one into the gap), no arrow through a box.
void Expect_Sound_Layout(const Project_Tables &tables) {
  const auto shapes = Chain_Shapes(tables);
  const auto boxes = Boxes(shapes);
  size_t expected = 0;
  // A rule gets a box when it is ticked, has Dev/Sen text and names a function not starting with
  // '0'. So "9 - nothing there" counts even when row 9 is empty, and "0 - None" does not.
  for (int row = 1; row < R::Row_Count; ++row) {
    const std::string function = tables.Rules.Cells().Text(R::Col_Function, row);
    if (tables.Rules.Cells().Cell(R::Col_Enable, row).Ticked &&
        !tables.Rules.Cells().Text(R::Col_Dev_Sen, row).empty() && !function.empty() &&
        function[0] != '0')
      ++expected;
  }
  for (int row = 1; row < F::Row_Count; ++row)
    expected += !tables.Functions.Cells().Text(F::Col_Function, row).empty();
  ASSERT_EQ(boxes.size(), expected);

  std::vector<const Svg_Shape *> all;
  for (const auto &[place, box] : boxes)
    all.push_back(&box);
  // With boxes sorted by left edge, the inner loop stops at the first box starting at or past box
  // i's right edge. No later box can overlap box i.
  std::sort(all.begin(), all.end(),
            [](const Svg_Shape *a, const Svg_Shape *b) { return a->X < b->X; });
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size() && all[j]->X < all[i]->X + all[i]->Width; ++j)
      ASSERT_FALSE(Overlap(*all[i], *all[j])) << all[i]->Place << " / " << all[j]->Place;

  for (const Svg_Shape &arrow : Of(shapes, "arrow")) {
    if (arrow.Place.empty())
      continue; // a legend sample
    // With no ", " the find gives npos, and substr(0, npos) is the whole place, the dangling
    // source.
    const size_t comma = arrow.Place.find(", ");
    const Svg_Shape &from = boxes.at(arrow.Place.substr(0, comma));
    const auto &[x0, y0] = arrow.Points.front();
    const auto &[x1, y1] = arrow.Points.back();
    // The arrow starts exactly on its source's right edge, and strictly inside its height.
    EXPECT_DOUBLE_EQ(x0, from.X + from.Width) << arrow.Place;
    EXPECT_TRUE(y0 > from.Y && y0 < from.Y + from.Height) << arrow.Place;
    // A dangling arrow has no target box, so its end point is not checked.
    if (comma == std::string::npos) {
      EXPECT_EQ(arrow.Style, "dangling");
      EXPECT_EQ(from.Style, "dangling");
    } else {
      const Svg_Shape &to = boxes.at(arrow.Place.substr(comma + 2));
      EXPECT_DOUBLE_EQ(x1, to.X) << arrow.Place;
      EXPECT_TRUE(y1 > to.Y && y1 < to.Y + to.Height) << arrow.Place;
    }
    // Every segment of the arrow's path is tested against every box, its own source and target
    // included.
    for (size_t p = 1; p < arrow.Points.size(); ++p)
      for (const Svg_Shape *box : all)
        ASSERT_FALSE(Crosses(*box, arrow.Points[p - 1].first, arrow.Points[p - 1].second,
                             arrow.Points[p].first, arrow.Points[p].second))
            << arrow.Place << " crosses " << box->Place;
  }
}

TEST(FunctionChains, MaximalProjectIsLaidOutWithoutOverlapsLeftToRight) {
  const Project_Tables tables = Maximal_Project();
  Expect_Sound_Layout(tables);
  // The chain 1 -> 2 -> ... -> 250 runs left to right, one column a step.
  const auto boxes = Boxes(Chain_Shapes(tables));
  // Each function row n stands strictly left of row n + 1, for rows 1 to 250.
  for (int row = 1; row < 250; ++row)
    ASSERT_LT(boxes.at("Functions row " + std::to_string(row)).X,
              boxes.at("Functions row " + std::to_string(row + 1)).X);
  EXPECT_LT(boxes.at("Rules row 1").X, boxes.at("Functions row 2").X);
}

TEST(FunctionChains, RandomTablesAreLaidOutWithoutOverlaps) {
  // Fixed seeds make a failure repeat. SCOPED_TRACE puts the seed in its message.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Expect_Sound_Layout(Random_Project(seed));
  }
}

class FunctionChainsTest : public testing::Test {
protected:
  // The function is written as its row number, a dash and a name, e.g. "1 - a".
  void Rule(int row, const std::string &function) {
    Grid &r = tables.Rules.Cells();
    r.Set_Text(R::Col_Dev_Sen, row, "Sensor");
    r.Set_Text(R::Col_Type, row, "Push Button");
    r.Set_Text(R::Col_Channel_Number, row, std::to_string(row));
    r.Set_Text(R::Col_Function, row, function);
    r.Set_Text(R::Col_Position, row, std::to_string(row));
  }
  void Function(int row, const std::string &next, const std::string &mnemonic = "") {
    Grid &f = tables.Functions.Cells();
    f.Set_Text(F::Col_Function, row, "Toggle");
    f.Set_Text(F::Col_Next_Function, row, next);
    f.Set_Text(F::Col_Mnemonic, row, mnemonic);
  }
  Project_Tables tables;
};

// Rule 1 reaches function 1, then the loop 2 → 3 → 2. Rule 2 and function 5 point at empty rows
// and dangle. Function 6 ends the chain with "0", and no rule reaches it.
TEST_F(FunctionChainsTest, LoopsDanglingEndsAndUnreachedFunctionsAreMarkedAsCheckNamesThem) {
  Rule(1, "1 - a");
  Rule(2, "9 - nothing there");
  Function(1, "2");
  Function(2, "3");
  Function(3, "2"); // loop 2 -> 3 -> 2
  Function(4, "4"); // a loop of one, reached by no rule
  Function(5, "7"); // row 7 is empty
  Function(6, "0");
  Expect_Sound_Layout(tables);
  const auto shapes = Chain_Shapes(tables);
  const auto boxes = Boxes(shapes);
  const std::set<std::string> loops = Named_By(tables, "chain-loop");
  ASSERT_EQ(loops,
            (std::set<std::string>{"Functions row 2", "Functions row 3", "Functions row 4"}));
  EXPECT_EQ(Styled(boxes, "loop"), loops);
  EXPECT_EQ(Styled(boxes, "dangling"), Named_By(tables, "chain-dangling"));
  EXPECT_EQ(Styled(boxes, "dangling"), (std::set<std::string>{"Rules row 2", "Functions row 5"}));
  // Unreached, unless marked for more already.
  std::set<std::string> unreached = Named_By(tables, "function-unreached");
  // Functions 4 and 5 are found unreached too, but they are drawn as loop and dangling.
  unreached.erase("Functions row 4");
  unreached.erase("Functions row 5");
  EXPECT_EQ(Styled(boxes, "unreached"), unreached);
  EXPECT_EQ(unreached, (std::set<std::string>{"Functions row 6"}));
  // The arrows of a loop are drawn as the loop; the glyph marks each of its boxes.
  std::set<std::string> loop_arrows;
  for (const Svg_Shape &arrow : Of(shapes, "arrow", "loop"))
    loop_arrows.insert(arrow.Place);
  EXPECT_EQ(loop_arrows, (std::set<std::string>{"Functions row 2, Functions row 3",
                                                "Functions row 3, Functions row 2",
                                                "Functions row 4, Functions row 4"}));
  // One loop glyph stands at each of the three boxes in a loop.
  size_t glyphs = 0;
  for (const Svg_Shape &text : Of(shapes, "text", "mark-glyph"))
    glyphs += text.Text == "\xE2\x86\xBB";
  EXPECT_EQ(glyphs, 3u);
  // Each box links to its own table's page and row.
  EXPECT_EQ(boxes.at("Functions row 3").Page, "Functions");
  EXPECT_EQ(boxes.at("Functions row 3").Row, 3);
  EXPECT_EQ(boxes.at("Rules row 2").Page, "Set Access");
  EXPECT_EQ(boxes.at("Rules row 2").Row, 2);
}

// Every link is one arrow: a rule to its first function, a function to its next.
TEST_F(FunctionChainsTest, ArrowsFollowTheLinks) {
  Rule(1, "2 - b");
  Rule(2, "2 - b");
  Rule(3, "0 - None");
  Rule(4, "");
  Function(1, "2", "a");
  // " 3" with a leading space still links to row 3. Function 3 has no next and draws no arrow, not
  // even a dangling one.
  Function(2, " 3", "b");
  Function(3, "", "c");
  std::set<std::string> arrows;
  for (const Svg_Shape &arrow : Of(Chain_Shapes(tables), "arrow"))
    if (!arrow.Place.empty())
      arrows.insert(arrow.Place);
  EXPECT_EQ(arrows, (std::set<std::string>{
                        "Rules row 1, Functions row 2", "Rules row 2, Functions row 2",
                        "Functions row 1, Functions row 2", "Functions row 2, Functions row 3"}));
  // "0 - None" names no function, so that rule gets no box and no arrow.
  EXPECT_EQ(Boxes(Chain_Shapes(tables)).count("Rules row 3"), 0u);
}

} // namespace
