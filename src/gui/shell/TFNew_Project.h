#pragma once
#include "widgets/BuiltOnShowDialog.h"

class BottomBar;
class FlatButton;
class MessageBoxes;
class QLabel;
class QLineEdit;
class TitlePanel;
struct Workspace;

// New Configuration: asks for a name and creates the project folder under PROJECTS. The controls
// are built on the first showing.
class TFNew_Project : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFNew_Project(Workspace &workspace, MessageBoxes &boxes, QWidget *parent);
  void Set_Lang();

  TitlePanel *P_Title = nullptr;
  QLabel *Label1 = nullptr;
  QLineEdit *E_New_Proj = nullptr;
  BottomBar *P_Bottom = nullptr;
  FlatButton *Btn_OK = nullptr;
  FlatButton *Btn_Cancel = nullptr;

public slots:
  void Btn_OKClick();

protected:
  void Create_Controls() override;
  void showEvent(QShowEvent *event) override;

private:
  Workspace &workspace_;
  MessageBoxes &boxes_;
};
