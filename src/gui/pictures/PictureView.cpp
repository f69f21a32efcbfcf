/*
 * Paints a picture's shapes with QPainter and maps mouse positions back to those shapes.
 * Show_Picture stores the picture and scale and fixes the widget to the scaled size. paintEvent
 * scales the painter and paints the shapes in list order, skipping any whose generous reach misses
 * the exposed area, so later shapes cover earlier ones. Shape_At divides a widget point by the
 * same scale and searches from the last shape back, so the topmost shape with a Place that
 * contains the point wins. The tool-tip and the left-button release both go through Shape_At, and
 * painting and hit-testing both take their look from Look_Of(shape.Style).
 */
#include "pictures/PictureView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

namespace {

// Empty text and "none" both mean nothing is painted. Any other text is parsed by QColor itself,
// so a text it cannot read gives an invalid colour.
QColor Colour(std::string_view text) {
  if (text.empty() || text == "none")
    return Qt::transparent;
  return QColor(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

// There is no pen when the stroke is "none" or its width is zero or less, so a box then shows only
// its fill.
QPen Pen_Of(const Shape_Look &look) {
  if (look.Stroke == "none" || look.Stroke_Width <= 0)
    return Qt::NoPen;
  QPen pen(Colour(look.Stroke), look.Stroke_Width);
  if (!look.Dashes.empty()) {
    // SVG gives the dashes in picture units, Qt in pen widths.
    QList<qreal> pattern;
    for (const QString &part :
         QString::fromLatin1(look.Dashes.data(), static_cast<qsizetype>(look.Dashes.size()))
             .split(QLatin1Char(' '), Qt::SkipEmptyParts))
      pattern << part.toDouble() / look.Stroke_Width;
    // Only an even, non-empty list is applied; an odd count such as "5" leaves the line solid.
    if (pattern.size() % 2 == 0 && !pattern.isEmpty())
      pen.setDashPattern(pattern);
  }
  return pen;
}

QFont Font_Of(const Shape &shape, const Shape_Look &look) {
  QFont font;
  // The size is rounded to whole pixels and is at least 1: 12.6 gives 13, and 0.4 gives 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(shape.Font_Size))));
  font.setBold(look.Bold);
  return font;
}

QString Text_Of(const Shape &shape) {
  return QString::fromStdString(shape.Text);
}

// Where a text starts, from the point its anchor names.
QPointF Text_Origin(const Shape &shape, const QFontMetricsF &metrics) {
  const qreal width = metrics.horizontalAdvance(Text_Of(shape));
  // For example, a text 40 wide at X 100 starts at 80 when anchored Middle, at 60 when anchored
  // End, and at 100 otherwise; Y stays the baseline.
  const qreal shift = shape.Anchor == Text_Anchor::Middle ? width / 2
                      : shape.Anchor == Text_Anchor::End  ? width
                                                          : 0;
  return {shape.X - shift, shape.Y};
}

QPolygonF Polyline_Of(const Shape &shape) {
  QPolygonF line;
  for (const Point &point : shape.Points)
    line << QPointF(point.X, point.Y);
  return line;
}

// Draws a filled triangle at the last point, pointing along the last segment: 8 units long, with
// its sides 0.45 radians either side of that direction. A line with fewer than two points has no
// direction, so it gets no head.
void Paint_Arrow_Head(QPainter &painter, const QPolygonF &line, const QColor &colour) {
  if (line.size() < 2)
    return;
  const QPointF tip = line.back(), from = line[line.size() - 2];
  const qreal angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
  constexpr qreal Length = 8, Spread = 0.45;
  QPolygonF head;
  head << tip << tip - QPointF(Length * std::cos(angle - Spread), Length * std::sin(angle - Spread))
       << tip - QPointF(Length * std::cos(angle + Spread), Length * std::sin(angle + Spread));
  // Saving and restoring the painter keeps the caller's pen and brush for the shapes that follow.
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(head);
  painter.restore();
}

void Paint(QPainter &painter, const Shape &shape) {
  const Shape_Look look = Look_Of(shape.Style);
  painter.setPen(Pen_Of(look));
  switch (shape.Kind) {
  case Shape_Kind::Box: {
    const QRectF box(shape.X, shape.Y, shape.Width, shape.Height);
    painter.setBrush(Colour(look.Fill));
    painter.drawRect(box);
    if (look.Pattern != Hatch::None) {
      // The hatching marks the box in grey print and for every eye, not only its colour.
      painter.setBrush(QBrush(Colour(look.Pattern_Colour), look.Pattern == Hatch::Cross
                                                               ? Qt::DiagCrossPattern
                                                               : Qt::BDiagPattern));
      // The hatch pass draws without a pen, so the outline is drawn only once, by the first
      // drawRect.
      painter.setPen(Qt::NoPen);
      painter.drawRect(box);
    }
    break;
  }
  case Shape_Kind::Line:
  case Shape_Kind::Arrow: {
    const QPolygonF line = Polyline_Of(shape);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    if (shape.Kind == Shape_Kind::Arrow)
      Paint_Arrow_Head(painter, line, Colour(look.Stroke));
    break;
  }
  case Shape_Kind::Text: {
    const QFont font = Font_Of(shape, look);
    painter.setFont(font);
    // A text is drawn in its fill colour, as SVG draws it.
    const QColor colour = look.Fill == "none" ? QColor(Qt::black) : Colour(look.Fill);
    // The text colour goes through the pen, because drawText paints with the pen and not the
    // brush.
    painter.setPen(colour);
    painter.drawText(Text_Origin(shape, QFontMetricsF(font)), Text_Of(shape));
    break;
  }
  }
}

// Projects the point onto each segment, with t clamped to 0..1 so the nearest point stays on the
// segment. A zero-length segment measures from its start. For example, segment (0,0)-(10,0) and
// point (5,3) give t 0.5, nearest (5,0) and distance 3, which is within a reach of 4. A line with
// fewer than two points never matches.
bool Near_Line(const QPolygonF &line, QPointF point, qreal reach) {
  for (int i = 1; i < line.size(); ++i) {
    const QPointF a = line[i - 1], b = line[i];
    const QPointF ab = b - a;
    const qreal length = QPointF::dotProduct(ab, ab);
    const qreal t =
        length > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    if (QLineF(nearest, point).length() <= reach)
      return true;
  }
  return false;
}

bool Contains(const Shape &shape, QPointF point) {
  switch (shape.Kind) {
  case Shape_Kind::Box:
    return QRectF(shape.X, shape.Y, shape.Width, shape.Height).contains(point);
  case Shape_Kind::Line:
  case Shape_Kind::Arrow:
    return Near_Line(Polyline_Of(shape), point, 4);
  case Shape_Kind::Text: {
    const QFontMetricsF metrics(Font_Of(shape, Look_Of(shape.Style)));
    const QPointF origin = Text_Origin(shape, metrics);
    // The text's box runs from the ascent above the baseline, across its advance width, for the
    // font's full height.
    return QRectF(origin.x(), origin.y() - metrics.ascent(),
                  metrics.horizontalAdvance(Text_Of(shape)), metrics.height())
        .contains(point);
  }
  }
  return false;
}

// Where a shape may paint, generously for texts: what lies wholly outside the part of the
// picture being painted is skipped (a long chains picture shows a small part of itself).
QRectF Reach_Of(const Shape &shape) {
  switch (shape.Kind) {
  case Shape_Kind::Box:
    return QRectF(shape.X, shape.Y, shape.Width, shape.Height).adjusted(-4, -4, 4, 4);
  case Shape_Kind::Line:
  case Shape_Kind::Arrow:
    return Polyline_Of(shape).boundingRect().adjusted(-10, -10, 10, 10);
  case Shape_Kind::Text: {
    // The width estimate allows one font size per character. For example, size 10 and 5 characters
    // give width 50, and the rectangle runs from X-50 to X+50 and from Y-20 to Y+10. That covers
    // the text for any anchor.
    const qreal size = std::max(shape.Font_Size, 1.0);
    const qreal width = size * static_cast<qreal>(shape.Text.size());
    return QRectF(shape.X - width, shape.Y - 2 * size, 2 * width, 3 * size);
  }
  }
  return {};
}

} // namespace

PictureView::PictureView(QWidget *parent) : QWidget(parent) {
  // Tool-tips come from ToolTip events and clicks from button releases, so no move events are
  // needed.
  setMouseTracking(false);
}

void PictureView::Show_Picture(Picture picture, double scale) {
  picture_ = std::move(picture);
  // A scale of zero or less falls back to 1. The size rounds up: a picture 333.3 wide at scale 1
  // gives 334 pixels, so its last partial column stays inside.
  scale_ = scale > 0 ? scale : 1.0;
  setFixedSize(static_cast<int>(std::ceil(picture_.Width * scale_)),
               static_cast<int>(std::ceil(picture_.Height * scale_)));
  update();
}

const Shape *PictureView::Shape_At(QPointF point) const {
  const QPointF in_picture = point / scale_;
  // Searching from the end finds the shape painted last, which is on top. Shapes without a Place
  // are passed over, so a plain label lying over a box does not hide the box.
  for (auto shape = picture_.Shapes.rbegin(); shape != picture_.Shapes.rend(); ++shape)
    if (!shape->Place.empty() && Contains(*shape, in_picture))
      return &*shape;
  return nullptr;
}

void PictureView::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The white fill comes before scaling, so it uses the widget's own pixel rectangle.
  painter.fillRect(event->rect(), Qt::white);
  painter.scale(scale_, scale_);
  // The exposed area grows by one pixel on each side and is then divided by the scale, so
  // antialiased edges at the rim of the area are repainted too.
  const QRectF exposed = QRectF(event->rect()).adjusted(-1, -1, 1, 1);
  const QRectF in_picture(exposed.topLeft() / scale_, exposed.size() / scale_);
  for (const Shape &shape : picture_.Shapes)
    if (Reach_Of(shape).intersects(in_picture))
      Paint(painter, shape);
}

void PictureView::mouseReleaseEvent(QMouseEvent *event) {
  // Only a left-button release over a shape whose link names a page emits the signal; the base
  // handler still runs for every release.
  if (event->button() == Qt::LeftButton)
    if (const Shape *shape = Shape_At(event->position());
        shape && shape->Link.Page != Dali_Page::None)
      emit Place_Clicked(shape->Link);
  QWidget::mouseReleaseEvent(event);
}

bool PictureView::event(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    const auto *help = static_cast<QHelpEvent *>(event);
    if (const Shape *shape = Shape_At(help->pos()))
      QToolTip::showText(help->globalPos(), QString::fromStdString(shape->Place), this);
    else
      QToolTip::hideText();
    // Returning true for every tool-tip event keeps the base class from showing a tool-tip of its
    // own; off a placed shape, any tip that is showing is hidden.
    return true;
  }
  return QWidget::event(event);
}
