#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "common/Grid.h"
#include "common/GridUndo.h"
#include "dali/GridColumn.h"

// Shows a core Grid in a QTableView: model row r and column c are the grid's data cell
// (c + 1, r + 1); the grid's header row gives the column headers, its column 0 the row headers.
// Every edit goes straight into the grid.
class GridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // `columns` describes the data columns 1..Col_Count()-1 in order.
  GridModel(Grid &grid, std::vector<Grid_Column> columns, QObject *parent);

  Grid &Cells() { return grid_; }
  const Grid_Column &Column(int grid_col) const {
    return columns_[static_cast<size_t>(grid_col - 1)];
  }
  // Header hints, one per data column; an empty text shows none.
  void Set_Hints(QStringList hints);
  // Tells the views that the grid changed underneath.
  void Refresh();
  // Where the user's edits are kept for undo; none when null.
  void Set_Undo(Grid_Undo *undo) { undo_ = undo; }
  Grid_Undo *Undo() const { return undo_; }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
  // The user changed a cell (grid coordinates).
  void Cell_Edited(int col, int row);

private:
  Grid &grid_;
  std::vector<Grid_Column> columns_;
  QStringList hints_;
  Grid_Undo *undo_ = nullptr;
};
