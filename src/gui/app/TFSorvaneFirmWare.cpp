/*
 * Runs the main window. It lays out a fixed-size form of workflow buttons, labels and links, and
 * sends every button click through Handle_Click to the dialogs held in windows_. It keeps the
 * project labels, advice notes, history line and new-version link in step with the workspace. The
 * dialogs are set from outside through Set_Windows after construction, so each use checks its
 * pointer and does nothing when it is null. Refresh_Notes works the notes out again after an
 * accepted dialog, on activation, and 300 ms after the last change to the watched project files. A
 * timer runs Check_Version after one minute and then every two hours, but only while internet use
 * and update checks are both enabled.
 */
#include "app/TFSorvaneFirmWare.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QUrl>

#include "app/TFAbout.h"
#include "check/ParametersCheck.h"
#include "check/ProjectCheck.h"
#include "check/TFProject_Notes.h"
#include "common/MessageBoxes.h"
#include "common/PathText.h"
#include "dali/TFDALI_Access.h"
#include "history/HistoryLine.h"
#include "history/TFHistory.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "localisation/Language.h"
#include "parameters/TFParGen.h"
#include "pictures/OverviewMessages.h"
#include "pictures/TFOverview.h"
#include "shell/ProductIdentity.h"
#include "shell/Projects.h"
#include "shell/Settings.h"
#include "shell/TFNew_Project.h"
#include "shell/TFOpenConf.h"
#include "shell/TFSoftOptions.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"
#include "shell/WorkspaceLanguage.h"
#include "update/TFBoot.h"
#include "widgets/ClickableLabel.h"
#include "widgets/FitLabel.h"
#include "widgets/FlatButton.h"
#include "widgets/Glyphs.h"
#include "widgets/Look.h"

using Glyphs::Glyph;
using Look::Q;
using Look::Set_Caption;

namespace {

// Used both as the box's message number and as the index of its text.
constexpr int Message_Project_Not_Valid = 18;
// One minute until the first check, then two hours between checks.
constexpr int Update_Timer_First_Tick_Ms = 60000;
constexpr int Update_Timer_Period_Ms = 7200000;
constexpr int Message_New_Version = 19;
// Each file event restarts the single-shot delay, so a burst of events less than 300 ms apart
// gives one refresh.
constexpr int Watch_Delay_Ms = 300;

// The project labels stay inside their frame (80..428), with the same inset on both sides.
constexpr int Project_Label_Left = 87;
// The frame's right end, 428, less the same 7 px inset as on the left (80 + 7 = 87).
constexpr int Project_Label_Right = 428 - 7;
// The web address right of Step 4 ends where the rule below it ends (10 + 674); a text too long
// for its place at 565 moves left, at most to the column of Open Configuration.
constexpr int Web_Address_Left = 565;
constexpr int Web_Address_Right = 10 + 674;
// The left edge of Btn_Open, so a long address never reaches past the Open Configuration column.
constexpr int Web_Address_Min_Left = 258;

FlatButton *Workflow_Button(QWidget *parent, Glyph glyph, int left, int top) {
  auto *button = new FlatButton(FlatButton::Kind::Workflow, Glyphs::Icon(glyph), parent);
  button->setGeometry(left, top, 170, 36);
  return button;
}

// All icon buttons sit at top 8 and are 50 px square; the lefts 516, 574 and 632 leave 8 px
// between them.
FlatButton *Icon_Button(QWidget *parent, Glyph glyph, int left) {
  auto *button = new FlatButton(FlatButton::Kind::Icon, Glyphs::Icon(glyph), parent);
  button->setGeometry(left, 8, 50, 50);
  return button;
}

// These buttons have no icon and are never shown. They still take texts in Set_Lang, and their
// clicks are wired to Btn_Click, where Handle_Click has no branch of their own.
FlatButton *Hidden_Button(QWidget *parent) {
  auto *button = new FlatButton(FlatButton::Kind::Workflow, QIcon(), parent);
  button->hide();
  return button;
}

// Sizes the label to the text it holds when called.
void Place(QLabel *label, int left, int top) {
  label->move(left, top);
  label->adjustSize();
}

// A long project name or translation is elided inside the frame, whole in the hint.
void Set_Project_Label(QLabel *label, const std::string &text) {
  // The last argument equals the left edge, so the label is never moved left of 87.
  Fit_Label(label, Q(text), Project_Label_Left, Project_Label_Right, Project_Label_Left);
}

} // namespace

// The order matters. Settings must be read before Update_Timer_State, which tests Enable_Internet
// and Enable_Update. Language and project state must be loaded before Set_Lang, which calls
// Show_Project_State. The dialogs do not exist yet; Program sets them with Set_Windows and then
// calls Refresh_Notes.
TFSorvaneFirmWare::TFSorvaneFirmWare(Workspace &workspace, MessageBoxes &boxes,
                                     const std::filesystem::path &exe_dir)
    : workspace_(workspace), boxes_(boxes) {
  Open_Url = [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); };
  workspace_.Message_Table.Clear();
  Lay_Out_Controls();

  Setup_Folders(workspace_, exe_dir);
  Read_Settings(workspace_);
  // The first tick comes after one minute; Timer_UpdateTimer then switches the timer to the
  // two-hour period.
  Timer_Update.setInterval(Update_Timer_First_Tick_Ms);
  connect(&Timer_Update, &QTimer::timeout, this, &TFSorvaneFirmWare::Timer_UpdateTimer);
  Update_Timer_State();

  workspace_.Window_Title = Product_Window_Title;
  workspace_.SW_Code = Product_SW_Code;
  workspace_.SW_Desc = Product_Desc;
  setWindowTitle(Q(workspace_.Window_Title));
  Set_Caption(L_SW_Code, workspace_.SW_Code);
  Set_Caption(L_SW_Desc, workspace_.SW_Desc);

  Load_Language(workspace_);
  Decide_Project_State(workspace_);
  Set_Lang();
  Set_Files(workspace_);
  workspace_.Update_Read_Back = true;
  workspace_.Row_Buffer.clear();

  // Watcher events only restart this delay; Refresh_Notes runs once the delay runs out.
  watch_delay_.setSingleShot(true);
  watch_delay_.setInterval(Watch_Delay_Ms);
  connect(&watch_delay_, &QTimer::timeout, this, &TFSorvaneFirmWare::Refresh_Notes);
  const auto changed = [this] { watch_delay_.start(); };
  connect(&Project_Watcher, &QFileSystemWatcher::directoryChanged, this, changed);
  connect(&Project_Watcher, &QFileSystemWatcher::fileChanged, this, changed);
}

// Every control below the steps is placed from Btn_CreateBin's top, 244. That puts the address at
// 260, the rule at 295, the notes at 309, the history line at 331, and makes the window 396 high.
void TFSorvaneFirmWare::Lay_Out_Controls() {
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  L_SW_Code = Look::Grey_Label(this, false, 32);
  Place(L_SW_Code, 16, 8);
  L_SW_Desc = Look::Grey_Label(this, true);
  Place(L_SW_Desc, 16, 42);

  Btn_Info = Icon_Button(this, Glyph::Info, 516);
  Btn_Opz = Icon_Button(this, Glyph::Options, 574);
  Btn_Close = Icon_Button(this, Glyph::Close, 632);

  LL_Update = new QLabel(this);
  LL_Update->setGeometry(208, 19, 294, 17);
  LL_Update->setTextFormat(Qt::RichText);
  // The link goes through Open_Url instead of Qt's own opening, so replacing Open_Url also covers
  // the new-version link.
  LL_Update->setOpenExternalLinks(false);
  LL_Update->hide();
  connect(LL_Update, &QLabel::linkActivated, this, [this](const QString &url) { Open_Url(url); });

  Shape2 = new QFrame(this);
  Shape2->setGeometry(80, 70, 348, 36);
  Shape2->setFrameShape(QFrame::Box);
  Shape2->setLineWidth(1);
  QPalette silver = Shape2->palette();
  silver.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
  Shape2->setPalette(silver);

  L_Begin = Look::Grey_Label(this, true);
  Place(L_Begin, 16, 84);
  L_Name_Conf = Look::Grey_Label(this, false);
  Place(L_Name_Conf, 87, 75);
  L_Name_Conf_L2 = Look::Grey_Label(this, false);
  Place(L_Name_Conf_L2, 87, 88);

  // Eight step labels exist, but only the first four are placed. Labels 4 to 7 stay hidden yet
  // still receive captions, messages 5 to 8, in Set_Lang.
  static constexpr int Step_Tops[4] = {128, 172, 216, 260};
  for (int i = 0; i < 8; ++i) {
    L_Step[i] = Look::Grey_Label(this, true);
    if (i < 4)
      Place(L_Step[i], 16, Step_Tops[i]);
    else
      L_Step[i]->hide();
  }

  Btn_New = Workflow_Button(this, Glyph::New, 80, 112);
  Btn_Open = Workflow_Button(this, Glyph::Open, 258, 112);
  Btn_Prm_Gen = Workflow_Button(this, Glyph::Parameters, 80, 156);
  Btn_DALI_Access = Workflow_Button(this, Glyph::Dali, 80, 200);
  Btn_CreateBin = Workflow_Button(this, Glyph::Update, 80, 244);

  auto *norvik = new ClickableLabel(this);
  L_Norvik = norvik;
  QFont bold = Look::Base_Font();
  bold.setBold(true);
  norvik->setFont(bold);
  QPalette palette = norvik->palette();
  palette.setColor(QPalette::WindowText, Look::Title_Grey);
  norvik->setPalette(palette);
  norvik->setCursor(Qt::PointingHandCursor);
  norvik->move(Web_Address_Left, Btn_CreateBin->y() + 16);
  // The label was first moved to 565. Fit_Label moves it left, at most to 258, only when the text
  // is too long for the span 565 to 684.
  Fit_Label(norvik, QString::fromLatin1(Maker_Web_Host), Web_Address_Left, Web_Address_Right,
            Web_Address_Min_Left);
  connect(norvik, &ClickableLabel::clicked, this,
          [this] { Open_Url(QString::fromStdString(Maker_Home_Page())); });

  Shape1 = new QFrame(this);
  // The rule spans x 10 to 684, the same right end as the web address.
  Shape1->setGeometry(10, Btn_CreateBin->y() + 51, 674, 1);
  QPalette rule = Shape1->palette();
  rule.setColor(QPalette::Window, Look::Title_Grey);
  Shape1->setPalette(rule);
  Shape1->setAutoFillBackground(true);

  // Advice on the open project, in the free area below the rule; hidden when there is none.
  LL_Notes = new QLabel(this);
  LL_Notes->move(80, Shape1->y() + 14);
  LL_Notes->setTextFormat(Qt::RichText);
  LL_Notes->setOpenExternalLinks(false);
  LL_Notes->hide();
  // The href is ignored: any click on the notes link opens the findings.
  connect(LL_Notes, &QLabel::linkActivated, this, [this] { Show_Notes(); });
  LL_History = new HistoryLine(workspace_, this);
  LL_History->move(80, LL_Notes->y() + 22);
  connect(LL_History, &HistoryLine::Open_History, this, [this] {
    if (!windows_.History)
      return;
    // A restore changes the project: the notes and this line are worked out again.
    windows_.History->exec();
    Refresh_Notes();
  });

  LL_Overview = new QLabel(this);
  LL_Overview->setTextFormat(Qt::RichText);
  LL_Overview->setOpenExternalLinks(false);
  LL_Overview->hide();
  connect(LL_Overview, &QLabel::linkActivated, this, [this] { Show_Overview(); });

  Btn_PROFINET_XML = Hidden_Button(this);
  Btn_ModM_SetAccess = Hidden_Button(this);
  Btn_DMX_Default = Hidden_Button(this);
  Btn_Set_BACnet_Access = Hidden_Button(this);
  Btn_SNMP_Trap = Hidden_Button(this);
  Btn_SNMP_MIB = Hidden_Button(this);
  Btn_J1939_Rec_Frame = Hidden_Button(this);
  Btn_J1939_Send_Frame = Hidden_Button(this);
  Btn_SDO_Server_CANopen = Hidden_Button(this);
  Btn_SDO_Client_CANopen = Hidden_Button(this);
  Btn_PDO_CANopen = Hidden_Button(this);
  Btn_CANopen_EDS = Hidden_Button(this);
  Btn_KNX_Access = Hidden_Button(this);
  Btn_SNMP_Manager_Access = Hidden_Button(this);

  // findChildren searches all descendants, so this must come after the last button is created; a
  // button added later would not reach Btn_Click.
  for (QPushButton *button : findChildren<QPushButton *>())
    connect(button, &QPushButton::clicked, this, &TFSorvaneFirmWare::Btn_Click);

  setFixedSize(694, Btn_CreateBin->y() + 152);
}

// Message numbers are fixed. 0 is the heading and 1 to 8 the step labels. 12 to 14 are the icon
// buttons' tooltips, 15 to 17 and 20 to 21 the workflow button texts, 22 to 26 their tooltips, and
// 27 to 40 the seven listed hidden buttons. Show_Project_State uses 9 to 11.
void TFSorvaneFirmWare::Set_Lang() {
  const Workspace &ws = workspace_;
  LL_Overview->setText(QStringLiteral("<a href=\"#overview\">%1</a>")
                           .arg(Q(ws.Message(Overview_Messages::Open_Link)).toHtmlEscaped()));
  // The link's width depends on the language, so it is measured before it is placed. It goes at x
  // = 10 + 674 − width and top 309, the same line as LL_Notes.
  LL_Overview->adjustSize();
  // At the right end of the notes' line: beside them, whatever lines show below.
  LL_Overview->move(Shape1->x() + Shape1->width() - LL_Overview->width(), Shape1->y() + 14);
  Set_Caption(L_Begin, ws.Message(0));
  for (int i = 0; i < 8; ++i)
    Set_Caption(L_Step[i], ws.Message(1 + i));
  Btn_Info->setToolTip(Q(ws.Message(12)));
  Btn_Opz->setToolTip(Q(ws.Message(13)));
  Btn_Close->setToolTip(Q(ws.Message(14)));
  Btn_New->setText(Q(ws.Message(15)));
  Btn_Open->setText(Q(ws.Message(16)));
  Btn_CreateBin->setText(Q(ws.Message(17)));
  Btn_Prm_Gen->setText(Q(ws.Message(20)));
  Btn_DALI_Access->setText(Q(ws.Message(21)));
  Show_Project_State();
  Btn_New->setToolTip(Q(ws.Message(22)));
  Btn_Open->setToolTip(Q(ws.Message(23)));
  Btn_Prm_Gen->setToolTip(Q(ws.Message(24)));
  Btn_DALI_Access->setToolTip(Q(ws.Message(25)));
  Btn_CreateBin->setToolTip(Q(ws.Message(26)));
  FlatButton *hidden[] = {Btn_PROFINET_XML,       Btn_ModM_SetAccess,   Btn_DMX_Default,
                          Btn_J1939_Rec_Frame,    Btn_J1939_Send_Frame, Btn_KNX_Access,
                          Btn_SNMP_Manager_Access};
  // Each listed button takes two messages in turn, text then tooltip: the first gets 27 and 28,
  // the seventh 39 and 40. The other seven hidden buttons get no text.
  int message = 27;
  for (FlatButton *button : hidden) {
    button->setText(Q(ws.Message(message++)));
    button->setToolTip(Q(ws.Message(message++)));
  }
}

// The overview link shows only while a project is open. When open, the lines show message 11 over
// the project name; when closed, messages 9 and 10.
void TFSorvaneFirmWare::Show_Project_State() {
  LL_Overview->setVisible(workspace_.Project_Open());
  if (workspace_.Project_Open()) {
    Set_Project_Label(L_Name_Conf, workspace_.Message(11));
    Set_Project_Label(L_Name_Conf_L2, workspace_.Project_Name);
  } else {
    Set_Project_Label(L_Name_Conf, workspace_.Message(9));
    Set_Project_Label(L_Name_Conf_L2, workspace_.Message(10));
  }
}

// Each dialog is relabelled only if it exists; Project_Notes and About are not relabelled here.
void TFSorvaneFirmWare::Change_Language() {
  Set_Lang();
  // The findings stay as they are: only their link speaks the new language.
  Show_Notes_Link();
  if (windows_.New_Project)
    windows_.New_Project->Set_Lang();
  if (windows_.OpenConf)
    windows_.OpenConf->Set_Lang();
  if (windows_.SoftOptions)
    windows_.SoftOptions->Set_Lang();
  if (windows_.Boot)
    windows_.Boot->Set_Lang();
  if (windows_.ParGen)
    windows_.ParGen->Set_Lang();
  if (windows_.DALI_Access)
    windows_.DALI_Access->Set_Lang();
  if (windows_.History)
    windows_.History->Set_Lang();
  if (windows_.Overview)
    windows_.Overview->Set_Lang();
  LL_History->Set_Lang();
}

// Open_Place is set again before each showing, so the callback always reaches the current
// DALI_Access. The notes are refreshed only when DALI Access is accepted.
void TFSorvaneFirmWare::Show_Overview() {
  if (!windows_.Overview || !workspace_.Project_Open())
    return;
  // A click in a picture opens DALI Access at its row; what it saves shows in the pictures and
  // the notes.
  windows_.Overview->Open_Place = [this](const Place_Link &place) {
    if (!windows_.DALI_Access)
      return;
    windows_.DALI_Access->Show_At_Next_Showing(place);
    if (windows_.DALI_Access->exec() == QDialog::Accepted)
      Refresh_Notes();
  };
  windows_.Overview->exec();
}

void TFSorvaneFirmWare::Btn_Click() {
  if (auto *button = qobject_cast<QPushButton *>(sender()))
    Handle_Click(button);
}

// The first five buttons work without a project; every other button shows Project_Not_Valid when
// none is open. A button whose dialog is null falls through and does nothing.
void TFSorvaneFirmWare::Handle_Click(QPushButton *button) {
  if (button == Btn_New) {
    Create_New_Project();
    return;
  }
  if (button == Btn_Open) {
    Open_Project();
    return;
  }
  if (button == Btn_Close) {
    close();
    return;
  }
  if (button == Btn_Info) {
    if (windows_.About)
      windows_.About->exec();
    return;
  }
  if (button == Btn_Opz) {
    Show_Options();
    return;
  }
  // Every other button needs an open project.
  if (!workspace_.Project_Open()) {
    Project_Not_Valid();
    return;
  }
  if (button == Btn_Prm_Gen && windows_.ParGen) {
    if (windows_.ParGen->exec() == QDialog::Accepted)
      Refresh_Notes();
    return;
  }
  if (button == Btn_DALI_Access && windows_.DALI_Access) {
    if (windows_.DALI_Access->exec() == QDialog::Accepted)
      Refresh_Notes();
    return;
  }
  if (button == Btn_CreateBin)
    Update_Device();
}

void TFSorvaneFirmWare::Update_Device() {
  // A project file that is not well-formed, and equally an image file that cannot be written:
  // the updater must never be started on old or missing images.
  const Compile_Result compiled = Compile_Project(workspace_);
  if (!compiled.Ok()) {
    boxes_.Error(MessageBoxes::Platform_Text, compiled.Message);
    return;
  }
  if (!windows_.Boot)
    return;
  windows_.Boot->Form_Type = 1;
  // The window's result does not matter: it stays open after an update until the user closes it.
  windows_.Boot->exec();
  // Runs after the Boot window closes, whatever its result.
  LL_History->Refresh();
}

void TFSorvaneFirmWare::Create_New_Project() {
  // The New window has already made the project active and set the file paths.
  if (windows_.New_Project && windows_.New_Project->exec() == QDialog::Accepted) {
    Show_Project_State();
    Refresh_Notes();
  }
}

void TFSorvaneFirmWare::Open_Project() {
  if (!windows_.OpenConf || windows_.OpenConf->exec() != QDialog::Accepted)
    return;
  // An OK on an empty list leaves no project open.
  Open_Project_Named(workspace_, windows_.OpenConf->Name_Conf);
  Show_Project_State();
  Refresh_Notes();
}

void TFSorvaneFirmWare::Project_Not_Valid() {
  boxes_.Error(Message_Project_Not_Valid, workspace_.Message(Message_Project_Not_Valid));
}

// Stopping the delay first keeps a pending file event from running a second refresh. Project_Check
// runs only when Load_Project_Tables returns false. The finding from Parameters_Never_Set is put
// in front, so it is listed first.
void TFSorvaneFirmWare::Refresh_Notes() {
  watch_delay_.stop();
  Watch_Project();
  LL_History->Refresh();
  Notes.clear();
  Project_Tables tables;
  // A project file that cannot be read is reported by the window that opens it.
  if (workspace_.Project_Open() && !Load_Project_Tables(workspace_.Project_Dir, tables))
    Notes = Project_Check(tables);
  if (workspace_.Project_Open())
    if (auto unset = Parameters_Never_Set(workspace_.Project_Dir))
      Notes.insert(Notes.begin(), std::move(*unset));
  Show_Notes_Link();
}

// Files written by renaming a new one over the old drop out of the watch: the watch is set again
// at every refresh. A folder that appears later (the first update's history) is seen as a change
// of the project folder.
void TFSorvaneFirmWare::Watch_Project() {
  QStringList wanted;
  if (workspace_.Project_Open()) {
    const std::filesystem::path &project = workspace_.Project_Dir;
    for (const std::filesystem::path &path :
         {project, project / History_Folder_Name, workspace_.Files.File_ParGen,
          workspace_.Files.File_DALI_Access, workspace_.Files.File_DALI2_Access}) {
      std::error_code error;
      // Only existing paths are added, since QFileSystemWatcher refuses paths that do not exist.
      if (std::filesystem::exists(path, error))
        wanted << Q(Utf8_Of(path));
    }
  }
  // Everything watched is removed first, so a closed project leaves nothing watched, and a file
  // renamed over its old self is watched again.
  QStringList watched = Project_Watcher.directories() + Project_Watcher.files();
  if (!watched.isEmpty())
    Project_Watcher.removePaths(watched);
  if (!wanted.isEmpty())
    Project_Watcher.addPaths(wanted);
}

void TFSorvaneFirmWare::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // Back from another program or another instance: what it did to the project shows at once.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    Refresh_Notes();
}

// The link text depends only on Notes_Link_Text and the count, so it can be rebuilt in a new
// language without checking the project again.
void TFSorvaneFirmWare::Show_Notes_Link() {
  if (Notes.empty()) {
    LL_Notes->hide();
    return;
  }
  LL_Notes->setText(
      QStringLiteral("<a href=\"#notes\">%1</a>").arg(Notes_Link_Text(workspace_, Notes.size())));
  LL_Notes->adjustSize();
  LL_Notes->show();
}

void TFSorvaneFirmWare::Show_Notes() {
  if (!windows_.Project_Notes)
    return;
  // The dialog gets the findings as they stood at the last refresh.
  windows_.Project_Notes->Show_Findings(Notes);
  windows_.Project_Notes->exec();
}

// Settings are saved only when the options dialog is accepted. A failed save is reported, but the
// timer state is still updated, so turning checks on or off takes effect at once.
void TFSorvaneFirmWare::Show_Options() {
  if (!windows_.SoftOptions || windows_.SoftOptions->exec() != QDialog::Accepted)
    return;
  if (const auto failure = Save_Setting(workspace_))
    boxes_.Error(MessageBoxes::Platform_Text, *failure);
  Update_Timer_State();
}

// A running timer keeps its countdown; a stopped one starts a new one.
void TFSorvaneFirmWare::Update_Timer_State() {
  if (!(workspace_.Enable_Internet && workspace_.Enable_Update))
    Timer_Update.stop();
  else if (!Timer_Update.isActive())
    Timer_Update.start();
}

// The timer is stopped during the check because Check_Version blocks the window until the server
// answers or its time limit passes. A failed check hides the link just as a no-newer answer does.
// The next check comes two hours later unless the options turn checks off.
void TFSorvaneFirmWare::Timer_UpdateTimer() {
  Timer_Update.stop();
  if (Check_Version(Server)) {
    LL_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(Q(Maker_Download_Page()).toHtmlEscaped(),
                                Q(workspace_.Message(Message_New_Version)).toHtmlEscaped()));
    LL_Update->show();
  } else {
    LL_Update->hide();
  }
  Timer_Update.setInterval(Update_Timer_Period_Ms);
  Timer_Update.start();
}

// The close is accepted even when saving fails; the error box is shown first.
void TFSorvaneFirmWare::closeEvent(QCloseEvent *event) {
  if (const auto failure = Save_Setting(workspace_))
    boxes_.Error(MessageBoxes::Platform_Text, *failure);
  event->accept();
}
