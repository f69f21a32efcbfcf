#pragma once

#include "history/UpdateHistory.h"
#include "widgets/BuiltOnShowDialog.h"

class BottomBar;
class FlatButton;
class MessageBoxes;
class QLabel;
class QListWidget;
class QTreeWidget;
class TitlePanel;
struct Workspace;

// The update records of the open project, newest first. For the selected record: its changes
// against the project now, and Restore, which asks, keeps the present state as a record and
// puts the record's project files back.
class TFHistory : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFHistory(Workspace &workspace, MessageBoxes &boxes, QWidget *parent);

  void Set_Lang();
  // Lists the records again and selects the last that sent the configuration (else the newest).
  void FormShow();
  void Btn_RestoreClick();

  // The records as listed, in the rows' order.
  Update_History History;

  TitlePanel *P_Title = nullptr;
  QTreeWidget *LV_Records = nullptr;
  QLabel *L_Skipped = nullptr, *L_Changes = nullptr, *L_Result = nullptr;
  QListWidget *LB_Changes = nullptr;
  BottomBar *P_Bottom = nullptr;
  FlatButton *Btn_Restore = nullptr, *Btn_Close = nullptr;

protected:
  void Create_Controls() override;
  void showEvent(QShowEvent *event) override;

private:
  void Show_Changes();
  const History_Entry *Selected() const;

  Workspace &workspace_;
  MessageBoxes &boxes_;
};
