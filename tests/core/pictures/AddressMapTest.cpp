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

std::vector<Svg_Shape> Address_Shapes(const Project_Tables &tables) {
  return Placed(Svg_Shapes(Svg_Of(Address_Map(tables, Project_Check(tables), English_Messages()))));
}

// The cells by address: the boxes with the selected or unselected style, in drawing order.
std::map<int, Svg_Shape> Cells(const std::vector<Svg_Shape> &shapes) {
  std::map<int, Svg_Shape> cells;
  for (const Svg_Shape &box : Of(shapes, "box"))
    if (box.Style == "selected" || box.Style == "unselected")
      cells.emplace(box.Row - 1, box);
  return cells;
}

// The addresses whose cell holds a box of `style`.
std::set<int> Holding(const std::vector<Svg_Shape> &shapes, const std::string &style) {
  std::set<int> addresses;
  const auto cells = Cells(shapes);
  for (const Svg_Shape &mark : Of(shapes, "box", style))
    for (const auto &[address, cell] : cells)
      if (Overlap(mark, cell))
        addresses.insert(address);
  return addresses;
}

void Rule(Project_Tables &tables, int row, const char *dev_sen, const char *channel,
          const char *type = "Led Lamp") {
  Grid &r = tables.Rules.Cells();
  r.Set_Text(R::Col_Dev_Sen, row, dev_sen);
  r.Set_Text(R::Col_Type, row, type);
  r.Set_Text(R::Col_Channel_Number, row, channel);
  r.Set_Text(R::Col_Time_Send, row, "1000");
  r.Set_Text(R::Col_Position, row, std::to_string(row));
}

TEST(AddressMap, SixtyFourCellsNamedAndLinkedAsSelectDeviceShowsThem) {
  const auto shapes = Address_Shapes(Project_Tables{});
  const auto cells = Cells(shapes);
  ASSERT_EQ(cells.size(), 64u);
  for (const auto &[address, cell] : cells) {
    EXPECT_EQ(cell.Place, "DALI ID Device " + std::to_string(address));
    EXPECT_EQ(cell.Page, "Select Device");
  }
  // Eight to a row, address 0 top left: no two cells overlap, 8 in a row share their top.
  std::set<double> tops, lefts;
  for (const auto &[address, cell] : cells) {
    tops.insert(cell.Y);
    lefts.insert(cell.X);
    for (const auto &[other, other_cell] : cells)
      EXPECT_TRUE(address == other || !Overlap(cell, other_cell)) << address << " " << other;
  }
  EXPECT_EQ(tops.size(), 8u);
  EXPECT_EQ(lefts.size(), 8u);
  EXPECT_EQ(cells.at(9).Y, cells.at(15).Y);
  EXPECT_GT(cells.at(8).Y, cells.at(7).Y);
}

// Selected as DALI Access writes it: Enable, trimmed and upper-cased, "Y".
TEST(AddressMap, SelectedCellsAreTheDevicesTheTableSelects) {
  Project_Tables tables;
  const std::map<int, std::string> enable = {{0, "Y"}, {5, " y "}, {63, "Y"},
                                             {7, "1"}, {8, "YES"}, {9, ""}};
  for (const auto &[address, text] : enable)
    tables.Devices[static_cast<size_t>(address)].Enable = text;
  std::set<int> selected;
  for (const auto &[address, cell] : Cells(Address_Shapes(tables)))
    if (cell.Style == "selected")
      selected.insert(address);
  EXPECT_EQ(selected, (std::set<int>{0, 5, 63}));
}

// The used mark: enabled Device rules by Ch. Number, functions by "DALI Channel n". Sensors
// have addresses of their own, groups and broadcast name no one address, a disabled rule is not
// compiled.
TEST(AddressMap, UsedAddressesAreThoseEnabledGearRulesAndFunctionsName) {
  Project_Tables tables;
  Rule(tables, 1, "Device", "5");
  Rule(tables, 2, "Sensor", "12", "Push Button");
  Rule(tables, 3, "Device", "20");
  tables.Rules.Cells().Cell(R::Col_Enable, 3).Ticked = false;
  Rule(tables, 4, "Device", "64");
  Rule(tables, 5, "Device", " 33");
  Grid &f = tables.Functions.Cells();
  const char *channels[] = {"DALI Channel 9", "DALI Group 3", "DALI Broadcast", "DALI Channel 09",
                            "DALI Channel 64"};
  int row = 1;
  for (const char *channel : channels) {
    f.Set_Text(F::Col_Function, row, "Set Out");
    f.Set_Text(F::Col_Channel, row++, channel);
  }
  EXPECT_EQ(Holding(Address_Shapes(tables), "used"), (std::set<int>{5, 9, 33}));
}

// gear-not-enabled: a rule asks control gear that is not selected. The cell is marked with a
// hatched, dashed box and a glyph, naming the rule too, and links to the device's row.
TEST(AddressMap, MarkedCellsAreThoseGearNotEnabledNames) {
  Project_Tables tables;
  tables.Devices[5].Enable = "Y";
  Rule(tables, 1, "Device", "5");
  Rule(tables, 2, "Device", "7");
  Rule(tables, 3, "Device", "40");
  Rule(tables, 4, "Sensor", "41", "Push Button");
  std::set<int> named;
  for (const Project_Finding &finding : Project_Check(tables))
    if (finding.Code == "gear-not-enabled")
      named.insert(std::stoi(finding.Places.at(1).substr(7)));
  ASSERT_EQ(named, (std::set<int>{7, 40}));
  const auto shapes = Address_Shapes(tables);
  EXPECT_EQ(Holding(shapes, "marked"), named);
  const auto marks = Of(shapes, "box", "marked");
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].Place, "DALI ID Device 7, Rules row 2");
  EXPECT_EQ(marks[0].Page, "Select Device");
  EXPECT_EQ(marks[0].Row, 8);
  EXPECT_EQ(Of(shapes, "text", "mark-glyph").size(), 2u);
}

TEST(AddressMap, CellShowsTheTypeOfTheRulesThatAskIt) {
  Project_Tables tables;
  Rule(tables, 1, "Device", "3", "Dimmer");
  Rule(tables, 2, "Device", "3", "Dimmer");
  Rule(tables, 3, "Device", "4", "Dimmer");
  Rule(tables, 4, "Device", "4", "Led Lamp");
  std::map<int, std::vector<std::string>> texts;
  const auto shapes = Address_Shapes(tables);
  const auto cells = Cells(shapes);
  for (const Svg_Shape &text : Of(shapes, "text", "cell-text"))
    texts[text.Row - 1].push_back(text.Text);
  EXPECT_EQ(texts[3], (std::vector<std::string>{"not selected", "Dimmer", "rules 2, functions 0"}));
  EXPECT_EQ(texts[4],
            (std::vector<std::string>{"not selected", "several types", "rules 2, functions 0"}));
  EXPECT_EQ(texts[5], (std::vector<std::string>{"not selected"}));
}

} // namespace
