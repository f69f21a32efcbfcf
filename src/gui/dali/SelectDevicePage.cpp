/*
 * Builds the Select Device page's table and its two header menus, and turns buttons and menu items
 * into whole-column changes of the device table. Create_View supplies the view: a 200-wide fixed
 * column and three data columns, two check boxes and one Recall Level list. Every bulk change runs
 * as a single call inside Undoable on the table's cells, and then Refresh repaints.
 */
#include "dali/SelectDevicePage.h"

#include <QMenu>

#include "dali/GridView.h"
#include "shell/Workspace.h"

namespace {

// The row argument is ignored, so every row offers the same Recall Level items.
QStringList Recall_Items(int) {
  return Choice_Items(Recall_Level_Items);
}

std::vector<Grid_Column> Device_Columns() {
  using Editor = Grid_Column::Editor;
  // The entries describe grid columns 1, 2 and 3 in order; column 0 is the fixed column of
  // Device_Column_Width. A default QColor leaves these columns uncoloured.
  return {{90, Editor::Check_Box, QColor(), nullptr},
          {90, Editor::Check_Box, QColor(), nullptr},
          {190, Editor::List, QColor(), Recall_Items}};
}

constexpr int Device_Column_Width = 200;

} // namespace

SelectDevicePage::SelectDevicePage(const Workspace &workspace, QWidget *parent)
    : GridPage(parent), workspace_(workspace) {
  // Fixed English captions, as the menus always had.
  PM_MinMax_Value = new QMenu(this);
  connect(PM_MinMax_Value->addAction(QStringLiteral("Select All")), &QAction::triggered, this,
          [this] { MinMaxValueClick(true); });
  connect(PM_MinMax_Value->addAction(QStringLiteral("Clear All")), &QAction::triggered, this,
          [this] { MinMaxValueClick(false); });
  PM_Recall_Level = new QMenu(this);
  // Each action captures its own text pointer and hands that string to RecallLevelClick, so the
  // strings must outlive the menu.
  for (const char *text : Recall_Level_Items)
    connect(PM_Recall_Level->addAction(QStringLiteral("Select All ") + QString::fromLatin1(text)),
            &QAction::triggered, this, [this, text] { RecallLevelClick(text); });
}

GridView *SelectDevicePage::Create_View() {
  auto *view =
      new GridView(table_.Cells(), Device_Columns(), Device_Column_Width, workspace_, this);
  // The program's table switches are for the rule and function tables only.
  view->Set_Table_Switches(false);
  // A right click on either header opens the menu built in the constructor.
  view->Set_Header_Menu(Device_Table::Col_Min_Max_Value, PM_MinMax_Value);
  view->Set_Header_Menu(Device_Table::Col_Recall_Level, PM_Recall_Level);
  return view;
}

void SelectDevicePage::Set_Lang() {
  table_.Set_Lang(workspace_);
  Refresh();
}

void SelectDevicePage::Show_Devices(const Device_Records &devices) {
  table_.Show(devices);
  Refresh();
}

void SelectDevicePage::Btn_SelectAllClick() {
  // The whole-column change is one Undoable step on the table's cells; Refresh then repaints the
  // view.
  Undoable(table_.Cells(), [&] { table_.Set_All_Enable(true); });
  Refresh();
}

void SelectDevicePage::Btn_ClearAllClick() {
  Undoable(table_.Cells(), [&] { table_.Set_All_Enable(false); });
  Refresh();
}

void SelectDevicePage::MinMaxValueClick(bool ticked) {
  Undoable(table_.Cells(), [&] { table_.Set_All_Min_Max_Value(ticked); });
  Refresh();
}

void SelectDevicePage::RecallLevelClick(const char *text) {
  Undoable(table_.Cells(), [&] { table_.Set_All_Recall_Level(text); });
  Refresh();
}
