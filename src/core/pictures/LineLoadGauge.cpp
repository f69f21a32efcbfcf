/*
 * Draws the line-load picture: it reads the polling share of the rules table from DALI_Line_Load
 * and lays out shapes from top to bottom. The order is a share text, the gauge with its filled
 * bar, the dashed warning level, an optional over-the-line mark, quarter ticks, the polling count
 * and any untimed rules. Every horizontal position goes through x_of, so scale must be known
 * before any shape is placed. Begin_Picture runs first and End_Picture last, because it stretches
 * the frame that Begin_Picture pushed.
 */
#include <algorithm>
#include <cmath>

#include "common/MessageFormat.h"
#include "localisation/MessageTable.h"
#include "pictures/PictureMessages.h"
#include "pictures/PictureParts.h"
#include "pictures/ProjectPictures.h"

namespace {

namespace M = Picture_Messages;

// A share equal to scale fills the whole Gauge_Width.
constexpr double Gauge_Width = 600, Gauge_Height = 30;

// Whole per cent, rounded as check rounds them; message 1044 places the number and the sign.
std::string Percent_Text(double share, const MessageTable &messages) {
  // Rounds halves up with floor(x + 0.5), so a share of 0.456 gives 45.6 + 0.5 = 46.1, which
  // floors to 46.
  const auto percent = static_cast<long long>(std::floor(share * 100.0 + 0.5));
  // The number is formatted first and the sign is then filled in as plain text.
  return Fill_Texts(Format_Message(messages.Text(M::Percent), {percent}), {"%"});
}

} // namespace

Picture Line_Load_Gauge(const Project_Tables &tables, const std::vector<Project_Finding> &findings,
                        const MessageTable &messages) {
  const Line_Load load = DALI_Line_Load(tables.Rules);
  // Only a finding whose code is exactly "line-load" counts; it switches the share text and the
  // bar to their warning styles.
  const bool warned = std::any_of(findings.begin(), findings.end(),
                                  [](const Project_Finding &f) { return f.Code == "line-load"; });
  // The scale reaches the whole line, and past it in quarters when the polling needs more.
  const double scale = std::max(1.0, std::ceil(load.Share * 4) / 4);
  // With a share of 1.3, scale is ceil(5.2) / 4 = 1.5, and the bar ends at 16 + 1.3 / 1.5 * 600 =
  // 536.
  const auto x_of = [scale](double share) { return Margin + share / scale * Gauge_Width; };

  Picture picture;
  // The picture is 2 * 16 + 600 = 632 units wide; y starts below the title.
  double y = Begin_Picture(picture, messages.Text(M::Line_Load_Title), 2 * Margin + Gauge_Width);
  picture.Shapes.push_back(Text_Shape(
      warned ? "warning-text" : "legend-text", Margin, y + 13,
      Fill_Texts(messages.Text(M::Load_Share), {Percent_Text(load.Share, messages)}), 13));
  y += 13 + 20; // room for the warning level's text above the gauge
  const double top = y;
  picture.Shapes.push_back(Box_Shape("gauge", Margin, top, Gauge_Width, Gauge_Height));
  // A zero share draws no bar at all, so no zero-width box is pushed.
  if (load.Share > 0) {
    // Going over the whole line wins over the warning: a share of 1.2 with no line-load finding
    // still gets "load-over".
    const std::string style = load.Share > 1.0 ? "load-over" : warned ? "load-warning" : "load";
    picture.Shapes.push_back(
        Box_Shape(style, Margin, top, x_of(load.Share) - Margin, Gauge_Height));
  }
  // The level uses the same mapping, so it moves left as scale grows past 1.
  const double level = x_of(Line_Load_Warning);
  picture.Shapes.push_back(
      Line_Shape("threshold", {{level, top - 6}, {level, top + Gauge_Height + 6}}));
  // Centred on the level line and placed in the gap left above the gauge.
  picture.Shapes.push_back(Text_Shape(
      "caption", level, top - 9,
      Fill_Texts(messages.Text(M::Load_Warning_Level), {Percent_Text(Line_Load_Warning, messages)}),
      Small_Size, Text_Anchor::Middle));
  // Only when the share passed the whole line: marks 100 % and puts the over-the-line text to its
  // right.
  if (scale > 1.0) {
    const double whole = x_of(1.0);
    picture.Shapes.push_back(
        Line_Shape("axis", {{whole, top - 4}, {whole, top + Gauge_Height + 4}}));
    picture.Shapes.push_back(
        Text_Shape("warning-text", whole + 6, top - 9, messages.Text(M::Load_Over), Small_Size));
  }
  // The small tolerance keeps the last tick at scale itself; scale 1.5 gives seven ticks, from 0
  // to 1.5 in steps of 0.25.
  for (double tick = 0; tick <= scale + 1e-9; tick += 0.25) {
    const double x = x_of(tick);
    picture.Shapes.push_back(
        Line_Shape("axis", {{x, top + Gauge_Height}, {x, top + Gauge_Height + 4}}));
    picture.Shapes.push_back(Text_Shape("tick", x, top + Gauge_Height + 16,
                                        Percent_Text(tick, messages), Small_Size,
                                        Text_Anchor::Middle));
  }
  // Leaves room below the gauge for the tick labels, which sit 16 below it.
  y = top + Gauge_Height + 36;
  picture.Shapes.push_back(
      Text_Shape("note", Margin, y,
                 Format_Message(messages.Text(M::Polling_Rules),
                                {static_cast<long long>(load.Polling_Rules)})));
  // Every untimed row's place is joined with ", " into the note's tool-tip, but the click leads
  // only to the first row on Set Access.
  if (!load.Untimed_Rows.empty()) {
    y += 18;
    Shape untimed = Text_Shape("note", Margin, y,
                               Format_Message(messages.Text(M::Untimed_Rules),
                                              {static_cast<long long>(load.Untimed_Rows.size())}));
    for (int row : load.Untimed_Rows)
      untimed.Place += (untimed.Place.empty() ? "" : ", ") + Rule_Place(messages, row);
    untimed.Link = Rule_Link(load.Untimed_Rows.front());
    picture.Shapes.push_back(std::move(untimed));
  }
  // The height reaches the last note plus 10 and the margin.
  End_Picture(picture, y + 10 + Margin);
  return picture;
}
