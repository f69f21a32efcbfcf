#pragma once
#include <string>

#include "common/Grid.h"
#include "dali/DeviceRecords.h"

struct Workspace;

// The Select Device table: one header row and one row per short address; column 0 names the
// device ("DALI ID Device 5" on the row of address 5), Enable and Min-Max Value are check
// boxes, Recall Level one of the three recall texts.
class Device_Table {
public:
  enum Column { Col_Device = 0, Col_Enable = 1, Col_Min_Max_Value = 2, Col_Recall_Level = 3 };
  static constexpr int Col_Count = 4;
  static constexpr int Row_Count = DALI_Device_Count + 1;
  static constexpr int Header_Messages[Col_Count] = {758, 759, 762, 763};
  // The name of short address n is message First_Device_Message + n.
  static constexpr int First_Device_Message = 610;

  Device_Table();

  Grid &Cells() { return grid_; }
  const Grid &Cells() const { return grid_; }

  // Headers 758, 759, 762, 763 and the device names 610 + n.
  void Set_Lang(const Workspace &workspace);

  void Show(const Device_Records &devices);
  Device_Records Records() const;

  void Set_All_Enable(bool ticked);
  void Set_All_Min_Max_Value(bool ticked);
  void Set_All_Recall_Level(const std::string &text);

private:
  void Set_All_Ticks(int col, bool ticked);
  Grid grid_;
};
