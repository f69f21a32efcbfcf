#pragma once
#include <array>
#include <utility>
#include <vector>

#include "common/FileFingerprint.h"
#include "parameters/ParameterSet.h"
#include "widgets/BuiltOnShowDialog.h"

class FlatButton;
class MessageBoxes;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
struct Workspace;

// The Set Communication window: the gateway's communication parameters in three collapsible
// sections (Modbus Slave, DALI, Ethernet). Every showing reloads ParGen.xml; OK checks the
// values and saves them; Cancel asks before discarding changes. Created once, shown with exec();
// the controls are built on the first showing.
class TFParGen : public BuiltOnShowDialog {
  Q_OBJECT
public:
  TFParGen(Workspace &workspace, MessageBoxes &boxes, QWidget *parent);

  // Puts the texts of the current language on the window.
  void Set_Lang();

  // Handlers, public so the window can be driven without a mouse.
  void FormShow();
  void FormActivate();
  void Btn_OKClick();
  void Btn_CancelClick();
  void Btn_GB_Collapse(QObject *sender);
  void Btn_GB_Expande(QObject *sender);
  void Move_GroupBoxs();

  // Expanded state of each section: true after creation, kept across showings, never saved.
  bool GB_Modbus_Slave_Visible = true;
  bool GB_DALI_Visible = true;
  bool GB_Modbus_TCP_Slave_Visible = true;
  // A value was changed since the window was last shown.
  bool Is_Change = false;

  QLabel *L_SW_Code = nullptr, *L_SW_Desc = nullptr;

  QGroupBox *GB_Modbus_Slave = nullptr;
  FlatButton *Btn_Modbus_Slave_Collapse = nullptr, *Btn_Modbus_Slave_Expande = nullptr;
  QLabel *L_Modbus_Slave_Baud = nullptr, *L_Modbus_Slave_Parity = nullptr,
         *L_Modbus_Slave_ID_Dev = nullptr;
  QComboBox *CB_Baud_Modbus_Slave = nullptr, *CB_Par_Modbus_Slave = nullptr;
  QLineEdit *E_ID_Modbus_Slave = nullptr;
  QCheckBox *CB_Modbus_Slave_Map_DALI = nullptr;

  QGroupBox *GB_DALI = nullptr;
  FlatButton *Btn_DALI_Collapse = nullptr, *Btn_DALI_Expande = nullptr;
  QLabel *L_DALI_Console_Port = nullptr, *L_DALI_TimeOut = nullptr;
  QLineEdit *E_DALI_Console_Port = nullptr, *E_DALI_TimeOut = nullptr;
  QCheckBox *CB_DALI_SwitchOff = nullptr, *CB_DALI_Disable_Scan = nullptr,
            *CB_DALI_En_DALI2 = nullptr;

  QGroupBox *GB_Modbus_TCP_Slave = nullptr;
  FlatButton *Btn_Modbus_TCP_Slave_Collapse = nullptr, *Btn_Modbus_TCP_Slave_Expande = nullptr;
  QLabel *L_ModTCPs_IP = nullptr, *L_ModTCPs_SM = nullptr;
  QLineEdit *E_IP1 = nullptr, *E_IP2 = nullptr, *E_IP3 = nullptr, *E_IP4 = nullptr;
  QLineEdit *E_SM1 = nullptr, *E_SM2 = nullptr, *E_SM3 = nullptr, *E_SM4 = nullptr;
  QLineEdit *E_GAT1 = nullptr, *E_GAT2 = nullptr, *E_GAT3 = nullptr, *E_GAT4 = nullptr;
  QCheckBox *CB_ModTCPs_EN_GAT = nullptr;

  FlatButton *Btn_OK = nullptr, *Btn_Cancel = nullptr;

protected:
  void Create_Controls() override;
  void showEvent(QShowEvent *event) override;
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // One collapsible section: its frame, its two glyph buttons, its expanded flag and the
  // controls of its first row, which would show through the collapsed frame.
  struct Section {
    QGroupBox *frame;
    FlatButton *collapse, *expand;
    bool *expanded;
    std::vector<QWidget *> first_row;
    // The controls that took keyboard focus before the section was collapsed, with their policy.
    std::vector<std::pair<QWidget *, Qt::FocusPolicy>> parked_focus;
  };

  void Create_Modbus_Slave();
  void Create_DALI();
  void Create_Ethernet();
  void Create_Buttons();
  void Collapse_Expand_Creation();
  void Set_Tab_Order();
  void Connect_Change_Tracking();
  Section *Section_Of(QObject *sender);
  // A collapsed section's fields are out of sight: Tab must not reach them.
  void Park_Focus(Section &section);
  void Restore_Focus(Section &section);

  std::array<QLineEdit *, 12> Address_Fields() const;
  ParameterSet Values() const;
  void Show_Values(const ParameterSet &values);

  Workspace &workspace_;
  MessageBoxes &boxes_;
  // What FormShow loaded, so OK asks before writing over a file changed since.
  std::vector<Loaded_File> loaded_;
  std::array<Section, 3> sections_;
};
