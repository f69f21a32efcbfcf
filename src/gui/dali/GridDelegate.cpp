#include "dali/GridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "dali/GridModel.h"

namespace {

// The cell a drop-down edits, kept on the drop-down.
constexpr const char *Cell_Property = "cf_cell";

bool Is_Check_Box(const QModelIndex &index) {
  return index.data(Qt::CheckStateRole).isValid();
}

QRect Check_Box_Rect(const QStyleOptionViewItem &option, const QWidget *widget) {
  const QStyle *style = widget ? widget->style() : QApplication::style();
  QStyleOptionButton box;
  const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, widget);
  return QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
}

} // namespace

GridDelegate::GridDelegate(GridModel &model, QObject *parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  const Grid_Column &column = model_.Column(index.column() + 1);
  using Editor = Grid_Column::Editor;
  if (column.Kind != Editor::List && column.Kind != Editor::List_Typing)
    return QStyledItemDelegate::createEditor(parent, option, index);
  auto *list = new QComboBox(parent);
  list->setEditable(column.Kind == Editor::List_Typing);
  if (column.Items)
    list->addItems(column.Items(index.row() + 1));
  // A scrolling list of 16 items below the cell, even where the style would cover the screen
  // with a long list (251 functions).
  list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  list->setMaxVisibleItems(16);
  // The list is as wide as its longest item (a function entry with a long mnemonic).
  list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) +
                                list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
  // A drop-down does not change its value under a passing mouse wheel.
  list->setFocusPolicy(Qt::StrongFocus);
  auto *self = const_cast<GridDelegate *>(this);
  list->installEventFilter(self);
  // An open list sees the keys before the drop-down does: Tab and Enter must be caught there.
  list->view()->installEventFilter(self);
  if (list->isEditable()) {
    // Typed text stays what was typed: no item is added and no item's case is taken over.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    // The line inside sees a key before the list does; Enter must be caught there.
    list->lineEdit()->installEventFilter(self);
  }
  const QPersistentModelIndex cell(index);
  list->setProperty(Cell_Property, QVariant::fromValue(cell));
  connect(list, &QComboBox::activated, self, [self, list, cell] {
    emit self->commitData(list);
    emit self->closeEditor(list, QAbstractItemDelegate::NoHint);
    if (cell.isValid())
      emit self->Item_Picked(cell);
  });
  return list;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  auto *list = qobject_cast<QComboBox *>(editor);
  if (!list) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  const QString text = index.data(Qt::EditRole).toString();
  const int at = list->findText(text, Qt::MatchExactly);
  if (list->isEditable())
    list->setEditText(text);
  // A list-only drop-down over a text that is not one of its items shows nothing chosen.
  list->setCurrentIndex(at);
  if (list->isEditable()) {
    list->setEditText(text);
    // As in a text cell, a key that opens the editor replaces the text; the view puts the
    // cursor at the end instead when F2 or a double click opened it.
    list->lineEdit()->selectAll();
  }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const {
  auto *list = qobject_cast<QComboBox *>(editor);
  if (!list) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  if (list->isEditable())
    model->setData(index, list->currentText(), Qt::EditRole);
  else if (list->currentIndex() >= 0)
    model->setData(index, list->currentText(), Qt::EditRole);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const {
  if (!Is_Check_Box(index)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // The cell without its own check box, then the box in the middle.
  cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
  const QWidget *widget = option.widget;
  const QStyle *style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  QStyleOptionButton box;
  box.rect = Check_Box_Rect(option, widget);
  box.state = QStyle::State_Enabled;
  if (!(index.flags() & Qt::ItemIsUserCheckable))
    box.state &= ~QStyle::State_Enabled;
  box.state |=
      index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index) {
  if (!Is_Check_Box(index))
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  if (!(index.flags() & Qt::ItemIsUserCheckable))
    return false;
  bool toggle = false;
  switch (event->type()) {
  case QEvent::MouseButtonRelease:
    // A click anywhere in the cell toggles the box.
    toggle = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
             option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    break;
  case QEvent::MouseButtonDblClick:
    return true; // the second click of a double click is a click, not an edit
  case QEvent::KeyPress:
    toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    break;
  default:
    return false;
  }
  if (!toggle)
    return false;
  const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool GridDelegate::Enter_In_Editor(QWidget *editor) {
  auto *list = qobject_cast<QComboBox *>(editor);
  if (list && list->view()->isVisible())
    return false; // Enter picks in the open list; the pick commits
  // An item chosen by keys in a list of only its items is a pick, as a click on it is.
  const QPersistentModelIndex picked =
      list && !list->isEditable() && list->currentIndex() >= 0
          ? list->property(Cell_Property).value<QPersistentModelIndex>()
          : QPersistentModelIndex();
  emit commitData(editor);
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (picked.isValid())
    emit Item_Picked(picked);
  emit Enter_Committed();
  return true;
}

bool GridDelegate::Leave_Open_List(QComboBox *list, int key) {
  const QModelIndex highlighted = list->view()->currentIndex();
  if (highlighted.isValid())
    list->setCurrentIndex(highlighted.row());
  list->hidePopup();
  const QPersistentModelIndex cell = list->property(Cell_Property).value<QPersistentModelIndex>();
  emit commitData(list);
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  emit closeEditor(list, enter                    ? QAbstractItemDelegate::NoHint
                         : key == Qt::Key_Backtab ? QAbstractItemDelegate::EditPreviousItem
                                                  : QAbstractItemDelegate::EditNextItem);
  if (highlighted.isValid() && cell.isValid())
    emit Item_Picked(cell);
  if (enter)
    emit Enter_Committed();
  return true;
}

bool GridDelegate::Typing_In(const QComboBox *list) const {
  return typed_in_ == list && !typed_.isEmpty() &&
         !typed_since_.hasExpired(QApplication::keyboardInputInterval());
}

void GridDelegate::Type_Ahead(QComboBox *list, const QString &text) {
  if (!Typing_In(list))
    typed_.clear();
  typed_in_ = list;
  typed_since_.restart();
  int at = list->findText(typed_ + text, Qt::MatchStartsWith);
  if (at >= 0) {
    typed_ += text;
  } else {
    // A key that continues no item starts the search again from it.
    at = list->findText(text, Qt::MatchStartsWith);
    if (at >= 0)
      typed_ = text;
  }
  if (at >= 0)
    list->setCurrentIndex(at);
}

bool GridDelegate::eventFilter(QObject *watched, QEvent *event) {
  // The open list of a drop-down: Tab and Enter take the highlighted item and move on, as they
  // do on a closed one; the list itself would keep Tab and search for the keys typed after it.
  if (auto *open_list = qobject_cast<QAbstractItemView *>(watched);
      open_list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    QComboBox *list = nullptr;
    for (QWidget *up = open_list->parentWidget(); up && !list; up = up->parentWidget())
      list = qobject_cast<QComboBox *>(up);
    if (list && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                 key == Qt::Key_Enter))
      return Leave_Open_List(list, key);
    return false;
  }
  auto *widget = qobject_cast<QWidget *>(watched);
  // The line inside an editable drop-down: only Enter is taken there, for its list.
  const bool inner_line = qobject_cast<QLineEdit *>(watched) && widget->parentWidget() &&
                          qobject_cast<QComboBox *>(widget->parentWidget());
  if (widget && event->type() == QEvent::KeyPress) {
    const auto *press = static_cast<QKeyEvent *>(event);
    const int key = press->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        Enter_In_Editor(inner_line ? widget->parentWidget() : widget))
      return true;
    // The list's own search would commit at the first key, so "Dim Down" became "Division".
    auto *list = qobject_cast<QComboBox *>(widget);
    if (list && !list->isEditable() && !list->view()->isVisible() && !press->text().isEmpty() &&
        press->text().at(0).isPrint() &&
        !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        !(key == Qt::Key_Space && !Typing_In(list))) {
      Type_Ahead(list, press->text());
      return true;
    }
  }
  if (inner_line)
    return false;
  if (event->type() == QEvent::Wheel) {
    if (widget && !widget->hasFocus())
      return true;
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}
