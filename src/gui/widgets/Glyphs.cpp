/*
 * Draws the program's glyphs in code rather than loading images. Each glyph value is a drawing on
 * a 48-unit grid, in grey outlines with orange accents, and is scaled into a 32-pixel icon. The
 * product picture is a separate drawing at a requested pixel size. Its dots and text sit at fixed
 * pixel offsets, and only the box and the row height follow the size.
 */
#include "widgets/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace Glyphs {
namespace {

// Expects the painter to map the 48-unit grid already. Each case sets the pen and brush it needs,
// starting from the grey three-unit pen set here.
void Draw(QPainter &p, Glyph glyph) {
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(Grey, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  switch (glyph) {
  case Glyph::Info:
    p.drawEllipse(QRectF(4, 4, 40, 40));
    p.setPen(QPen(Orange, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(QPointF(24, 14));
    p.drawLine(QPointF(24, 22), QPointF(24, 35));
    break;
  case Glyph::Options:
    p.drawEllipse(QRectF(14, 14, 20, 20));
    // Eight spokes 45 degrees apart around the centre (24, 24), each from radius 12 to 19, just
    // outside the ring of radius 10. save and restore keep each rotation from adding to the last.
    for (int i = 0; i < 8; ++i) {
      p.save();
      p.translate(24, 24);
      p.rotate(45.0 * i);
      p.drawLine(QPointF(0, 12), QPointF(0, 19));
      p.restore();
    }
    p.setBrush(Orange);
    p.drawEllipse(QRectF(20, 20, 8, 8));
    break;
  case Glyph::Close:
    p.drawRect(QRectF(6, 6, 36, 36));
    p.setPen(QPen(Orange, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(33, 33));
    p.drawLine(QPointF(33, 15), QPointF(15, 33));
    break;
  case Glyph::New:
    p.drawPolygon(QPolygonF({{12, 4}, {30, 4}, {38, 12}, {38, 44}, {12, 44}}));
    p.setPen(QPen(Orange, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(25, 20), QPointF(25, 36));
    p.drawLine(QPointF(17, 28), QPointF(33, 28));
    break;
  case Glyph::Open:
    p.drawPolygon(QPolygonF({{4, 12}, {18, 12}, {22, 16}, {42, 16}, {42, 40}, {4, 40}}));
    p.setBrush(Orange);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({{10, 22}, {46, 22}, {40, 40}, {4, 40}}));
    break;
  case Glyph::Parameters:
    for (int row = 0; row < 3; ++row) {
      const qreal y = 12 + row * 12;
      // Reset on each row because the previous row left the orange pen set.
      p.setPen(pen);
      p.drawLine(QPointF(6, y), QPointF(42, y));
      p.setPen(QPen(Orange, 8, Qt::SolidLine, Qt::RoundCap));
      // The middle row's orange knob sits right (x 30), the others left (x 16), like slider
      // controls.
      p.drawPoint(QPointF(row == 1 ? 30 : 16, y));
    }
    break;
  case Glyph::Dali: {
    QPainterPath bulb;
    bulb.addEllipse(QRectF(10, 4, 28, 28));
    p.setBrush(QColor(0xFF, 0xD0, 0x80));
    p.drawPath(bulb);
    // Cleared so the base under the filled bulb is drawn as an outline only.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(17, 32, 14, 10));
    break;
  }
  case Glyph::Update:
    p.drawRect(QRectF(6, 28, 36, 14));
    p.setPen(QPen(Orange, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(24, 4), QPointF(24, 22));
    p.drawPolyline(QPolygonF({{16, 14}, {24, 22}, {32, 14}}));
    break;
  }
}

} // namespace

QIcon Icon(Glyph glyph) {
  // Drawn on a 48-pixel grid, at the 32 pixels of the largest button glyph.
  return Painted_Icon(32, [glyph](QPainter &painter) {
    // Maps the grid onto the icon: the grid's far corner (48, 48) lands on pixel (32, 32).
    painter.scale(32.0 / 48.0, 32.0 / 48.0);
    Draw(painter, glyph);
  });
}

QPixmap Product_Picture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Grey, 2));
  p.setBrush(QColor(0xE8, 0xE6, 0xDA));
  // The box is inset 4 pixels at the sides and 10 at top and bottom, whatever the size.
  p.drawRoundedRect(QRectF(4, 10, size - 8, size - 20), 6, 6);
  p.setBrush(Orange);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i)
    p.drawEllipse(QRectF(12 + i * 14, size / 2.0 - 4, 8, 8));
  p.setPen(QPen(Grey, 2));
  QFont font(QStringLiteral("Verdana"), 7, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  p.setFont(font);
  // The caption band is 14 pixels high and starts 30 pixels above the bottom edge.
  p.drawText(QRectF(4, size - 30, size - 8, 14), Qt::AlignCenter, QStringLiteral("GW20431"));
  return pixmap;
}

} // namespace Glyphs
