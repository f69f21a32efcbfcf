#pragma once
#include "dali/DeviceTable.h"
#include "dali/GridPage.h"

class GridView;
class QMenu;
struct Workspace;

// The Select Device page: which of the 64 DALI short addresses carry control gear, with the
// Min-Max Value and Recall Level of each, and the two header menus that set a whole column.
class SelectDevicePage : public GridPage {
  Q_OBJECT
public:
  SelectDevicePage(const Workspace &workspace, QWidget *parent);

  void Set_Lang();
  void Show_Devices(const Device_Records &devices);
  Device_Records Devices() const { return table_.Records(); }
  Grid &Device_Cells() { return table_.Cells(); }

  void Btn_SelectAllClick();
  void Btn_ClearAllClick();
  // The header menu items: Select All / Clear All of Min-Max Value, and a recall text for all.
  void MinMaxValueClick(bool ticked);
  void RecallLevelClick(const char *text);

  // The device table, built on first use.
  GridView *ACG_DALI_Device() { return &View(); }
  QMenu *PM_MinMax_Value;
  QMenu *PM_Recall_Level;

private:
  GridView *Create_View() override;

  const Workspace &workspace_;
  Device_Table table_;
};
