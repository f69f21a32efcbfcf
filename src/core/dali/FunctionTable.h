#pragma once
#include <string>
#include <vector>

#include "common/Grid.h"

struct Workspace;

// The Functions table: one header row and 250 function rows, a function identified by its row.
class Function_Table {
public:
  enum Column {
    Col_N,
    Col_Function,
    Col_Condition,
    Col_Value,
    Col_Channel,
    Col_Val,
    Col_Next_Function,
    Col_Mnemonic,
  };
  static constexpr int Col_Count = 8;
  static constexpr int Row_Count = 251;
  static constexpr int Header_Messages[Col_Count] = {2539, 2540, 2541, 2542,
                                                     2560, 2561, 2543, 2544};
  static constexpr int Hint_Messages[Col_Count - 1] = {2545, 2546, 2547, 2562, 2563, 2548, 2549};

  Function_Table();

  Grid &Cells() { return grid_; }
  const Grid &Cells() const { return grid_; }

  void Set_Lang(const Workspace &workspace);
  // Every function row emptied.
  void Reset();
  // The function list: rows 1.. up to the row before the first whose Function, trimmed, is
  // empty. Its length is N, the highest function number a rule or a link may name.
  int Function_List_Length() const;
  // Writes the condition the picked or typed event requires into the row; a text naming an
  // event in another letter case (or with blanks around it) becomes the event's own text. Other
  // texts change nothing.
  void SetConditionOnEvent(const std::string &Event, int Row);

private:
  Grid grid_;
};

// The entries of the rules' Function drop-down: "0 - None", then "<r> - <Mnemonic of row r>"
// for every row r = 1..250, empty rows included.
std::vector<std::string> Compile_Function(const Function_Table &functions);
