#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "widgets/BuiltOnShowDialog.h"

class Echo_Client;
class FlatButton;
class MessageBoxes;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TitlePanel;
struct Update_Choice;
struct Workspace;

// The update window in its Ethernet mode: the device's address, what to update and whether to
// read it back. The update button checks that the device answers echo requests, remembers the
// choices, writes the job file and runs the maker's updater. Created once, shown with exec();
// the controls are built on the first showing.
class TFBoot : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFBoot(Workspace &workspace, MessageBoxes &boxes, QWidget *parent);
  ~TFBoot() override;

  // Puts the texts of the current language on the window; the option list starts again at
  // its first item.
  void Set_Lang();

  // Handlers, public so the window can be driven without a mouse.
  void FormShow();
  void Btn_UpdateClick();
  // The reachability check of the address in the four fields; true when the device answered.
  // `error`, when given, gets the reason an echo could not be sent.
  bool Send_Ping(std::string *error = nullptr);

  // Mode of the window; the main window sets 1 (Ethernet) before every showing.
  int Form_Type = 1;
  // Outcome of the last echo: 0 none yet, 1 answered, 2 not answered.
  int ping_res = 0;

  // The echo client and clock of the check, and how long the updater is waited for. Tests
  // replace them.
  std::unique_ptr<Echo_Client> Ping;
  std::function<std::chrono::milliseconds()> Tick;
  std::chrono::milliseconds Updater_Limit;
  // An updater left running at the limit, for as long as it runs: no second one starts beside
  // it, over its job file.
  std::shared_ptr<const std::atomic<bool>> Updater_Runs_On;

  TitlePanel *P_Title = nullptr;
  QWidget *P_IP_Address = nullptr, *P_Options = nullptr, *P_Buttons = nullptr;
  QLabel *L_SW_Code = nullptr, *L_SW_Desc = nullptr, *L_IP_Address = nullptr,
         *L_Update_Option = nullptr;
  // Beside the address: that the updater runs, then how it ended.
  QLabel *L_Updater_State = nullptr;
  QLineEdit *E_IP1 = nullptr, *E_IP2 = nullptr, *E_IP3 = nullptr, *E_IP4 = nullptr;
  QComboBox *CB_Update_Options = nullptr;
  QCheckBox *CB_Update_Option_Read_Back = nullptr;
  FlatButton *Btn_Cancel = nullptr, *Btn_Update = nullptr;

protected:
  void Create_Controls() override;
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Create_Panels();
  void Set_Tab_Order();
  std::array<QLineEdit *, 4> Address_Fields() const { return {E_IP1, E_IP2, E_IP3, E_IP4}; }
  Update_Choice Choice() const;
  // Runs the updater, shows how it ended and keeps the record of what was sent.
  void Run_Updater(const Update_Choice &choice);
  void Show_Updater_State(const std::string &text);

  Workspace &workspace_;
  MessageBoxes &boxes_;
};
