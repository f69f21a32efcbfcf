#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "update/VersionCheck.h"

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
// it is remembered only when the window ends with OK.
class TFSoftOptions : public QDialog {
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

  TitlePanel *P_Title;
  QTabWidget *PC_Options;
  QWidget *TS_Language, *TS_Con_Options, *TS_Soft_Settings;
  QLabel *L_Sel_Lang, *L_Page_Lang;
  ClickableLabel *I_L[Slot_Count];
  ClickableLabel *L_L[Slot_Count];
  FlatButton *Btn_Prev, *Btn_Next;
  QCheckBox *CB_En_Con, *CB_Update;
  FlatButton *Btn_Check_Update;
  QLabel *LL_Check_Update;
  QCheckBox *CB_Soft_Set_Jump_Table, *CB_DoubleClick_Auto_Size;
  BottomBar *P_Bottom;
  FlatButton *Btn_OK, *Btn_Cancel;

  std::vector<std::string> SL_Languages;
  int Show_Page = 1;
  std::string Language_In_Use;

protected:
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
