/*
 * Tests the line-load gauge. For each Load_Case, rows 1 to rules are filled with Led Lamp device
 * rules on their own channels polling at time_send. The gauge's fill width and style, its warning
 * threshold and its stated share must then agree with DALI_Line_Load and Line_Load_Warning. The
 * cases sit just below and above the warning and past the whole line.
 */
#include <gtest/gtest.h>

#include "check/ProjectCheck.h"
#include "core/pictures/SvgShapes.h"
#include "localisation/Language.h"
#include "pictures/ProjectPictures.h"

namespace {

using R = Rule_Table;

struct Load_Case {
  int rules;         // gear rules polling every Time Send ms
  // The poll period in ms, written to each rule's Time Send.
  int time_send;     //
  const char *style; // the fill's style; "" for no fill
  const char *share_text;
};

// A gear request takes 45.67 ms: 10 rules every 1000 ms take 46 %, 16 take 73 % (check warns
// above 70 %), 25 take 114 %.
const Load_Case Load_Cases[] = {
    {0, 1000, "", "The polling takes 0 % of the DALI line"},
    {10, 1000, "load", "The polling takes 46 % of the DALI line"},
    {15, 1000, "load", "The polling takes 69 % of the DALI line"},
    {16, 1000, "load-warning", "The polling takes 73 % of the DALI line"},
    {25, 1000, "load-over", "The polling takes 114 % of the DALI line"},
};

class LineLoadGaugeTest : public testing::TestWithParam<Load_Case> {};

TEST_P(LineLoadGaugeTest, FillsToTheShareAndWarnsAsCheckDoes) {
  const Load_Case &c = GetParam();
  Project_Tables tables;
  Grid &r = tables.Rules.Cells();
  for (int row = 1; row <= c.rules; ++row) {
    r.Set_Text(R::Col_Dev_Sen, row, "Device");
    r.Set_Text(R::Col_Type, row, "Led Lamp");
    r.Set_Text(R::Col_Channel_Number, row, std::to_string(row));
    r.Set_Text(R::Col_Time_Send, row, std::to_string(c.time_send));
  }
  const Line_Load load = DALI_Line_Load(tables.Rules);
  const auto shapes =
      Svg_Shapes(Svg_Of(Line_Load_Gauge(tables, Project_Check(tables), English_Messages())));
  const Svg_Shape gauge = Of(shapes, "box", "gauge").at(0);
  // The scale: the whole line, or past it in quarters.
  const double scale = load.Share > 1 ? 1.25 : 1.0;
  std::vector<Svg_Shape> fills;
  for (const char *style : {"load", "load-warning", "load-over"})
    for (const Svg_Shape &fill : Of(shapes, "box", style))
      if (fill.Y == gauge.Y)
        fills.push_back(fill);
  // Only the case with no rules expects no fill at all.
  if (*c.style == '\0') {
    EXPECT_TRUE(fills.empty());
  } else {
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].Style, c.style);
    EXPECT_NEAR(fills[0].Width, gauge.Width * load.Share / scale, 0.01);
  }
  const Svg_Shape threshold = Of(shapes, "line", "threshold").at(0);
  // The threshold line stands at the warning share of the scaled gauge, so it moves left when the
  // scale is 1.25.
  EXPECT_NEAR(threshold.Points[0].first, gauge.X + gauge.Width * Line_Load_Warning / scale, 0.01);
  bool said = false;
  for (const Svg_Shape &text : Of(shapes, "text"))
    said = said || text.Text == c.share_text;
  EXPECT_TRUE(said) << c.share_text;
}

INSTANTIATE_TEST_SUITE_P(Shares, LineLoadGaugeTest, testing::ValuesIn(Load_Cases));

} // namespace
