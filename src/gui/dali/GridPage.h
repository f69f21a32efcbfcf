#pragma once
#include <QWidget>

class GridView;

// A DALI page whose table is built on the page's first showing or first use. The three tables,
// with their headers and delegates, are most of the DALI window's cost, and the window is
// created at program start; what they show comes from the page's grid, which Set_Lang keeps up
// to date, so a table built later shows the same texts.
class GridPage : public QWidget {
public:
  explicit GridPage(QWidget *parent);

protected:
  // The page's table, built on the first call.
  GridView &View();
  bool Has_View() const { return view_ != nullptr; }
  // Builds the table with this page as its parent.
  virtual GridView *Create_View() = 0;

  void showEvent(QShowEvent *event) override;

private:
  void Keep_Tab_Place();

  GridView *view_ = nullptr;
};
