#pragma once
#include <QTableView>
#include <string>
#include <utility>
#include <vector>

#include "dali/GridColumn.h"

class Grid;
class GridModel;
class Grid_Undo;
class MessageBoxes;
class QMenu;
struct Workspace;

// A fixed-size table on screen: the grid's header row above, its column 0 as the fixed row
// headers at the left (a click there selects the row), per-column widths, colours and
// editors, header hints and header menus, the Enter-key jump and header double-click
// auto-size of the program's table switches, and the keys of a spreadsheet: Delete and Backspace
// empty the selected cells, Ctrl+C and Ctrl+V copy and paste cell texts through the clipboard.
// Scrolls both ways; columns can be resized.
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
  // Widens every column whose title is longer than the column, so no title is cut.
  void Fit_Titles();
  // Whether the program's table switches (Enter-key jump, header double-click auto-size) apply
  // to this table; they do unless switched off here.
  void Set_Table_Switches(bool apply) { table_switches_ = apply; }
  // Where edits are kept for undo, and where a refused paste is told.
  void Set_Editing(Grid_Undo *undo, MessageBoxes *boxes);

  // Empties the selected cells that can be empty: text cells, and cells of a list that offers
  // the empty choice. Check boxes and read-only cells stay.
  void Empty_Selected();
  // Puts the texts of the selected cells on the clipboard, "Y" or "N" for a check box.
  void Copy_Selected();
  // Pastes the clipboard's cells from the selection's first cell on (one value fills every
  // selected cell). A value a cell cannot take, a read-only cell or cells beyond the table
  // refuse the whole paste: the user is told and nothing changes.
  void Paste_Clipboard();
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

  // The message the user is shown when `value` cannot be pasted into the cell; an empty text
  // when it can.
  std::pair<int, std::string> Paste_Refusal(int col, int row, const std::string &value) const;

  Grid &grid_;
  const Workspace &workspace_;
  MessageBoxes *boxes_ = nullptr;
  GridModel *model_;
  std::vector<QMenu *> header_menus_;
  bool table_switches_ = true;
};
