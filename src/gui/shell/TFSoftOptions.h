#pragma once
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "update/VersionCheck.h"
#include "widgets/BuiltOnShowDialog.h"

class BottomBar;
class ClickableLabel;
class FlatButton;
class MessageBoxes;
class QCheckBox;
class QLabel;
class QTabWidget;
class TitlePanel;
struct Workspace;

// Software Options: the interface language (six language files to a page), internet access and
// the update check, and the two table behaviours. A language picked here is loaded at once;
// it is remembered only when the window ends with OK. The controls are built on the first
// showing.
class TFSoftOptions : public BuiltOnShowDialog {
  Q_OBJECT
public:
  static constexpr int Slot_Count = 6;

  TFSoftOptions(Workspace &workspace, MessageBoxes &boxes, QWidget *parent);

  void Set_Lang();
  // Makes every window re-apply its texts after a language was loaded (the main window's).
  std::function<void()> Change_Language;
  // Opens a web address in the desktop's browser; tests replace it.
  std::function<void(const QString &)> Open_Url;
  // Where the manual check asks; tests point it at their own server.
  Version_Server Server = Maker_Version_Server();

  // Handlers, public so the window can be driven without a mouse.
  void FormShow();
  void Create_Lang_List();
  void Update_Lang_Page(int page);
  void Btn_NextClick(bool next);
  void LangClick(int slot);
  void Update_CheckBox();
  void Btn_Check_UpdateClick();
  void Btn_OKClick();

  TitlePanel *P_Title = nullptr;
  QTabWidget *PC_Options = nullptr;
  QWidget *TS_Language = nullptr, *TS_Con_Options = nullptr, *TS_Soft_Settings = nullptr;
  QLabel *L_Sel_Lang = nullptr, *L_Page_Lang = nullptr;
  ClickableLabel *I_L[Slot_Count] = {};
  ClickableLabel *L_L[Slot_Count] = {};
  FlatButton *Btn_Prev = nullptr, *Btn_Next = nullptr;
  QCheckBox *CB_En_Con = nullptr, *CB_Update = nullptr;
  FlatButton *Btn_Check_Update = nullptr;
  QLabel *LL_Check_Update = nullptr;
  QCheckBox *CB_Soft_Set_Jump_Table = nullptr, *CB_DoubleClick_Auto_Size = nullptr;
  BottomBar *P_Bottom = nullptr;
  FlatButton *Btn_OK = nullptr, *Btn_Cancel = nullptr;

  std::vector<std::string> SL_Languages;
  int Show_Page = 1;
  std::string Language_In_Use;

protected:
  void Create_Controls() override;
  void showEvent(QShowEvent *event) override;

private:
  void Create_Language_Page();
  void Create_Connection_Page();
  void Create_Settings_Page();
  void Show_Selected_Language();
  void Show_Page_Label();

  Workspace &workspace_;
  MessageBoxes &boxes_;
};
