#include "dali/GridView.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

#include "common/CellBlock.h"
#include "common/GridUndo.h"
#include "common/MessageBoxes.h"
#include "common/MessageFormat.h"
#include "dali/GridDelegate.h"
#include "dali/GridModel.h"
#include "localisation/AddedMessages.h"
#include "rows/GridRows.h"
#include "shell/Workspace.h"

namespace {
constexpr int Row_Height = 20;
constexpr int Enter_Key = 13;

// The row headers keep the width they are given, so their size hint need not measure the label
// of every row (hundreds of text layouts each time the table is set up).
class Fixed_Row_Header : public QHeaderView {
public:
  explicit Fixed_Row_Header(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
  }
  QSize sizeHint() const override { return {width(), defaultSectionSize()}; }
};
// The data cells the user selected, or the current one alone when the selection does not hold
// it (the current cell was moved since); (column, row) of the grid, sorted by row, then column.
std::vector<std::pair<int, int>> Selected_Cells(const QTableView &view) {
  std::vector<std::pair<int, int>> cells;
  const QModelIndex current = view.currentIndex();
  const QItemSelectionModel *selection = view.selectionModel();
  if (selection && current.isValid() && selection->isSelected(current))
    for (const QModelIndex &index : selection->selectedIndexes())
      cells.emplace_back(index.column() + 1, index.row() + 1);
  if (cells.empty() && current.isValid())
    cells.emplace_back(current.column() + 1, current.row() + 1);
  std::sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) {
    return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
  });
  return cells;
}

} // namespace

GridView::GridView(Grid &grid, std::vector<Grid_Column> columns, int fixed_width,
                   const Workspace &workspace, QWidget *parent)
    : QTableView(parent), grid_(grid), workspace_(workspace),
      header_menus_(static_cast<size_t>(grid.Col_Count()), nullptr) {
  std::vector<int> widths;
  for (const Grid_Column &column : columns)
    widths.push_back(column.Width);
  QHeaderView *rows = new Fixed_Row_Header(this);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(Row_Height);
  rows->setFixedWidth(fixed_width);
  rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setVerticalHeader(rows);
  model_ = new GridModel(grid, std::move(columns), this);
  setModel(model_);
  auto *delegate = new GridDelegate(*model_, this);
  setItemDelegate(delegate);
  connect(delegate, &GridDelegate::Enter_Committed, this, &GridView::Enter_Jump);
  connect(delegate, &GridDelegate::Item_Picked, this, [this](const QModelIndex &index) {
    emit Item_Picked(index.column() + 1, index.row() + 1);
  });

  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWordWrap(false);

  QHeaderView *header = horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setHighlightSections(false);
  header->setFixedHeight(Row_Height + 2);
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  for (size_t i = 0; i < widths.size(); ++i)
    setColumnWidth(static_cast<int>(i), widths[i]);
  // The table sizes a column on a double click of its divider only when the switch says so.
  disconnect(header, SIGNAL(sectionHandleDoubleClicked(int)), this,
             SLOT(resizeColumnToContents(int)));
  connect(header, &QHeaderView::sectionDoubleClicked, this, &GridView::Header_Double_Clicked);
  connect(header, &QHeaderView::sectionHandleDoubleClicked, this, &GridView::Header_Double_Clicked);
  connect(header, &QHeaderView::customContextMenuRequested, this, &GridView::Header_Menu);

  // A translated title longer than its column widens the column (the table scrolls).
  connect(model_, &QAbstractItemModel::headerDataChanged, this, &GridView::Fit_Titles);
  // The corner above the row headers is the header of column 0: it shows its text.
  if (auto *corner = findChild<QAbstractButton *>())
    corner->installEventFilter(this);
  Fit_Titles();
  Set_Current(1, 1);
}

void GridView::Fit_Titles() {
  QHeaderView *header = horizontalHeader();
  const QFontMetrics metrics(header->font());
  // The header's margins, both sides, and a little room for the frame.
  const int padding =
      2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
  for (int col = 0; col < model_->columnCount(); ++col) {
    const int needed = metrics.horizontalAdvance(
                           model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString()) +
                       padding;
    if (columnWidth(col) < needed && !isColumnHidden(col))
      setColumnWidth(col, needed);
  }
}

int GridView::Current_Row() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() + 1 : 1;
}

int GridView::Current_Col() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.column() + 1 : 1;
}

void GridView::Set_Current(int col, int row) {
  const QModelIndex target = model_->index(row - 1, col - 1);
  // As a click there: the cell alone is selected, so Delete and paste act on it, not on cells
  // selected before.
  if (target.isValid())
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

void GridView::Set_Header_Menu(int col, QMenu *menu) {
  if (col >= 0 && col < static_cast<int>(header_menus_.size()))
    header_menus_[static_cast<size_t>(col)] = menu;
}

void GridView::Set_Column_Width(int col, int width) {
  if (col == 0)
    verticalHeader()->setFixedWidth(width);
  else
    setColumnWidth(col - 1, width);
}

int GridView::Column_Width(int col) const {
  return col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
}

void GridView::Refresh() {
  model_->Refresh();
  viewport()->update();
}

bool GridView::Enter_Jump() {
  if (!table_switches_)
    return false;
  int col = Current_Col();
  int row = Current_Row();
  if (!Grid_Enter_Jump(grid_, col, row, Enter_Key, workspace_))
    return false;
  Set_Current(col, row);
  return true;
}

void GridView::Set_Editing(Grid_Undo *undo, MessageBoxes *boxes) {
  model_->Set_Undo(undo);
  boxes_ = boxes;
}

void GridView::Empty_Selected() {
  Grid_Undo *undo = model_->Undo();
  if (undo)
    undo->Begin(grid_);
  for (const auto &[col, row] : Selected_Cells(*this)) {
    const Grid_Column &column = model_->Column(col);
    if (grid_.Cell(col, row).Has_Check_Box || column.Kind == Grid_Column::Editor::None)
      continue;
    // A list cell is emptied only where its list offers the empty choice.
    if (column.Kind == Grid_Column::Editor::List && column.Items &&
        !column.Items(row).contains(QString()))
      continue;
    model_->setData(model_->index(row - 1, col - 1), QString(), Qt::EditRole);
  }
  if (undo)
    undo->End();
}

void GridView::Copy_Selected() {
  const auto cells = Selected_Cells(*this);
  if (cells.empty())
    return;
  int top = cells.front().second, bottom = cells.back().second;
  int left = cells.front().first, right = left;
  for (const auto &[col, row] : cells) {
    left = std::min(left, col);
    right = std::max(right, col);
  }
  Cell_Block block;
  for (int row = top; row <= bottom; ++row) {
    std::vector<std::string> &texts = block.emplace_back();
    for (int col = left; col <= right; ++col) {
      const Grid_Cell &cell = grid_.Cell(col, row);
      texts.push_back(cell.Has_Check_Box ? (cell.Ticked ? "Y" : "N") : cell.Text);
    }
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(Cell_Block_Text(block)));
}

std::pair<int, std::string> GridView::Paste_Refusal(int col, int row,
                                                    const std::string &value) const {
  const Grid_Cell &cell = grid_.Cell(col, row);
  const Grid_Column &column = model_->Column(col);
  const std::string &header = grid_.Text(col, 0);
  if (cell.Read_Only || column.Kind == Grid_Column::Editor::None)
    return {Added_Message::Paste_Read_Only,
            Fill_Texts(Format_Message(workspace_.Message(Added_Message::Paste_Read_Only), {row}),
                       {header})};
  const bool fits = cell.Has_Check_Box ? value == "Y" || value == "N"
                    : column.Kind == Grid_Column::Editor::List
                        ? column.Items && column.Items(row).contains(QString::fromStdString(value))
                        : true;
  if (fits)
    return {0, {}};
  return {Added_Message::Paste_Not_An_Item,
          Fill_Texts(Format_Message(workspace_.Message(Added_Message::Paste_Not_An_Item), {row}),
                     {header, value})};
}

void GridView::Paste_Clipboard() {
  const Cell_Block block = Parse_Cell_Block(QGuiApplication::clipboard()->text().toStdString());
  const auto selected = Selected_Cells(*this);
  if (block.empty() || selected.empty())
    return;
  struct Target {
    int col, row;
    std::string value;
  };
  std::vector<Target> targets;
  if (block.size() == 1 && block.front().size() == 1) {
    for (const auto &[col, row] : selected)
      targets.push_back({col, row, block.front().front()});
  } else {
    int top = selected.front().second, left = selected.front().first;
    for (const auto &cell : selected)
      left = std::min(left, cell.first);
    size_t widest = 0;
    for (const auto &values : block)
      widest = std::max(widest, values.size());
    const long long rows = static_cast<long long>(block.size());
    const long long cols = static_cast<long long>(widest);
    if (top + rows > grid_.Row_Count() || left + cols > grid_.Col_Count()) {
      if (boxes_)
        boxes_->Error(
            Added_Message::Paste_Beyond_Table,
            Format_Message(workspace_.Message(Added_Message::Paste_Beyond_Table), {rows, cols}));
      return;
    }
    for (size_t r = 0; r < block.size(); ++r)
      for (size_t c = 0; c < block[r].size(); ++c)
        targets.push_back({left + static_cast<int>(c), top + static_cast<int>(r), block[r][c]});
  }
  // Cell by cell, as if typed, so a Type pasted after its Dev/Sen is checked against the list
  // that Dev/Sen offers; the first refusal puts every cell back.
  Grid_Undo local;
  Grid_Undo &undo = model_->Undo() ? *model_->Undo() : local;
  undo.Begin(grid_);
  for (const Target &target : targets) {
    const auto [message, refusal] = Paste_Refusal(target.col, target.row, target.value);
    if (!refusal.empty()) {
      undo.Cancel();
      undo.End();
      Refresh();
      if (boxes_)
        boxes_->Error(message, refusal);
      return;
    }
    const QModelIndex index = model_->index(target.row - 1, target.col - 1);
    if (grid_.Cell(target.col, target.row).Has_Check_Box)
      model_->setData(index, target.value == "Y" ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    else
      model_->setData(index, QString::fromStdString(target.value), Qt::EditRole);
  }
  undo.End();
}

void GridView::keyPressEvent(QKeyEvent *event) {
  if (state() != EditingState) {
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
      Empty_Selected();
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Copy)) {
      Copy_Selected();
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      Paste_Clipboard();
      event->accept();
      return;
    }
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && Enter_Jump()) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool GridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
  // A click on the selected cell opens its editor only after the double-click interval, and the
  // view drops keys typed meanwhile (the "Tog" of "Toggle" was lost). A key ends that wait and
  // opens the editor itself.
  if (trigger == AnyKeyPressed)
    QTableView::edit(index, CurrentChanged, nullptr);
  if (!QTableView::edit(index, trigger, event))
    return false;
  // A key that opens the editor replaces the text (the editor opens with it selected); F2 or a
  // double click edits it in place, the cursor at its end.
  if (trigger != AnyKeyPressed && trigger != AllEditTriggers) {
    if (QWidget *editor = indexWidget(index)) {
      auto *line = qobject_cast<QLineEdit *>(editor);
      if (!line)
        line = editor->findChild<QLineEdit *>();
      if (line)
        line->end(false);
    }
  }
  return true;
}

void GridView::Header_Double_Clicked(int section) {
  if (table_switches_ && Grid_DblClick_AutoSize(0, workspace_))
    resizeColumnToContents(section);
}

void GridView::Header_Menu(const QPoint &at) {
  const int section = horizontalHeader()->logicalIndexAt(at);
  if (section < 0)
    return;
  if (QMenu *menu = header_menus_[static_cast<size_t>(section + 1)])
    menu->popup(horizontalHeader()->viewport()->mapToGlobal(at));
}

bool GridView::eventFilter(QObject *watched, QEvent *event) {
  auto *corner = qobject_cast<QAbstractButton *>(watched);
  if (corner && event->type() == QEvent::Paint) {
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = QString::fromStdString(grid_.Text(0, 0));
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}
