#pragma once
#include "common/Grid.h"

struct Workspace;

// The Set Access table: one header row and 256 rule rows, a rule identified by its row.
class Rule_Table {
public:
  enum Column {
    Col_N,
    Col_Enable,
    Col_Dev_Sen,
    Col_Type,
    Col_Channel_Number,
    Col_Instance,
    Col_Command,
    Col_Time_Send,
    Col_Time_Out,
    Col_Function,
    Col_Position,
    Col_Num_Bytes,
    Col_Mnemonic,
  };
  static constexpr int Col_Count = 13;
  static constexpr int Row_Count = 257;
  // Header texts of columns 0..12 and the hints of columns 1..12.
  static constexpr int Header_Messages[Col_Count] = {2500, 2501, 2502, 2503, 2504, 2505, 2510,
                                                     2507, 2508, 2513, 2509, 2558, 2514};
  static constexpr int Hint_Messages[Col_Count - 1] = {2515, 2516, 2517, 2518, 2519, 2524,
                                                       2521, 2522, 2527, 2523, 2559, 2528};

  // Init_Table: row numbers and the Enable check boxes.
  Rule_Table();

  Grid &Cells() { return grid_; }
  const Grid &Cells() const { return grid_; }

  void Set_Lang(const Workspace &workspace);
  // Every rule row: Enable ticked, every other cell empty. Read-only marks stay.
  void Reset();
  // The rule list: rows 1.. up to the row before the first whose Dev/Sen, trimmed, is empty.
  int Rule_List_Length() const;

private:
  Grid grid_;
};
