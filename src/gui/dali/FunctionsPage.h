#pragma once
#include "dali/FunctionTable.h"
#include "dali/GridPage.h"

class GridView;
class MessageBoxes;
struct Workspace;

// The Functions page: up to 250 functions, each an operation on DALI data guarded by a
// condition, aimed at a channel, group or broadcast, and linked to the next by its number.
class FunctionsPage : public GridPage {
  Q_OBJECT
public:
  FunctionsPage(Workspace &workspace, QWidget *parent);

  Function_Table &Functions() { return table_; }
  const Function_Table &Functions() const { return table_; }

  void Set_Lang();

  // The row buttons, on the current row. References to function rows are not renumbered.
  void Btn_DelRowClick(MessageBoxes &boxes);
  void Btn_InsRowClick();
  void Btn_CopyRowClick();
  void Btn_PasteRowClick(bool copied, MessageBoxes &boxes);

  // The function table, built on first use.
  GridView *ACG() { return &View(); }

private:
  GridView *Create_View() override;
  Workspace &workspace_;
  Function_Table table_;
};
