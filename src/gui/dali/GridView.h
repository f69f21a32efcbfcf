#pragma once
#include <QTableView>
#include <vector>

#include "dali/GridColumn.h"

class Grid;
class GridModel;
class QMenu;
struct Workspace;

// A fixed-size table on screen: the grid's header row above, its column 0 as the fixed row
// headers at the left (a click there selects the row), per-column widths, colours and
// editors, header hints and header menus, the Enter-key jump and header double-click
// auto-size of the program's table switches. Scrolls both ways; columns can be resized.
class GridView : public QTableView {
  Q_OBJECT
public:
  // `columns` describes the data columns 1..; `fixed_width` is the width of column 0.
  GridView(Grid &grid, std::vector<Grid_Column> columns, int fixed_width,
           const Workspace &workspace, QWidget *parent);

  GridModel &Model() { return *model_; }
  // The row and column the row buttons act on (grid coordinates, row 1 when nothing is current).
  int Current_Row() const;
  int Current_Col() const;
  void Set_Current(int col, int row);
  // A right click on the header of grid column `col` opens `menu`.
  void Set_Header_Menu(int col, QMenu *menu);
  // Sets the width of grid column `col` (column 0 included).
  void Set_Column_Width(int col, int width);
  int Column_Width(int col) const;
  // Repaints after the grid was changed underneath.
  void Refresh();
  // Whether the program's table switches (Enter-key jump, header double-click auto-size) apply
  // to this table; they do unless switched off here.
  void Set_Table_Switches(bool apply) { table_switches_ = apply; }
  using QTableView::edit;

signals:
  // The user picked an item of a cell's drop-down, also the item the cell already held.
  void Item_Picked(int col, int row);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Applies the Enter-key jump; true when it moved or swallowed the key.
  bool Enter_Jump();
  void Header_Double_Clicked(int section);
  void Header_Menu(const QPoint &at);

  Grid &grid_;
  const Workspace &workspace_;
  GridModel *model_;
  std::vector<QMenu *> header_menus_;
  bool table_switches_ = true;
};
