#pragma once
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "app/AppWindows.h"
#include "check/ProjectCheck.h"
#include "update/VersionCheck.h"

class FlatButton;
class HistoryLine;
class MessageBoxes;
class QLabel;
class QFrame;
class QPushButton;
struct Workspace;

// The main window: product title, the active project and the numbered workflow steps.
class TFSorvaneFirmWare : public QWidget {
  Q_OBJECT
public:
  // Runs the start-up: folders and settings beside `exe_dir`, message table and language,
  // project state, texts and per-project file paths.
  TFSorvaneFirmWare(Workspace &workspace, MessageBoxes &boxes,
                    const std::filesystem::path &exe_dir);

  void Set_Windows(const AppWindows &windows) { windows_ = windows; }
  void Set_Lang();
  // Shows the Overview window of the open project.
  void Show_Overview();
  // Re-applies the texts of every translated window after a new language was loaded.
  void Change_Language();
  // Shows the project labels for the current project state.
  void Show_Project_State();
  // Checks the open project again and shows or hides the notes link; works out the history line
  // again. Also when the window becomes active again, and a moment after the project's files
  // change on disk (an import from the command line, a restore, another instance).
  void Refresh_Notes();
  // The notes link for the findings in `Notes`, in the current language; hidden when none.
  void Show_Notes_Link();
  void Show_Notes();

  // Opens a web address in the desktop's browser; tests replace it.
  std::function<void(const QString &)> Open_Url;
  // Where the update timer asks; tests point it at their own server.
  Version_Server Server = Maker_Version_Server();

  QLabel *L_SW_Code, *L_SW_Desc, *L_Begin, *L_Name_Conf, *L_Name_Conf_L2, *L_Norvik;
  QLabel *LL_Update;
  // "3 notes on this project": opens the report of the advice on the open project.
  QLabel *LL_Notes;
  std::vector<Project_Finding> Notes;
  // "Updated ... - changed since (3 changes)": opens the History window.
  HistoryLine *LL_History;
  // "Overview of the project": the pictures of the open project; hidden when none is open.
  QLabel *LL_Overview;
  QLabel *L_Step[8];
  QFrame *Shape1, *Shape2;
  FlatButton *Btn_Info, *Btn_Opz, *Btn_Close;
  FlatButton *Btn_New, *Btn_Open, *Btn_Prm_Gen, *Btn_DALI_Access, *Btn_CreateBin;
  // Buttons of other gateways of the family: never shown in this product.
  FlatButton *Btn_PROFINET_XML, *Btn_ModM_SetAccess, *Btn_DMX_Default, *Btn_Set_BACnet_Access,
      *Btn_SNMP_Trap, *Btn_SNMP_MIB, *Btn_J1939_Rec_Frame, *Btn_J1939_Send_Frame,
      *Btn_SDO_Server_CANopen, *Btn_SDO_Client_CANopen, *Btn_PDO_CANopen, *Btn_CANopen_EDS,
      *Btn_KNX_Access, *Btn_SNMP_Manager_Access;
  QTimer Timer_Update;
  // The open project's folder, its files and its history folder.
  QFileSystemWatcher Project_Watcher;

public slots:
  void Btn_Click();
  // The update timer's tick: asks whether a newer version is published and shows or hides
  // LL_Update; then waits two hours.
  void Timer_UpdateTimer();

protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void Lay_Out_Controls();
  void Handle_Click(QPushButton *button);
  void Project_Not_Valid();
  void Show_Options();
  void Update_Timer_State();
  void Create_New_Project();
  void Open_Project();
  // Compiles the open project into its image files, then shows the update window.
  void Update_Device();
  // Points Project_Watcher at the open project as it stands now.
  void Watch_Project();

  Workspace &workspace_;
  MessageBoxes &boxes_;
  AppWindows windows_;
  // A change of several files is one refresh, after the last of them.
  QTimer watch_delay_;
};
