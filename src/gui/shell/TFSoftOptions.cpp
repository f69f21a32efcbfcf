/*
 * Runs the options window: it pages through the language list built from the workspace's language
 * folder, loads a language as soon as its flag or name is clicked and confirmed, and edits the
 * internet, update and two table settings held in the Workspace. The controls are built on the
 * first showing through Create_Controls. Every non-spontaneous showing then calls FormShow, which
 * copies the workspace values onto the controls and rebuilds the list at page 1. SL_Languages,
 * Show_Page and Language_In_Use are the state that the paging and click handlers share. The
 * settings are written back in Btn_OKClick; Cancel only rejects the dialog.
 */
#include "shell/TFSoftOptions.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QTabWidget>
#include <QUrl>

#include "common/MessageBoxes.h"
#include "localisation/Language.h"
#include "localisation/LanguageList.h"
#include "shell/ProductIdentity.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceLanguage.h"
#include "widgets/BottomBar.h"
#include "widgets/ClickableLabel.h"
#include "widgets/FitLabel.h"
#include "widgets/FlatButton.h"
#include "widgets/Look.h"
#include "widgets/TitlePanel.h"

using Look::Q;
using Look::Set_Caption;

namespace {

constexpr int Client_Width = 509, Client_Height = 373;
constexpr int Title_Height = 69, Bar_Height = 40;
constexpr int Flag_Size = 48;
// Passed to the confirmation box together with the question whose first text is also message 316.
constexpr int Message_Change_Language = 316;

// Picture and label positions of the six slots.
constexpr QPoint Flag_Positions[TFSoftOptions::Slot_Count] = {{24, 40},  {26, 94},  {24, 148},
                                                              {254, 40}, {254, 94}, {254, 148}};
constexpr QPoint Name_Positions[TFSoftOptions::Slot_Count] = {{80, 56},  {80, 110},  {80, 164},
                                                              {310, 56}, {310, 110}, {310, 164}};

// The buttons are 28 pixels high; with autoDefault off, a button does not become the dialog's
// default when it gets focus, so Enter does not press it.
FlatButton *Plain_Button(QWidget *parent, int left, int top, int width) {
  auto *button = new FlatButton(FlatButton::Kind::Plain, QIcon(), parent);
  button->setGeometry(left, top, width, 28);
  button->setAutoDefault(false);
  return button;
}

} // namespace

TFSoftOptions::TFSoftOptions(Workspace &workspace, MessageBoxes &boxes, QWidget *parent)
    : BuiltOnShowDialog(parent), workspace_(workspace), boxes_(boxes) {
  // This is the default opener. It matters because the update link in LL_Check_Update reaches the
  // browser only through it.
  Open_Url = [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); };
  Look::Apply_Window_Look(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(Client_Width, Client_Height);
  Set_Lang();
}

// Called once, by the base class, before the first showing. The pages must be made after
// PC_Options exists because each one adds itself as a tab.
void TFSoftOptions::Create_Controls() {
  P_Title = new TitlePanel(Q(workspace_.SW_Code), this);
  P_Title->setGeometry(0, 0, Client_Width, Title_Height);
  PC_Options = new QTabWidget(this);
  // With these constants the tab widget starts at y 69 and is 373 - 69 - 40 = 264 pixels high, so
  // it ends where the bottom bar begins at y 333.
  PC_Options->setGeometry(0, Title_Height, Client_Width, Client_Height - Title_Height - Bar_Height);
  Create_Language_Page();
  Create_Connection_Page();
  Create_Settings_Page();

  P_Bottom = new BottomBar(this);
  P_Bottom->setGeometry(0, Client_Height - Bar_Height, Client_Width, Bar_Height);
  P_Bottom->Place_Buttons(16, 134);
  // The bar creates the buttons; the dialog keeps pointers to them so that Set_Lang can label
  // them.
  Btn_OK = P_Bottom->Btn_OK;
  Btn_Cancel = P_Bottom->Btn_Cancel;
  connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // This second call, now that the controls exist, puts every text on them.
  Set_Lang();
}

void TFSoftOptions::Create_Language_Page() {
  TS_Language = new QWidget(PC_Options);
  PC_Options->addTab(TS_Language, QString());
  L_Sel_Lang = new QLabel(TS_Language);
  L_Sel_Lang->move(12, 11);
  // Each slot has a picture and a name. A click on either passes the 1-based slot number to
  // LangClick; slot is captured by value, so each lambda keeps its own number.
  for (int slot = 0; slot < Slot_Count; ++slot) {
    I_L[slot] = new ClickableLabel(TS_Language);
    I_L[slot]->setGeometry(QRect(Flag_Positions[slot], QSize(Flag_Size, Flag_Size)));
    I_L[slot]->setScaledContents(true);
    I_L[slot]->setCursor(Qt::PointingHandCursor);
    L_L[slot] = new ClickableLabel(TS_Language);
    L_L[slot]->move(Name_Positions[slot]);
    L_L[slot]->setCursor(Qt::PointingHandCursor);
    for (ClickableLabel *part : {I_L[slot], L_L[slot]})
      connect(part, &ClickableLabel::clicked, this, [this, slot] { LangClick(slot + 1); });
  }
  Btn_Prev = Plain_Button(TS_Language, 12, 204, 110);
  L_Page_Lang = new QLabel(TS_Language);
  L_Page_Lang->move(220, 212);
  Btn_Next = Plain_Button(TS_Language, 379, 205, 110);
  // Both page buttons share one handler; the flag tells it which way to turn.
  connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(false); });
  connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(true); });
}

void TFSoftOptions::Create_Connection_Page() {
  TS_Con_Options = new QWidget(PC_Options);
  PC_Options->addTab(TS_Con_Options, QString());
  CB_En_Con = new QCheckBox(TS_Con_Options);
  CB_En_Con->move(12, 16);
  CB_Update = new QCheckBox(TS_Con_Options);
  CB_Update->move(36, 47);
  Btn_Check_Update = Plain_Button(TS_Con_Options, 36, 78, 204);
  LL_Check_Update = new QLabel(TS_Con_Options);
  LL_Check_Update->move(40, 120);
  LL_Check_Update->setTextFormat(Qt::RichText);
  // The label does not open links itself, so every activation goes through Open_Url.
  LL_Check_Update->setOpenExternalLinks(false);
  connect(LL_Check_Update, &QLabel::linkActivated, this,
          [this](const QString &url) { Open_Url(url); });
  // A change in either box re-runs the enabling rule, so unticking internet access also disables
  // the update box and the check button.
  connect(CB_En_Con, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
  connect(CB_Update, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
  connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
}

void TFSoftOptions::Create_Settings_Page() {
  TS_Soft_Settings = new QWidget(PC_Options);
  PC_Options->addTab(TS_Soft_Settings, QString());
  CB_Soft_Set_Jump_Table = new QCheckBox(TS_Soft_Settings);
  CB_Soft_Set_Jump_Table->move(12, 16);
  CB_DoubleClick_Auto_Size = new QCheckBox(TS_Soft_Settings);
  CB_DoubleClick_Auto_Size->move(12, 39);
}

void TFSoftOptions::Set_Lang() {
  const Workspace &ws = workspace_;
  setWindowTitle(Q(ws.Message(300)));
  // The title is set at once; the controls' texts when they are built.
  if (!Has_Controls())
    return;
  Fit_In_Parent(P_Title->L_SW_Desc, Q(ws.Message(301)));
  // Tabs are looked up by their page widget, so the order in which they were added does not matter
  // here.
  PC_Options->setTabText(PC_Options->indexOf(TS_Language), Q(ws.Message(302)));
  PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), Q(ws.Message(303)));
  PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), Q(ws.Message(319)));
  Btn_Prev->setText(Q(ws.Message(307)));
  Btn_Next->setText(Q(ws.Message(308)));
  Set_Caption(CB_En_Con, ws.Message(309));
  Set_Caption(CB_Update, ws.Message(310));
  Btn_Check_Update->setText(Q(ws.Message(311)));
  Btn_OK->setText(Q(ws.Message(312)));
  Btn_Cancel->setText(Q(ws.Message(313)));
  Set_Caption(CB_Soft_Set_Jump_Table, ws.Message(320));
  Set_Caption(CB_DoubleClick_Auto_Size, ws.Message(321));
  // The language and page labels join several messages with the current state, so their own
  // methods rebuild them.
  Show_Selected_Language();
  Show_Page_Label();
}

void TFSoftOptions::showEvent(QShowEvent *event) {
  // A show from the window system (restoring a minimised window) is no new showing.
  if (!event->spontaneous())
    FormShow();
  // FormShow runs before the base handler, so the controls already hold the workspace values when
  // the window appears; the base class's setVisible has built the controls by this point.
  BuiltOnShowDialog::showEvent(event);
}

void TFSoftOptions::FormShow() {
  // This is reset on every showing, so a language picked during an earlier showing that ended with
  // Cancel is not shown as chosen.
  Language_In_Use = workspace_.Language_Name;
  Create_Lang_List();
  LL_Check_Update->hide();
  PC_Options->setCurrentWidget(TS_Language);
  CB_En_Con->setChecked(workspace_.Enable_Internet);
  CB_Update->setChecked(workspace_.Enable_Update);
  CB_Soft_Set_Jump_Table->setChecked(workspace_.Enable_Jump_Field_Tables);
  CB_DoubleClick_Auto_Size->setChecked(workspace_.Enable_Double_Click_Auto_Size);
  Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List() {
  SL_Languages = ::Create_Lang_List(workspace_.Language_Dir);
  // Each showing starts at page 1 with a freshly read list.
  Show_Page = 1;
  Update_Lang_Page(1);
}

void TFSoftOptions::Update_Lang_Page(int page) {
  const int count = static_cast<int>(SL_Languages.size());
  const int pages = Language_Page_Count(count);
  Show_Selected_Language();
  Show_Page_Label();
  Btn_Prev->setVisible(page != 1);
  // With a single page both buttons hide; on the last of several pages only Next hides.
  Btn_Next->setVisible(page != pages);
  // Slots past the number of languages on this page are hidden, for example on a last page that
  // has fewer languages than slots.
  const int shown = Language_Slots_On_Page(count, page);
  for (int slot = 0; slot < Slot_Count; ++slot) {
    if (slot >= shown) {
      I_L[slot]->hide();
      L_L[slot]->hide();
      continue;
    }
    // A slot's list index is (page - 1) * Languages_Per_Page + slot, so slot 0 of page 1 is entry
    // 0.
    const std::string name =
        Language_Of_File(SL_Languages[static_cast<size_t>((page - 1) * Languages_Per_Page + slot)]);
    L_L[slot]->setText(Q(name));
    // Names differ in length, so the label is resized to fit its new text.
    L_L[slot]->adjustSize();
    L_L[slot]->show();
    // If no flag is read or its data cannot be loaded, the picture stays null and is hidden, while
    // the name stays clickable.
    QPixmap picture;
    if (const auto flag = Read_Flag_Picture(workspace_.Language_Dir, name))
      picture.loadFromData(reinterpret_cast<const uchar *>(flag->data()),
                           static_cast<uint>(flag->size()));
    I_L[slot]->setPixmap(picture);
    I_L[slot]->setVisible(!picture.isNull());
  }
}

void TFSoftOptions::Show_Selected_Language() {
  Set_Caption(L_Sel_Lang, workspace_.Message(304) + Language_In_Use);
}

void TFSoftOptions::Show_Page_Label() {
  const int pages = Language_Page_Count(static_cast<int>(SL_Languages.size()));
  // For page 2 of 3 pages, the label is message 305, then 2, then message 306, then 3.
  Set_Caption(L_Page_Lang, workspace_.Message(305) + std::to_string(Show_Page) +
                               workspace_.Message(306) + std::to_string(pages));
}

void TFSoftOptions::Btn_NextClick(bool next) {
  const int pages = Language_Page_Count(static_cast<int>(SL_Languages.size()));
  // Turning past either end leaves Show_Page unchanged, but the page is redrawn either way.
  if (next && pages >= Show_Page + 1)
    ++Show_Page;
  else if (!next && Show_Page >= 2)
    --Show_Page;
  Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(int slot) {
  // slot is 1-based, so slot 1 on page 1 gives entry 0. The check rejects slots outside 1..6 and
  // slots beyond the end of a short last page.
  const size_t entry = static_cast<size_t>((Show_Page - 1) * Languages_Per_Page + slot - 1);
  if (slot < 1 || slot > Slot_Count || entry >= SL_Languages.size())
    return;
  const std::string name = Language_Of_File(SL_Languages[entry]);
  const Workspace &ws = workspace_;
  // The question names the language in use and the picked one, placed between three messages.
  const std::string question =
      ws.Message(316) + Language_In_Use + ws.Message(317) + name + ws.Message(318);
  if (!boxes_.Confirm(Message_Change_Language, question))
    return;
  Language_In_Use = name;
  // The texts change now; the settings keep naming the stored language until OK.
  const std::string stored = workspace_.Language_Name;
  workspace_.Language_Name = name;
  Load_Language(workspace_);
  workspace_.Language_Name = stored;
  // Every window re-applies its texts; this one's Set_Lang also redraws the language and page
  // labels for the language now in use.
  if (Change_Language)
    Change_Language();
  else
    Set_Lang();
}

void TFSoftOptions::Update_CheckBox() {
  // The update box follows the internet box, and the check button needs both boxes ticked; with
  // internet off it is disabled even when update is ticked.
  CB_Update->setEnabled(CB_En_Con->isChecked());
  Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::Btn_Check_UpdateClick() {
  // On a true result the label shows a link to the download page; otherwise it shows message 315.
  // The texts are HTML-escaped because the label uses rich text.
  if (Check_Version(Server)) {
    const QString link = Q(Maker_Download_Page());
    LL_Check_Update->setText(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(link.toHtmlEscaped(), Q(workspace_.Message(314)).toHtmlEscaped()));
  } else {
    LL_Check_Update->setText(Q(workspace_.Message(315)).toHtmlEscaped());
  }
  LL_Check_Update->adjustSize();
  // FormShow hides this label on every showing, so it appears only after a check.
  LL_Check_Update->show();
}

void TFSoftOptions::Btn_OKClick() {
  // Language_In_Use becomes the stored language only here, so a language picked and then cancelled
  // is not remembered.
  workspace_.Language_Name = Language_In_Use;
  workspace_.Enable_Internet = CB_En_Con->isChecked();
  // Stored as ticked even while the box is disabled.
  workspace_.Enable_Update = CB_Update->isChecked();
  workspace_.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
  workspace_.Enable_Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
  accept();
}
