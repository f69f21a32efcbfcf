#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "widgets/FitLabel.h"
#include "widgets/Look.h"

namespace {

// A label on a 694-pixel-wide parent, as right of Step 4 in the main window: it stands at 565
// when it can, ends by 684 and may move left to 258.
struct FitLabelTest : testing::Test {
  QWidget parent;
  QLabel *label = Look::Grey_Label(&parent, true);
  FitLabelTest() {
    parent.resize(694, 396);
    label->move(565, 260);
  }
  void Fit(const QString &text) { Fit_Label(label, text, 565, 684, 258); }
  int Width(const QString &text) const {
    return QFontMetrics(label->font()).horizontalAdvance(text);
  }
  int End() const { return label->x() + label->width(); }
};

TEST_F(FitLabelTest, AShortTextStandsAtItsLeftSizedToItself) {
  Fit("norvik.example");
  EXPECT_EQ(label->pos(), QPoint(565, 260));
  EXPECT_EQ(label->width(), Width("norvik.example"));
  EXPECT_EQ(label->toolTip(), "");
}

TEST_F(FitLabelTest, ATextTooLongForItsLeftMovesLeftAndIsShownWhole) {
  const QString text = "www.norvik-lighting-controls.example";
  ASSERT_GT(565 + Width(text), 684);
  Fit(text);
  EXPECT_EQ(label->text(), text);
  EXPECT_EQ(End(), 684);
  EXPECT_GE(label->width(), Width(text));
  EXPECT_EQ(label->y(), 260);
  EXPECT_EQ(label->toolTip(), "");
}

TEST_F(FitLabelTest, ATextWiderThanTheRoomEndsInsideWithTheWholeTextAsHint) {
  const QString text = QString("www.") + QString(200, 'n') + ".example";
  Fit(text);
  EXPECT_GE(label->x(), 258);
  EXPECT_EQ(End(), 684);
  EXPECT_GT(label->width(), 684 - 258 - Width("nn"));
  EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
  EXPECT_EQ(label->toolTip(), text);
  // A short text again: whole, at its left, no hint left behind.
  Fit("x.example");
  EXPECT_EQ(label->pos(), QPoint(565, 260));
  EXPECT_EQ(label->toolTip(), "");
}

TEST_F(FitLabelTest, TextIsNeverReadAsMarkup) {
  Fit("<b>A</b>");
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), "<b>A</b>");
  EXPECT_GE(label->width(), Width("<b>A</b>"));
}

} // namespace
