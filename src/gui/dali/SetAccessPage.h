#pragma once
#include <QStringList>

#include "dali/GridPage.h"
#include "dali/RuleTable.h"

class GridView;
class MessageBoxes;
struct Workspace;

// The Set Access page: up to 256 DALI-2 input rules, one per row, each naming a DALI object,
// its command and timing, the first function of its chain and its place in the data array.
class SetAccessPage : public GridPage {
  Q_OBJECT
public:
  SetAccessPage(Workspace &workspace, QWidget *parent);

  Rule_Table &Rules() { return table_; }
  const Rule_Table &Rules() const { return table_; }

  void Set_Lang();
  // The entries of the Function drop-down (SelFunct).
  void Set_Function_Entries(QStringList entries) { SelFunct = std::move(entries); }

  // The row buttons, on the current row.
  void Btn_DelRowClick(MessageBoxes &boxes);
  void Btn_InsRowClick();
  void Btn_CopyRowClick();
  void Btn_PasteRowClick(bool copied, MessageBoxes &boxes);

  // The rule table, built on first use.
  GridView *ASG() { return &View(); }
  QStringList SelFunct;

private:
  GridView *Create_View() override;
  QStringList Type_Items(int row) const;

  Workspace &workspace_;
  Rule_Table table_;
};
