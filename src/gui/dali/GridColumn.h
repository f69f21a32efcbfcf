#pragma once
#include <QColor>
#include <QStringList>
#include <functional>
#include <string>

// How one data column of a table is shown and edited.
struct Grid_Column {
  enum class Editor {
    None,        // read-only text
    Check_Box,   // a centred check box, toggled by a click
    List,        // a drop-down that accepts only its items
    List_Typing, // a drop-down that also accepts typed text
    Text,        // a line of text
  };
  int Width = 80;
  Editor Kind = Editor::Text;
  // An invalid colour keeps the view's own background.
  QColor Background;
  // The items of a drop-down for the given row (1-based), asked when editing starts.
  std::function<QStringList(int row)> Items;
};

// The items of a choice list, for a drop-down.
template <typename List> QStringList Choice_Items(const List &list) {
  QStringList items;
  for (const auto &text : list)
    items << QString::fromStdString(std::string(text));
  return items;
}

// The items of a list whose cell may also be empty (an empty Function ends the list of
// functions): the empty choice first.
inline QStringList Or_Empty(const QStringList &items) {
  return QStringList{QString()} + items;
}
