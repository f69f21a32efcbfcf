#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QStyledItemDelegate>

class GridModel;
class QComboBox;

// The editors of a table's columns: a centred check box toggled by a click, a drop-down of only
// its items, a drop-down that also accepts typing, and a line of text. A pick in a drop-down
// is committed at once; keys typed on a closed drop-down of only its items choose the first item
// that begins with them, and Enter (or leaving the cell) commits it. Enter in any editor commits
// it, closes it and is reported once, so the view moves on by exactly one cell whatever the editor;
// in an open list, Tab and Enter take the highlighted item and move on the same way.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  GridDelegate(GridModel &model, QObject *parent);

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;

signals:
  // Enter was pressed in `editor`, which has been committed and closed.
  void Enter_Committed();
  // The user picked an item of a drop-down (also the item the cell already held).
  void Item_Picked(const QModelIndex &index);

protected:
  bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Commits and closes `editor` for a press of Enter, unless its drop-down list is open.
  bool Enter_In_Editor(QWidget *editor);
  // Tab, Backtab or Enter in the open list of `list`: takes the highlighted item, commits, closes
  // and moves on as that key does in a closed editor.
  bool Leave_Open_List(QComboBox *list, int key);
  // Chooses the first item that begins with the keys typed so far, without committing.
  void Type_Ahead(QComboBox *list, const QString &text);
  // Keys were typed into `list` a moment ago: a blank then belongs to the name (before that,
  // Space opens the list).
  bool Typing_In(const QComboBox *list) const;

  GridModel &model_;
  // The keys typed into `typed_in_`, reset after a pause as long as the system's type-ahead.
  QPointer<QComboBox> typed_in_;
  QString typed_;
  QElapsedTimer typed_since_;
};
