#pragma once
#include <string>
#include <vector>

#include "widgets/BuiltOnShowDialog.h"

class BottomBar;
class FlatButton;
class QLabel;
class QListWidget;
class TitlePanel;
struct Workspace;

// Open Configuration: lists the project folders and lets the user choose one. The controls are
// built on the first showing.
class TFOpenConf : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFOpenConf(Workspace &workspace, QWidget *parent);
  void Set_Lang();
  void Load_Existing_Configuration();
  int Search_Open_Conf(const std::string &snc) const;

  // The project names found, in the order shown.
  std::vector<std::string> SL;
  // The selected name; empty when nothing is selected.
  std::string Name_Conf;

  TitlePanel *P_Title = nullptr;
  QLabel *Label1 = nullptr;
  QListWidget *ListBox1 = nullptr;
  BottomBar *P_Bottom = nullptr;
  FlatButton *Btn_OK = nullptr;
  FlatButton *Btn_Cancel = nullptr;

public slots:
  void Btn_OKClick();

protected:
  void Create_Controls() override;
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void Select_Active_Project();
  // The list stretches with the window on all four sides; the buttons stay at the right.
  void Lay_Out();

  Workspace &workspace_;
};
