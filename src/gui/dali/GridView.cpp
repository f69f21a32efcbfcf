#include "dali/GridView.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionHeader>

#include "common/GridRows.h"
#include "dali/GridDelegate.h"
#include "dali/GridModel.h"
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

  // The corner above the row headers is the header of column 0: it shows its text.
  if (auto *corner = findChild<QAbstractButton *>())
    corner->installEventFilter(this);
  Set_Current(1, 1);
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
  if (target.isValid())
    setCurrentIndex(target);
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

void GridView::keyPressEvent(QKeyEvent *event) {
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
