#pragma once
#include <QWidget>

#include "pictures/Picture.h"

// Paints one picture of a project from the core's shapes, at its own size (a scroll area around
// it shows the rest): the same drawing the SVG of the report shows. A shape that stands for a
// place shows the place as its tool-tip; a click on one that links to DALI Access says where.
class PictureView : public QWidget {
  Q_OBJECT
public:
  explicit PictureView(QWidget *parent = nullptr);

  // Shows the picture at `scale` (1: one picture unit, one pixel); a picture wider than its
  // window is shown smaller rather than cut.
  void Show_Picture(Picture picture, double scale = 1.0);
  const Picture &Shown() const { return picture_; }

  double Scale() const { return scale_; }
  // The topmost shape under a point of the widget that stands for a place; null for none.
  const Shape *Shape_At(QPointF point) const;

signals:
  void Place_Clicked(const Place_Link &link);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  bool event(QEvent *event) override;

private:
  Picture picture_;
  double scale_ = 1.0;
};
