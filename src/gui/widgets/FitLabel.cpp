/*
 * Places a one-line label so that it ends by a right edge. Its width is its text's width, capped
 * at the room between `min_left` and `right`. A text that does not fit is elided and gets the full
 * text as its tooltip. The label stays at `left` and slides left only as far as needed.
 */
#include "widgets/FitLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

void Fit_Label(QLabel *label, const QString &text, int left, int right, int min_left) {
  // A project name is shown as typed, never read as markup.
  label->setTextFormat(Qt::PlainText);
  const int room = std::max(0, right - min_left);
  label->setText(text);
  const bool whole = label->sizeHint().width() <= room;
  if (!whole)
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, room));
  label->setToolTip(whole ? QString() : text);
  const QSize size(std::min(room, label->sizeHint().width()), label->sizeHint().height());
  // The upper bound is max(left, min_left) so the clamp's bounds never cross. With left 100, right
  // 200 and min_left 50, a text 80 wide gives clamp(120, 50, 100) = 100; a text 140 wide gives 60.
  const int x = std::clamp(right - size.width(), min_left, std::max(left, min_left));
  label->setGeometry(QRect(QPoint(x, label->y()), size));
}

void Fit_In_Parent(QLabel *label, const QString &text, int margin) {
  Fit_Label(label, text, label->x(), label->parentWidget()->width() - margin, label->x());
}
