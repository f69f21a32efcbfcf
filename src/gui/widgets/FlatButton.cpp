/*
 * Paints push buttons by hand. Each button gets a fill (window colour, hover colour or orange
 * while pressed) and a one-pixel frame, then its glyph and caption. A workflow button packs glyph
 * and caption from the left; every other kind centres them as one group. The caption is elided to
 * the width left after padding and glyph. The tooltip event then shows the whole caption, so
 * nothing cut is lost.
 */
#include "widgets/FlatButton.h"

#include <algorithm>

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

#include "widgets/Look.h"

namespace {
const QColor Border(0xC8, 0xC4, 0xB0);
const QColor Hover(0xFF, 0xF1, 0xDC);
const QColor Caption(0x40, 0x40, 0x40);
const QColor Disabled_Caption(0xA0, 0xA0, 0xA0);
constexpr int Padding = 6;
} // namespace

// Painted by hand rather than through a style sheet: a style sheet per button makes every
// window noticeably slower to create.
FlatButton::FlatButton(Kind kind, const QIcon &glyph, QWidget *parent)
    : QPushButton(parent), kind_(kind) {
  setIcon(glyph);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  // Icon buttons take no keyboard focus, so they never draw the focused frame colour.
  setFocusPolicy(kind == Kind::Icon ? Qt::NoFocus : Qt::StrongFocus);
  if (kind == Kind::Icon)
    setIconSize(QSize(32, 32));
  else if (kind == Kind::Workflow)
    setIconSize(QSize(24, 24));
}

int FlatButton::Glyph_Width() const {
  return icon().isNull() ? 0 : iconSize().width();
}

int FlatButton::Caption_Room() const {
  const int glyph = Glyph_Width();
  // The room is the width less padding on both sides, less the glyph and its gap. A button 120
  // wide with a 24-pixel glyph leaves 120 - 12 - 30 = 78.
  return width() - 2 * Padding - (glyph > 0 ? glyph + Padding : 0);
}

QString FlatButton::Shown_Caption() const {
  if (text().isEmpty() || fontMetrics().horizontalAdvance(text()) <= Caption_Room())
    return text();
  // A very narrow button can give a negative room; 0 is passed instead.
  return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(Caption_Room(), 0));
}

bool FlatButton::event(QEvent *event) {
  // Only when the caption was cut is the hint replaced; otherwise Qt's default shows the button's
  // own tooltip alone.
  if (event->type() == QEvent::ToolTip && Shown_Caption() != text()) {
    const QString hint = toolTip().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, this);
    return true;
  }
  return QPushButton::event(event);
}

void FlatButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const bool enabled = isEnabled();
  const bool hot = enabled && underMouse();
  const bool pressed = enabled && isDown();
  // Shrunk by one pixel so the frame's right and bottom lines fall inside the widget.
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  p.fillRect(rect(), pressed ? Look::Pressed_Colour : hot ? Hover : Look::Window_Colour);
  p.setPen(hot || pressed || hasFocus() ? Look::Pressed_Colour : Border);
  p.drawRect(frame);

  const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
  const QPixmap glyph = icon().isNull() ? QPixmap() : icon().pixmap(iconSize(), mode);
  // Uses the pixmap's logical size so high-density pixmaps are placed at their on-screen size, not
  // their pixel count.
  const QSize glyph_size = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
  p.setPen(!enabled ? Disabled_Caption : pressed ? QColor(Qt::white) : Caption);
  p.setFont(font());
  const int middle = height() / 2;
  if (kind_ == Kind::Workflow) {
    int left = Padding;
    if (!glyph.isNull()) {
      p.drawPixmap(left, middle - glyph_size.height() / 2, glyph);
      left += glyph_size.width() + Padding;
    }
    p.drawText(QRect(left, 0, width() - left - Padding, height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Shown_Caption());
    return;
  }
  const QString caption = Shown_Caption();
  const int text_width = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption);
  const int gap = glyph.isNull() || text_width == 0 ? 0 : Padding;
  // Centres glyph, gap and text together: width 100, glyph 32, gap 6 and text 40 give left = (100
  // - 32 - 6 - 40) / 2 = 11. The gap is 0 when either part is missing.
  int left = (width() - glyph_size.width() - gap - text_width) / 2;
  if (!glyph.isNull()) {
    p.drawPixmap(left, middle - glyph_size.height() / 2, glyph);
    left += glyph_size.width() + gap;
  }
  if (text_width > 0)
    p.drawText(QRect(left, 0, text_width + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
}
