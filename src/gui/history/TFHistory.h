#pragma once
#include <QDialog>

#include "history/UpdateHistory.h"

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
class TFHistory : public QDialog {
  Q_OBJECT
public:
  TFHistory(Workspace &workspace, MessageBoxes &boxes, QWidget *parent);

  void Set_Lang();
  // Lists the records again and selects the last that sent the configuration (else the newest).
  void FormShow();
  void Btn_RestoreClick();

  // The records as listed, in the rows' order.
  Update_History History;

  TitlePanel *P_Title;
  QTreeWidget *LV_Records;
  QLabel *L_Skipped, *L_Changes, *L_Result;
  QListWidget *LB_Changes;
  BottomBar *P_Bottom;
  FlatButton *Btn_Restore, *Btn_Close;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void Show_Changes();
  const History_Entry *Selected() const;

  Workspace &workspace_;
  MessageBoxes &boxes_;
};
