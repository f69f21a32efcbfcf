/*
 * Draws where rule and function data sit on a position strip. Lanes makes one lane per enabled
 * rule that has a valid position, then one per function reached from those rules' chains, each
 * holding its positions. Overlaps reads the data-overlap findings into shared positions. Data_Map
 * scales positions 0 to the highest used one across at most Strip_Width and draws ticks and grid
 * lines. It then draws the overlap columns with their numbers, then each lane's label and merged
 * bars, and finally the legend.
 */
#include <algorithm>
#include <map>
#include <set>

#include "common/MessageFormat.h"
#include "common/WholeNumber.h"
#include "localisation/MessageTable.h"
#include "pictures/PictureMessages.h"
#include "pictures/PictureParts.h"
#include "pictures/ProjectPictures.h"

namespace {

using R = Rule_Table;
using F = Function_Table;
namespace M = Picture_Messages;

// The positions DALI Access accepts; a cell beyond them fails its check and draws nothing.
constexpr int Highest_Position = 1440;
// Each position gets at most Widest_Position units of width. Bars are at least Thinnest_Bar wide.
// Positions closer than Least_Gap units draw as one bar.
constexpr double Label_Width = 150, Strip_Width = 900, Widest_Position = 24;
constexpr double Strip_Height = 18, Lane_Height = 14, Bar_Height = 10, Thinnest_Bar = 2;
constexpr double Tick_Spacing = 44, Least_Gap = 12, Number_Spacing = 26;

struct Lane {
  std::string Place;
  Place_Link Link;
  std::string Style;
  // Rule lanes hold exactly one position. Function lanes are sorted and deduplicated in Lanes.
  std::vector<int> Positions; // ascending, each once
};

// A text that is not a number, is negative, or is above 1440 gives nothing; 0 and 1440 are both
// accepted.
std::optional<int> Position_Of(const Rule_Table &rules, int row) {
  const auto position = Whole_Number(rules.Cells().Text(R::Col_Position, row));
  if (!position || *position < 0 || *position > Highest_Position)
    return std::nullopt;
  return *position;
}

// One lane per enabled rule with a position, then one per function those rules' chains reach,
// holding the positions of the rules whose data it works on.
std::vector<Lane> Lanes(const Project_Tables &tables, const MessageTable &messages) {
  // The links read once: a maximal project walks 256 chains of up to 250 functions.
  std::vector<int> next(F::Row_Count, 0);
  // Rows that are not used keep 0, which in_chain treats as the end of a chain.
  for (int row = 1; row < F::Row_Count; ++row)
    if (Function_Row_Used(tables.Functions, row))
      next[static_cast<size_t>(row)] = Next_Function_Of(tables.Functions, row);
  std::vector<char> used_row(F::Row_Count, 0);
  for (int row = 1; row < F::Row_Count; ++row)
    used_row[static_cast<size_t>(row)] = Function_Row_Used(tables.Functions, row);
  // A link to 0, to a row outside the table, or to an unused row ends the walk.
  const auto in_chain = [&used_row](int row) {
    return row >= 1 && row < F::Row_Count && used_row[static_cast<size_t>(row)];
  };

  std::vector<Lane> lanes;
  std::vector<std::vector<int>> function_positions(F::Row_Count);
  // Each entry is stamped with the row of the rule that last walked it. Rule rows start at 1, so
  // the initial 0 never matches and no reset is needed between rules. For a rule in row 3 with the
  // chain 5 → 6 → 5, rows 5 and 6 get stamped 3, and the walk stops on reaching 5 again.
  std::vector<int> walked_by(F::Row_Count, 0);
  for (int row = 1; row < R::Row_Count; ++row) {
    if (!Enabled_Rule(tables.Rules, row))
      continue;
    const auto position = Position_Of(tables.Rules, row);
    if (!position)
      continue;
    // Rule lanes come in row order, and all of them come before any function lane.
    lanes.push_back({Rule_Place(messages, row), Rule_Link(row), "bar-rule", {*position}});
    // Each function once per rule, so a loop ends the walk.
    for (int function = First_Function_Of(tables.Rules, row);
         in_chain(function) && walked_by[static_cast<size_t>(function)] != row;
         function = next[static_cast<size_t>(function)]) {
      walked_by[static_cast<size_t>(function)] = row;
      function_positions[static_cast<size_t>(function)].push_back(*position);
    }
  }
  for (int row = 1; row < F::Row_Count; ++row) {
    std::vector<int> &positions = function_positions[static_cast<size_t>(row)];
    if (positions.empty())
      continue;
    // Sorting and removing duplicates keeps the Lane rule: ascending, each position once. A
    // function reached by two rules at position 40 shows 40 once.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    lanes.push_back(
        {Function_Place(messages, row), Function_Link(row), "bar-function", std::move(positions)});
  }
  return lanes;
}

struct Overlap {
  int Position;
  std::vector<int> Rules;
};

// Where data-overlap names rules: their common position, read from the first of them.
std::vector<Overlap> Overlaps(const Project_Tables &tables,
                              const std::vector<Project_Finding> &findings) {
  std::vector<Overlap> overlaps;
  for (const auto &places : Places_Of(findings, "data-overlap")) {
    // Position stays -1 until a rule in range yields a valid position. A rule whose position is
    // unreadable is skipped, and the next rule is tried. A finding with no usable position is
    // dropped.
    Overlap overlap{-1, {}};
    for (const Finding_Place &place : places) {
      if (place.Of != Finding_Place::Rule || place.Number < 1 || place.Number >= R::Row_Count)
        continue;
      overlap.Rules.push_back(place.Number);
      if (overlap.Position < 0)
        overlap.Position = Position_Of(tables.Rules, place.Number).value_or(-1);
    }
    if (overlap.Position >= 0)
      overlaps.push_back(std::move(overlap));
  }
  return overlaps;
}

// Picks the smallest step whose ticks are at least 44 apart. A unit of 24 gives 2 (48 apart). A
// unit of about 0.625 gives 100, since 50 would be only about 31 apart.
int Tick_Step(double unit) {
  for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500})
    if (step * unit >= Tick_Spacing)
      return step;
  return 1000;
}

} // namespace

Picture Data_Map(const Project_Tables &tables, const std::vector<Project_Finding> &findings,
                 const MessageTable &messages) {
  Picture picture;
  const double width = 2 * Margin + Label_Width + Strip_Width;
  double y = Begin_Picture(picture, messages.Text(M::Data_Map_Title), width);
  const std::vector<Lane> lanes = Lanes(tables, messages);
  if (lanes.empty()) {
    picture.Shapes.push_back(
        Text_Shape("caption", Margin, y + Text_Size, messages.Text(M::No_Data)));
    End_Picture(picture, y + Text_Size + 10 + Margin);
    return picture;
  }
  int highest = 0;
  // The last element is the largest because positions are ascending. No lane is empty: a rule lane
  // has one position, and a function lane is only added when it has some.
  for (const Lane &lane : lanes)
    highest = std::max(highest, *lane.Positions.rbegin());
  picture.Shapes.push_back(Text_Shape(
      "caption", Margin, y + Text_Size,
      Format_Message(messages.Text(M::Data_Caption), {static_cast<long long>(highest)})));
  y += Text_Size + 36; // room for two lines of the overlap marks' numbers above the strip

  const double left = Margin + Label_Width;
  // With a highest position of 9, 900 / 10 = 90, capped to 24. With 1440, the unit is 900 / 1441,
  // about 0.625.
  const double unit = std::min(Widest_Position, Strip_Width / (highest + 1));
  const double bar_width = std::max(unit, Thinnest_Bar);
  // Centres a bar of bar_width on the middle of its position's cell of width unit.
  const auto x_of = [&](int position) { return left + position * unit + unit / 2 - bar_width / 2; };
  const double strip_top = y;
  const double lanes_top = strip_top + Strip_Height + 4;
  const double lanes_bottom = lanes_top + static_cast<double>(lanes.size()) * Lane_Height;

  // The strip is unit * (highest + 1) wide, never more than Strip_Width.
  picture.Shapes.push_back(Box_Shape("strip", left, strip_top, unit * (highest + 1), Strip_Height));
  const int step = Tick_Step(unit);
  for (int position = 0; position <= highest; position += step) {
    const double x = left + position * unit + unit / 2;
    picture.Shapes.push_back(
        Line_Shape("grid", {{x, strip_top + Strip_Height}, {x, lanes_bottom}}));
    picture.Shapes.push_back(Text_Shape(
        "tick", x, strip_top + Strip_Height - 5,
        Format_Message(messages.Text(M::Position_Number), {static_cast<long long>(position)}),
        Small_Size - 1.5, Text_Anchor::Middle));
  }

  // The shared positions first: a column behind the bars, its number above the strip (on a
  // second line where the one before is too close), and the bars of its rules cross-hatched.
  const std::vector<Overlap> overlaps = Overlaps(tables, findings);
  std::set<std::string> overlapping;
  // The first slot is the x of the last number drawn on the upper line, the second on the lower
  // line. -1e9 makes the first number always fit on the upper line.
  double last_number_x[2] = {-1e9, -1e9};
  for (const Overlap &overlap : overlaps) {
    std::string place;
    for (int row : overlap.Rules) {
      place += (place.empty() ? "" : ", ") + Rule_Place(messages, row);
      // Holds rule place texts. Any lane whose Place equals one of them is drawn with the overlap
      // style.
      overlapping.insert(Rule_Place(messages, row));
    }
    // The column is at least 6 wide, so it stays visible when bars are thin.
    const double mark_width = std::max(bar_width, 6.0);
    const double x = left + overlap.Position * unit + unit / 2;
    Shape mark =
        Box_Shape("overlap", x - mark_width / 2, strip_top, mark_width, lanes_bottom - strip_top);
    mark.Place = place;
    mark.Link = Rule_Link(overlap.Rules.front());
    picture.Shapes.push_back(std::move(mark));
    // Only the upper line's last number is compared. Numbers at x = 100 and x = 110 are 10 apart,
    // which is less than 26, so the second drops 12 lower. A third at 140 is 40 from 100, so it
    // returns to the upper line.
    const int line = x - last_number_x[0] >= Number_Spacing ? 0 : 1;
    last_number_x[line] = x;
    Shape number = Text_Shape("mark-glyph", x, strip_top - 4 - line * 12,
                              Format_Message(messages.Text(M::Position_Number),
                                             {static_cast<long long>(overlap.Position)}),
                              Small_Size, Text_Anchor::Middle);
    number.Place = place;
    number.Link = Rule_Link(overlap.Rules.front());
    picture.Shapes.push_back(std::move(number));
  }

  double lane_y = lanes_top;
  for (const Lane &lane : lanes) {
    Shape label = Text_Shape("lane-text", Margin, lane_y + Bar_Height,
                             Fitted(lane.Place, Label_Width - 8, Small_Size), Small_Size);
    label.Place = lane.Place;
    label.Link = lane.Link;
    picture.Shapes.push_back(std::move(label));
    // One bar per run of neighbouring positions, or of positions closer than the eye tells
    // apart at this scale.
    for (auto run = lane.Positions.begin(); run != lane.Positions.end();) {
      auto end = std::next(run);
      int last = *run;
      // A run grows while the next position follows directly or lies closer than 12 units. With a
      // unit of 0.625, positions 10 and 25 are 9.375 apart and merge. With a unit of 24, positions
      // 10 and 12 are 48 apart and stay separate.
      while (end != lane.Positions.end() && (*end == last + 1 || (*end - last) * unit < Least_Gap))
        last = *end++;
      // A bar spans from its first position to its last: bar_width + (last - first) * unit.
      Shape bar = Box_Shape(overlapping.count(lane.Place) ? "bar-overlap" : lane.Style, x_of(*run),
                            lane_y + (Lane_Height - Bar_Height) / 2,
                            bar_width + (last - *run) * unit, Bar_Height);
      bar.Place = lane.Place;
      bar.Link = lane.Link;
      picture.Shapes.push_back(std::move(bar));
      run = end;
    }
    lane_y += Lane_Height;
  }

  // The legend starts 12 below the last lane.
  y = Add_Legend(picture, lanes_bottom + 12,
                 {{"bar-rule", Shape_Kind::Box, messages.Text(M::Rule_Bar_Legend)},
                  {"bar-function", Shape_Kind::Box, messages.Text(M::Function_Bar_Legend)},
                  {"bar-overlap", Shape_Kind::Box, messages.Text(M::Overlap_Legend)}});
  End_Picture(picture, y + Margin);
  return picture;
}
