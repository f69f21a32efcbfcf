#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>

class Grid;
class GridView;
class Grid_Undo;
class MessageBoxes;

// A DALI page whose table is built on the page's first showing or first use. The three tables,
// with their headers and delegates, are most of the DALI window's cost, and the window is
// created at program start; what they show comes from the page's grid, which Set_Lang keeps up
// to date, so a table built later shows the same texts.
class GridPage : public QWidget {
public:
  explicit GridPage(QWidget *parent);

  // Repaints after the grid was changed underneath. A table not yet built reads the grid as it
  // stands when it is.
  void Refresh();
  // The window's undo of edits and its message boxes, for the table when it is built.
  void Set_Editing(Grid_Undo &undo, MessageBoxes &boxes);

protected:
  // Runs `change` on `grid` as one step the user can undo.
  void Undoable(Grid &grid, const std::function<void()> &change);
  // The page's table, built on the first call.
  GridView &View();
  // Builds the table with this page as its parent.
  virtual GridView *Create_View() = 0;
  // The header hints, one per data column: given to the table now, or when it is built.
  void Set_Hints(QStringList hints);

  void showEvent(QShowEvent *event) override;

private:
  void Keep_Tab_Place();

  GridView *view_ = nullptr;
  QStringList hints_;
  Grid_Undo *undo_ = nullptr;
  MessageBoxes *boxes_ = nullptr;
};
