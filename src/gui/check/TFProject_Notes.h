#pragma once
#include <vector>

#include "check/ProjectCheck.h"
#include "widgets/BuiltOnShowDialog.h"

class BottomBar;
class FlatButton;
class QListWidget;
class TitlePanel;
struct Workspace;

// A read-only report of the advice on the open project: one line per finding, its places and
// its sentence. Nothing here changes the project. The controls are built when first needed.
class TFProject_Notes : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFProject_Notes(const Workspace &workspace, QWidget *parent);

  // Fills the report; its texts follow the current language.
  void Show_Findings(const std::vector<Project_Finding> &findings);

  TitlePanel *P_Title = nullptr;
  QListWidget *LB_Notes = nullptr;
  BottomBar *P_Bottom = nullptr;
  FlatButton *Btn_Close = nullptr;

protected:
  void Create_Controls() override;

private:
  const Workspace &workspace_;
};

// "1 note on this project", "3 notes on this project", in the current language.
QString Notes_Link_Text(const Workspace &workspace, size_t count);
