#pragma once
#include <QStyledItemDelegate>

class GridModel;

// The editors of a table's columns: a centred check box toggled by a click, a drop-down of only
// its items, a drop-down that also accepts typing, and a line of text. A pick in a drop-down
// is committed at once.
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

protected:
  bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  GridModel &model_;
};
