#pragma once
#include <QIcon>
#include <QPushButton>

// A flat push button in the window's colour that turns orange while pressed. A workflow button
// carries a glyph at the left and a left-aligned caption; an icon button carries only its glyph.
// A caption longer than the button (a translation) is cut with "..." and its hint then shows
// the whole caption above the button's own hint; the button keeps its size.
class FlatButton : public QPushButton {
  Q_OBJECT
public:
  enum class Kind { Workflow, Icon, Plain };
  FlatButton(Kind kind, const QIcon &glyph, QWidget *parent);

  // The caption as painted: the whole text, or its start and "..." when it does not fit.
  QString Shown_Caption() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool event(QEvent *event) override;

private:
  int Glyph_Width() const;
  int Caption_Room() const;

  Kind kind_;
};
