#include "dali/GridPage.h"

#include <QVBoxLayout>

#include "common/GridUndo.h"
#include "dali/GridModel.h"
#include "dali/GridView.h"

GridPage::GridPage(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

GridView &GridPage::View() {
  if (!view_) {
    view_ = Create_View();
    view_->Model().Set_Hints(hints_);
    view_->Set_Editing(undo_, boxes_);
    layout()->addWidget(view_);
    Keep_Tab_Place();
    // Built while the page is on screen: shown now, not at the layout's next turn.
    if (isVisible())
      view_->show();
  }
  return *view_;
}

void GridPage::Refresh() {
  if (view_)
    view_->Refresh();
}

void GridPage::Set_Editing(Grid_Undo &undo, MessageBoxes &boxes) {
  undo_ = &undo;
  boxes_ = &boxes;
  if (view_)
    view_->Set_Editing(undo_, boxes_);
}

void GridPage::Undoable(Grid &grid, const std::function<void()> &change) {
  if (undo_)
    undo_->Begin(grid);
  change();
  if (undo_)
    undo_->End();
}

void GridPage::Set_Hints(QStringList hints) {
  hints_ = std::move(hints);
  if (view_)
    view_->Model().Set_Hints(hints_);
}

void GridPage::showEvent(QShowEvent *event) {
  View();
  QWidget::showEvent(event);
}

// A widget built later joins the end of the window's focus chain; Tab must reach the table where
// it did when the table was built with its page: right after what takes focus before the page.
void GridPage::Keep_Tab_Place() {
  QWidget *before = previousInFocusChain();
  while (before != this && before != view_ && before->focusPolicy() == Qt::NoFocus)
    before = before->previousInFocusChain();
  if (before != this && before != view_)
    QWidget::setTabOrder(before, view_);
}
