#include "update/TFBoot.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <thread>

#include "check/ParametersCheck.h"
#include "common/MessageBoxes.h"
#include "common/MessageFormat.h"
#include "common/PathText.h"
#include "common/SplitIPv4.h"
#include "history/HistoryMessages.h"
#include "history/UpdateHistory.h"
#include "parameters/SectionGlyphs.h"
#include "shell/Workspace.h"
#include "update/EchoClient.h"
#include "update/SendPing.h"
#include "update/StartProgram.h"
#include "update/UpdateJob.h"
#include "widgets/FitLabel.h"
#include "widgets/FlatButton.h"
#include "widgets/Glyphs.h"
#include "widgets/Look.h"
#include "widgets/TitlePanel.h"

using Look::Q;
using Look::Set_Caption;

namespace {

constexpr int Client_Width = 449;
constexpr int Title_Height = 69, Address_Height = 49, Options_Height = 72, Buttons_Height = 40;
constexpr int Ethernet_Mode = 1;
constexpr int Message_Device_Not_Found = 836;
constexpr int Message_Check_Address = 837;
constexpr int Message_Updater_Running = 2680;
constexpr int Message_Parameters_Never_Set = 2686;
constexpr int Message_Updater_Not_Started = 2681;
constexpr int Message_Updater_Needs_Wine = 2682;
constexpr int Message_Updater_Exit_Status = 2683;
constexpr int Message_Updater_Signal = 2684;
constexpr int Message_Updater_Still_Running = 2685;
constexpr int Message_Updater_Still_Busy = 2772;
// The state line fills the address panel right of the four fields.
constexpr QRect Updater_State_Place(254, 4, Client_Width - 254 - 8, Address_Height - 6);

QWidget *Panel(QWidget *parent, int top, int height) {
  auto *panel = new QWidget(parent);
  panel->setGeometry(0, top, Client_Width, height);
  return panel;
}

QLabel *Label(QWidget *parent, int left, int top) {
  auto *label = new QLabel(parent);
  label->move(left, top);
  return label;
}

FlatButton *Button(QWidget *parent, const QIcon &glyph, int left, int width) {
  auto *button = new FlatButton(FlatButton::Kind::Plain, glyph, parent);
  button->setGeometry(left, 6, width, 28);
  // Enter in a field presses neither button.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

} // namespace

TFBoot::TFBoot(Workspace &workspace, MessageBoxes &boxes, QWidget *parent)
    : BuiltOnShowDialog(parent), Ping(std::make_unique<Icmp_Echo_Client>()),
      Tick(Default_Ping_Pacing().Now), Updater_Limit(Updater_Wait_Limit), workspace_(workspace),
      boxes_(boxes) {
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(Client_Width, Title_Height + Address_Height + Options_Height + Buttons_Height);
  Set_Lang();
}

TFBoot::~TFBoot() = default;

void TFBoot::Create_Controls() {
  Create_Panels();
  Set_Tab_Order();
  for (QLineEdit *field : Address_Fields()) {
    field->setText(QStringLiteral("0"));
    field->installEventFilter(this);
  }
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
  Set_Lang();
}

void TFBoot::Create_Panels() {
  P_Title = new TitlePanel(Q(workspace_.SW_Code), this);
  P_Title->setGeometry(0, 0, Client_Width, Title_Height);
  L_SW_Code = P_Title->L_SW_Code;
  L_SW_Desc = P_Title->L_SW_Desc;

  P_IP_Address = Panel(this, Title_Height, Address_Height);
  L_IP_Address = Label(P_IP_Address, 16, 4);
  const int field_lefts[4] = {35, 91, 147, 203};
  QLineEdit **fields[4] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
  for (int i = 0; i < 4; ++i) {
    *fields[i] = new QLineEdit(P_IP_Address);
    (*fields[i])->setGeometry(field_lefts[i], 23, 41, 21);
  }
  L_Updater_State = new QLabel(P_IP_Address);
  L_Updater_State->setGeometry(Updater_State_Place);
  L_Updater_State->setWordWrap(true);
  L_Updater_State->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (const int left : {83, 139, 193}) {
    QLabel *dot = Label(P_IP_Address, left, 31);
    dot->setText(QStringLiteral("."));
    dot->adjustSize();
  }

  P_Options = Panel(this, Title_Height + Address_Height, Options_Height);
  L_Update_Option = Label(P_Options, 16, 4);
  CB_Update_Options = new QComboBox(P_Options);
  CB_Update_Options->setEditable(false);
  CB_Update_Options->setGeometry(35, 23, 382, 22);
  CB_Update_Option_Read_Back = new QCheckBox(P_Options);
  CB_Update_Option_Read_Back->setGeometry(16, 50, 401, 17);

  P_Buttons = Panel(this, Title_Height + Address_Height + Options_Height, Buttons_Height);
  Btn_Cancel = Button(P_Buttons, SectionGlyphs::Cancel(), 16, 110);
  Btn_Update = Button(P_Buttons, Glyphs::Icon(Glyphs::Glyph::Update), 132, 228);
}

void TFBoot::Set_Tab_Order() {
  QWidget *const order[] = {
      E_IP1,      E_IP2,     E_IP3, E_IP4, CB_Update_Options, CB_Update_Option_Read_Back,
      Btn_Cancel, Btn_Update};
  for (std::size_t i = 1; i < std::size(order); ++i)
    QWidget::setTabOrder(order[i - 1], order[i]);
}

void TFBoot::Set_Lang() {
  const Workspace &ws = workspace_;
  auto text = [&ws](int index) { return Q(ws.Message(index)); };
  setWindowTitle(text(802));
  // The title is set at once; the controls' texts when they are built.
  if (!Has_Controls())
    return;
  Fit_In_Parent(L_SW_Desc, text(803));
  Set_Caption(L_IP_Address, ws.Message(806));
  Set_Caption(L_Update_Option, ws.Message(814));
  CB_Update_Options->clear();
  for (int item = First_Update_Option_Message;
       item <= First_Update_Option_Message + Configuration_Only; ++item)
    CB_Update_Options->addItem(text(item));
  CB_Update_Options->setCurrentIndex(0);
  CB_Update_Option_Read_Back->setText(text(818));
  Btn_Cancel->setText(text(819));
  Btn_Update->setText(text(820));
  const std::array<QLineEdit *, 4> fields = Address_Fields();
  for (int i = 0; i < 4; ++i)
    fields[i]->setToolTip(text(821 + i));
  CB_Update_Options->setToolTip(text(832));
  CB_Update_Option_Read_Back->setToolTip(text(833));
  Btn_Cancel->setToolTip(text(834));
  Btn_Update->setToolTip(text(835));
}

void TFBoot::FormShow() {
  Set_Lang();
  L_SW_Code->setText(Q(workspace_.SW_Code));
  L_SW_Code->adjustSize();
  // The Ethernet mode is the only one of this product: both of its panels are always shown.
  P_IP_Address->show();
  P_Options->show();

  std::string parts[4];
  if (!workspace_.Last_IP_Address.empty() &&
      Split_IPv4(workspace_.Last_IP_Address, parts[0], parts[1], parts[2], parts[3])) {
    const std::array<QLineEdit *, 4> fields = Address_Fields();
    for (int i = 0; i < 4; ++i)
      fields[i]->setText(Q(parts[i]));
  }
  CB_Update_Options->setCurrentIndex(workspace_.Update_Option_Index);
  CB_Update_Option_Read_Back->setChecked(workspace_.Update_Read_Back);
  Show_Updater_State("");
  E_IP1->setFocus();
  E_IP1->selectAll();
}

Update_Choice TFBoot::Choice() const {
  Update_Choice choice;
  const std::array<QLineEdit *, 4> fields = Address_Fields();
  for (int i = 0; i < 4; ++i)
    choice.IP[i] = fields[i]->text().toStdString();
  choice.Option = CB_Update_Options->currentIndex();
  choice.Read_Back = CB_Update_Option_Read_Back->isChecked();
  return choice;
}

bool TFBoot::Send_Ping(std::string *error) {
  // The window repaints and answers while it waits for the replies; closing it ends the check.
  const Ping_Pacing pacing{[] {
                             std::this_thread::sleep_for(std::chrono::milliseconds(10));
                             QCoreApplication::processEvents();
                           },
                           Tick, [this] { return !isVisible(); }};
  return ::Send_Ping(Address_Text(Choice()), *Ping, pacing, ping_res, error);
}

void TFBoot::Btn_UpdateClick() {
  if (Form_Type != Ethernet_Mode || !Btn_Update->isEnabled())
    return;
  // The updater started before still works on the device with its job: nothing new starts.
  if (Updater_Runs_On && Updater_Runs_On->load()) {
    boxes_.Warning(Message_Updater_Still_Busy, workspace_.Message(Message_Updater_Still_Busy));
    return;
  }
  // No second check may start inside this one while the window answers during the pauses.
  Btn_Update->setEnabled(false);
  Show_Updater_State("");
  std::string error;
  const bool reached = Send_Ping(&error);
  // Closed with Cancel or the close box during the check: the user has given up the update.
  if (!isVisible()) {
    Btn_Update->setEnabled(true);
    return;
  }
  if (reached) {
    const Update_Choice choice = Choice();
    // A project whose Set Communication was never confirmed would send the compiler's initial
    // values, not the ones that window shows: the user decides.
    constexpr int Firmware_Only = 1;
    if (choice.Option != Firmware_Only && Parameters_Never_Set(workspace_.Project_Dir) &&
        !boxes_.Confirm(Message_Parameters_Never_Set,
                        workspace_.Message(Message_Parameters_Never_Set))) {
      Btn_Update->setEnabled(true);
      return;
    }
    workspace_.Last_IP_Address = Address_Text(choice);
    workspace_.Update_Option_Index = choice.Option;
    workspace_.Update_Read_Back = choice.Read_Back;
    if (const auto failure = Compile_XML_Parameter(workspace_, choice))
      boxes_.Error(MessageBoxes::Platform_Text, *failure);
    else
      Run_Updater(choice);
    Btn_Update->setEnabled(true);
    return;
  }
  Btn_Update->setEnabled(true);
  if (ping_res == Ping_Not_Answered) {
    boxes_.Warning(Message_Device_Not_Found, workspace_.Message(Message_Device_Not_Found));
    return;
  }
  // The system's reason (no permission to send ICMP, no route) goes beneath the message.
  std::string text = workspace_.Message(Message_Check_Address);
  if (!error.empty())
    text += "\n" + error;
  boxes_.Error(Message_Check_Address, text);
}

void TFBoot::Run_Updater(const Update_Choice &choice) {
  const auto seconds = [](std::chrono::milliseconds limit) {
    return static_cast<long long>(std::chrono::ceil<std::chrono::seconds>(limit).count());
  };
  Show_Updater_State(
      Format_Message(workspace_.Message(Message_Updater_Running), {seconds(Updater_Limit)}));
  // The wait answers no window messages: paint the line now.
  L_Updater_State->repaint();
  const std::filesystem::path updater = workspace_.Exe_Dir / Updater_File_Name;
  // What is sent, taken as it starts: a compile or an edit while the updater runs is not in it.
  std::string snapshot_problem;
  const std::optional<Update_Snapshot> snapshot =
      Take_Update_Snapshot(workspace_.Project_Dir, snapshot_problem);
  const Program_Run run = Start_Program(updater, "", 0, Updater_Limit);
  Updater_Runs_On = run.Runs_On;
  // Presses made during the wait are still queued: they meet the disabled button now and start
  // nothing.
  QCoreApplication::processEvents();

  switch (run.Result) {
  case Program_Run::Outcome::Not_Started: {
    Show_Updater_State("");
    const std::string reason =
        run.Needs_Wine ? workspace_.Message(Message_Updater_Needs_Wine) : run.Reason;
    boxes_.Error(Message_Updater_Not_Started, workspace_.Message(Message_Updater_Not_Started) +
                                                  "\n" + Utf8_Of(updater) + "\n" + reason);
    return;
  }
  case Program_Run::Outcome::Ended:
    Show_Updater_State(
        run.Signal != 0
            ? Format_Message(workspace_.Message(Message_Updater_Signal), {run.Signal})
            : Format_Message(workspace_.Message(Message_Updater_Exit_Status), {run.Exit_Status}));
    break;
  case Program_Run::Outcome::Still_Running:
    Show_Updater_State(Format_Message(workspace_.Message(Message_Updater_Still_Running),
                                      {seconds(Updater_Limit)}));
    break;
  }
  // The updater ran: what was sent is kept in the project. A record that cannot be kept is
  // told, and the update itself stands.
  if (const auto failure = Record_Update(workspace_, choice, Updater_Ending(run, Updater_Limit),
                                         snapshot, snapshot_problem))
    boxes_.Error(History_Messages::Not_Recorded, *failure);
}

void TFBoot::Show_Updater_State(const std::string &text) {
  L_Updater_State->setText(Q(text));
  // The whole text in the hint, should a translation not fit the two lines.
  L_Updater_State->setToolTip(Q(text));
}

void TFBoot::showEvent(QShowEvent *event) {
  // A show from the window system (restoring a minimised window) is no new showing.
  if (!event->spontaneous())
    FormShow();
  BuiltOnShowDialog::showEvent(event);
}

bool TFBoot::eventFilter(QObject *watched, QEvent *event) {
  const std::array<QLineEdit *, 4> fields = Address_Fields();
  const auto at = std::find(fields.begin(), fields.end(), watched);
  if (at == fields.end())
    return BuiltOnShowDialog::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->text() == QStringLiteral(".")) {
    // The bytes of the address are typed one per field: the dot moves on and is never kept.
    if (at + 1 != fields.end()) {
      QLineEdit *next = *(at + 1);
      if (next->isEnabled() && next->isVisible()) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
      }
    }
    return true;
  }
  // Typing replaces the old text, unless the field was clicked into: the click places the cursor.
  if (event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
    static_cast<QLineEdit *>(watched)->selectAll();
  return BuiltOnShowDialog::eventFilter(watched, event);
}
