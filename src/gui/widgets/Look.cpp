/*
 * Keeps the shared look in one place. It builds the base font (Verdana at 11 pixels with a
 * sans-serif fallback) and gives a window the cream background and that font. It also makes labels
 * drawn in the title grey.
 */
#include "widgets/Look.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace Look {

QFont Base_Font() {
  QFont font(QStringLiteral("Verdana"));
  // Where Verdana is missing (wine, a trimmed Windows) the stand-in is a sans-serif face too.
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

void Apply_Window_Look(QWidget *window) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, Window_Colour);
  window->setPalette(palette);
  // Without auto-fill the palette's window colour is not painted behind the widget's children.
  window->setAutoFillBackground(true);
  window->setFont(Base_Font());
}

QLabel *Grey_Label(QWidget *parent, bool bold, int pixel_height) {
  auto *label = new QLabel(parent);
  QFont font = Base_Font();
  font.setBold(bold);
  // Any height of 0 or less keeps the base font's 11 pixels.
  if (pixel_height > 0)
    font.setPixelSize(pixel_height);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Title_Grey);
  label->setPalette(palette);
  return label;
}

} // namespace Look
