/*
 * Maps a core Grid onto a Qt table model by shifting every index one row and one column into the
 * grid, whose row 0 and column 0 hold the headers. Reads come straight from grid cells. Edits
 * change the cell in place inside an optional undo step, then emit dataChanged and Cell_Edited.
 * Refresh must be called after the grid changes elsewhere.
 */
#include "dali/GridModel.h"

GridModel::GridModel(Grid &grid, std::vector<Grid_Column> columns, QObject *parent)
    : QAbstractTableModel(parent), grid_(grid), columns_(std::move(columns)) {
  // A shorter column list is padded with default Text columns and a longer one is cut, so
  // Column(c) is valid for every data column c.
  columns_.resize(static_cast<size_t>(grid_.Col_Count() - 1));
}

void GridModel::Set_Hints(QStringList hints) {
  hints_ = std::move(hints);
}

void GridModel::Refresh() {
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

int GridModel::rowCount(const QModelIndex &parent) const {
  // Grid row 0 is the header row, so a grid of 11 rows shows 10 model rows.
  return parent.isValid() ? 0 : grid_.Row_Count() - 1;
}

int GridModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : grid_.Col_Count() - 1;
}

QVariant GridModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  const int col = index.column() + 1;
  const Grid_Cell &cell = grid_.Cell(col, index.row() + 1);
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    // A check-box cell offers no text, so the delegate draws and toggles it as a box instead of a
    // line of text.
    return cell.Has_Check_Box ? QVariant() : QVariant(QString::fromStdString(cell.Text));
  case Qt::CheckStateRole:
    return cell.Has_Check_Box ? QVariant(cell.Ticked ? Qt::Checked : Qt::Unchecked) : QVariant();
  case Qt::BackgroundRole: {
    const QColor &colour = Column(col).Background;
    return colour.isValid() ? QVariant(colour) : QVariant();
  }
  default:
    return {};
  }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid())
    return false;
  const int col = index.column() + 1;
  const int row = index.row() + 1;
  Grid_Cell &cell = grid_.Cell(col, row);
  if (cell.Read_Only)
    return false;
  const bool tick = role == Qt::CheckStateRole && cell.Has_Check_Box;
  // A tick needs CheckStateRole on a check-box cell and text needs EditRole on a text cell; any
  // other pairing is refused.
  if (!tick && !(role == Qt::EditRole && !cell.Has_Check_Box))
    return false;
  // Entering the same text again counts as success but makes no undo step and emits no signals.
  if (!tick && value.toString().toStdString() == cell.Text)
    return true;
  // One step for undo: the value and whatever its slots change with it (the condition an event
  // brings).
  if (undo_)
    undo_->Begin(grid_);
  if (tick)
    cell.Ticked = value.toInt() == Qt::Checked;
  else
    cell.Text = value.toString().toStdString();
  emit dataChanged(index, index);
  emit Cell_Edited(col, row);
  if (undo_)
    undo_->End();
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  const int col = index.column() + 1;
  const Grid_Cell &cell = grid_.Cell(col, index.row() + 1);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Read-only cells are neither editable nor checkable, so the delegate ignores clicks and Space
  // on their boxes.
  if (cell.Read_Only)
    return flags;
  if (cell.Has_Check_Box)
    return flags | Qt::ItemIsUserCheckable;
  // A check box stays checkable whatever its column's editor kind; only text cells follow that
  // kind.
  if (Column(col).Kind != Grid_Column::Editor::None)
    flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount())
      return {};
    if (role == Qt::DisplayRole)
      return QString::fromStdString(grid_.Text(section + 1, 0));
    if (role == Qt::ToolTipRole && section < hints_.size() && !hints_[section].isEmpty())
      return hints_[section];
    return {};
  }
  if (section < 0 || section >= rowCount())
    return {};
  if (role == Qt::DisplayRole)
    return QString::fromStdString(grid_.Text(0, section + 1));
  if (role == Qt::TextAlignmentRole)
    return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}
