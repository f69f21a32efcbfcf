/*
 * Holds the Select Device grid: a header row at row 0, then one row per short address, with device
 * n on row n + 1. Show turns records into ticks and texts, and Records reads them back. Enable and
 * Min-Max Value are ticked only for "Y" and come back as "Y" or "N". Recall Level passes through
 * unchanged in both directions. The constructor shows default records, so a new table already
 * matches empty records.
 */
#include "dali/DeviceTable.h"

#include "shell/Workspace.h"

namespace {
// Only the exact text "Y" ticks a box, so "y" or "Yes" shows unticked and comes back from Records
// as "N".
bool Is_Yes(const std::string &text) {
  return text == "Y";
}
} // namespace

Device_Table::Device_Table() : grid_(Row_Count, Col_Count) {
  grid_.Set_Check_Box_Column(Col_Enable);
  grid_.Set_Check_Box_Column(Col_Min_Max_Value);
  // Starting at row 1 leaves the header row untouched; the same range is used by the Set_All
  // methods.
  for (int row = 1; row < Row_Count; ++row)
    grid_.Cell(Col_Device, row).Read_Only = true;
  Show(Device_Records{});
}

void Device_Table::Set_Lang(const Workspace &workspace) {
  for (int col = 0; col < Col_Count; ++col)
    grid_.Set_Text(col, 0, workspace.Message(Header_Messages[col]));
  for (int n = 0; n < DALI_Device_Count; ++n)
    grid_.Set_Text(Col_Device, n + 1, workspace.Message(First_Device_Message + n));
}

void Device_Table::Show(const Device_Records &devices) {
  for (int n = 0; n < DALI_Device_Count; ++n) {
    const Device_Record &device = devices[static_cast<size_t>(n)];
    const int row = n + 1;
    grid_.Cell(Col_Enable, row).Ticked = Is_Yes(device.Enable);
    grid_.Cell(Col_Min_Max_Value, row).Ticked = Is_Yes(device.Min_Max_Value);
    // The stored text is shown as it stands; it is not passed through Check_ReCall_Level here.
    grid_.Set_Text(Col_Recall_Level, row, device.Recall_Level);
  }
}

Device_Records Device_Table::Records() const {
  Device_Records devices;
  for (int n = 0; n < DALI_Device_Count; ++n) {
    Device_Record &device = devices[static_cast<size_t>(n)];
    const int row = n + 1;
    device.Enable = grid_.Cell(Col_Enable, row).Ticked ? "Y" : "N";
    device.Min_Max_Value = grid_.Cell(Col_Min_Max_Value, row).Ticked ? "Y" : "N";
    device.Recall_Level = grid_.Text(Col_Recall_Level, row);
  }
  return devices;
}

void Device_Table::Set_All_Ticks(int col, bool ticked) {
  for (int row = 1; row < Row_Count; ++row)
    grid_.Cell(col, row).Ticked = ticked;
}

void Device_Table::Set_All_Enable(bool ticked) {
  Set_All_Ticks(Col_Enable, ticked);
}

void Device_Table::Set_All_Min_Max_Value(bool ticked) {
  Set_All_Ticks(Col_Min_Max_Value, ticked);
}

void Device_Table::Set_All_Recall_Level(const std::string &text) {
  for (int row = 1; row < Row_Count; ++row)
    grid_.Set_Text(Col_Recall_Level, row, text);
}
