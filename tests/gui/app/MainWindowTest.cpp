/*
 * Drives the main configurator window through ProgramFixture: each test writes files into the
 * temporary program folder, calls Start to build the program, then reads the window's widgets and
 * the workspace `ws` or clicks buttons, with message boxes recorded in `boxes`. Settings writes
 * the remembered settings the start reads, so it must run before Start, and a remembered project
 * counts as open only if its folder under PROJECTS exists. Modal dialogs opened by a click are
 * checked and closed from a zero-delay timer, which fires inside the dialog's own event loop while
 * the click is still pending. Language tests load a .lng file into the workspace and then call
 * Change_Language to relabel the windows.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/TFAbout.h"
#include "app/TFSorvaneFirmWare.h"
#include "check/TFProject_Notes.h"
#include "common/AtomicFile.h"
#include "dali/GridModel.h"
#include "dali/GridView.h"
#include "dali/SelectDevicePage.h"
#include "dali/TFDALI_Access.h"
#include "history/TFHistory.h"
#include "localisation/Language.h"
#include "parameters/TFParGen.h"
#include "shell/TFNew_Project.h"
#include "shell/TFOpenConf.h"
#include "shell/TFSoftOptions.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"
#include "shell/WorkspaceLanguage.h"
#include "support/ProgramFixture.h"
#include "update/TFBoot.h"
#include "widgets/ClickableLabel.h"
#include "widgets/FlatButton.h"

namespace {

// Converts to std::string so gtest prints a mismatch as readable text.
std::string Text(const QLabel *label) {
  return label->text().toStdString();
}

struct MainWindowTest : ProgramFixture {
  // Internet and update flags are written exactly as given, so a test can store a value other than
  // "0" or "1", such as "true", and see how the start reads it.
  void Settings(const std::string &project, const std::string &language = "English",
                const std::string &internet = "0", const std::string &update = "0") {
    dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>" + project +
                                 "</projectname></lastproj><lastlang><language>" + language +
                                 "</language></lastlang><lastinternet><enable_internet>" +
                                 internet + "</enable_internet><enable_update>" + update +
                                 "</enable_update></lastinternet></Conf_Settings>");
  }
  // Compares the labels with messages 9 and 10 of the current table rather than with fixed
  // English, so the check also holds after a language change.
  void Expect_No_Project() {
    EXPECT_FALSE(ws.Project_Open());
    EXPECT_EQ(Text(Main().L_Name_Conf), ws.Message(9));
    EXPECT_EQ(Text(Main().L_Name_Conf_L2), ws.Message(10));
  }
};

// With no settings file, the start shows the English texts, leaves the update timer idle and
// creates the three folders, but it writes no settings until the window closes.
TEST_F(MainWindowTest, FirstStartShowsNoProjectInEnglish) {
  Start();
  EXPECT_EQ(Text(Main().L_Name_Conf), "None Configuration Opened ");
  EXPECT_EQ(Text(Main().L_Name_Conf_L2), "Use Step1 to open or create new configuration");
  EXPECT_EQ(ws.Language_Name, "English");
  EXPECT_FALSE(Main().Timer_Update.isActive());
  for (const char *folder : {"MASTER", "PROJECTS", "LANGUAGE"})
    EXPECT_TRUE(std::filesystem::is_directory(dir / folder));
  EXPECT_FALSE(std::filesystem::exists(dir / "Sorvane.xml"));
  EXPECT_TRUE(ws.Update_Read_Back);
}

TEST_F(MainWindowTest, LayoutTextsAndHiddenControls) {
  Start();
  TFSorvaneFirmWare &w = Main();
  EXPECT_EQ(w.size(), QSize(694, 396));
  // Equal minimum and maximum sizes are what keep the window at 694 by 396.
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "the window cannot be resized";
  EXPECT_EQ(w.windowTitle(), "Norvik - Configurator CF20431 - DALI / Modbus Slave ");
  EXPECT_EQ(Text(w.L_SW_Code), "CF20431");
  EXPECT_EQ(Text(w.L_SW_Desc), "DALI / Modbus Slave - Converter");
  // Each row pairs a button with its expected geometry, caption and tooltip; the three icon
  // buttons at the top right have empty captions.
  struct Button {
    FlatButton *button;
    QRect geometry;
    QString caption, hint;
  } buttons[] = {
      {w.Btn_New,
       {80, 112, 170, 36},
       "New Configuration",
       "Create a new configuration for the device"},
      {w.Btn_Open, {258, 112, 170, 36}, "Open Configuration", "Open an exists configuration"},
      {w.Btn_Prm_Gen,
       {80, 156, 170, 36},
       "Set Communication",
       "Set the main parameters of Protocols"},
      {w.Btn_DALI_Access,
       {80, 200, 170, 36},
       "DALI Access",
       "Select the DALI Device Present in the Network"},
      {w.Btn_CreateBin,
       {80, 244, 170, 36},
       "Update Device UDP",
       "Update the actual Firmware and/or Configuration in the device"},
      {w.Btn_Info, {516, 8, 50, 50}, "", "Information"},
      {w.Btn_Opz, {574, 8, 50, 50}, "", "Options"},
      {w.Btn_Close, {632, 8, 50, 50}, "", "Close Configurator"},
  };
  for (const Button &b : buttons) {
    // The tooltip is streamed on failure so a wrong geometry names its button.
    EXPECT_EQ(b.button->geometry(), b.geometry) << b.hint.toStdString();
    EXPECT_EQ(b.button->text(), b.caption);
    EXPECT_EQ(b.button->toolTip(), b.hint);
  }
  EXPECT_EQ(Text(w.L_Begin), "Begin");
  EXPECT_EQ(w.L_Begin->pos(), QPoint(16, 84));
  // Each step label sits 16 px below the top of the button on its row: 112 + 16 = 128, 156 + 16 =
  // 172, and so on.
  const int step_tops[] = {128, 172, 216, 260};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(w.L_Step[i]), "Step " + std::to_string(i + 1));
    EXPECT_EQ(w.L_Step[i]->pos(), QPoint(16, step_tops[i]));
  }
  EXPECT_EQ(w.L_Norvik->y(), 260);
  EXPECT_EQ(w.Shape1->geometry(), QRect(10, 295, 674, 1));
  EXPECT_EQ(w.Shape2->geometry(), QRect(80, 70, 348, 36));
  EXPECT_EQ(w.LL_Update->geometry(), QRect(208, 19, 294, 17));
  // The window is shown first because isVisible is false for every child of a hidden window, so
  // the hidden checks would pass for any widget.
  w.show();
  EXPECT_FALSE(w.LL_Update->isVisible());
  // Only the first four step labels are used; steps 5 to 8 stay hidden.
  for (int i = 4; i < 8; ++i)
    EXPECT_FALSE(w.L_Step[i]->isVisible());
  for (FlatButton *hidden : {w.Btn_PROFINET_XML, w.Btn_KNX_Access, w.Btn_SNMP_Manager_Access,
                             w.Btn_CANopen_EDS, w.Btn_SNMP_MIB})
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(MainWindowTest, WebAddressIsWholeInsideTheWindowInItsFont) {
  Start();
  TFSorvaneFirmWare &w = Main();
  w.show();
  const QLabel *address = w.L_Norvik;
  // The width is measured in the label's own bold 11 px font, so the check does not depend on the
  // platform's default font.
  const int text_width = QFontMetrics(address->font()).horizontalAdvance(address->text());
  EXPECT_EQ(Text(address), "www.norvik.example");
  EXPECT_TRUE(address->font().bold());
  EXPECT_EQ(address->font().pixelSize(), 11);
  EXPECT_EQ(address->y(), 260);
  EXPECT_GE(address->width(), text_width) << "the whole text is drawn";
  // 684 is the right end of Shape1 (x 10 + width 674), so the label never runs past the rule.
  EXPECT_LE(address->x() + address->width(), 684) << "it ends with the rule below it";
  // A label 110 px wide would end at 675 from x 565, so it stays at 565; one 130 px wide is moved
  // left to 684 - 130 = 554.
  EXPECT_EQ(address->x(), std::min(565, 684 - address->width()))
      << "565 when the text fits there, otherwise just far enough left";
  EXPECT_EQ(address->toolTip(), "");
}

TEST_F(MainWindowTest, LongProjectNameIsElidedInsideItsFrameWithTheWholeNameAsHint) {
  const std::string name =
      "Building 7 North Wing Lighting Controller Floor 3 Emergency Circuits Revision 2024";
  // The folder must exist or the remembered name does not count as an open project.
  std::filesystem::create_directories(dir / "PROJECTS" / name);
  Settings(name);
  Start();
  TFSorvaneFirmWare &w = Main();
  ASSERT_TRUE(ws.Project_Open());
  const QLabel *label = w.L_Name_Conf_L2;
  const QRect frame = w.Shape2->geometry();
  EXPECT_EQ(label->pos(), QPoint(87, 88));
  // Shape2 spans 80 to 428, so the label may end at 421 at most, keeping the same 7 px margin it
  // has on the left (87 - 80).
  EXPECT_LE(label->x() + label->width(), frame.x() + frame.width() - 7);
  // The name is cut and ends in U+2026, the ellipsis character, while the tooltip keeps the whole
  // name.
  EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << Text(label);
  EXPECT_TRUE(name.starts_with(Text(label).substr(0, 20)));
  EXPECT_EQ(label->toolTip().toStdString(), name);

  // A short name is shown whole, without a hint.
  std::filesystem::create_directories(dir / "PROJECTS/Plant");
  // The state is decided from the new name first and shown after, with no restart of the program.
  ws.Project_Name = "Plant";
  Decide_Project_State(ws);
  w.Show_Project_State();
  EXPECT_EQ(Text(label), "Plant");
  EXPECT_EQ(label->toolTip(), "");
  EXPECT_EQ(Text(w.L_Name_Conf), "Opened Configuration of the Converter : ");
}

TEST_F(MainWindowTest, VanishedProjectFolderMeansNoProjectAndEveryProjectButtonSays18) {
  Settings("Gone");
  Start();
  Expect_No_Project();
  EXPECT_EQ(ws.Project_Name, "Gone") << "the name is kept and saved back unchanged";
  // All three project buttons refuse the vanished project with the same message 18, shown as an
  // error.
  for (FlatButton *button : {Main().Btn_Prm_Gen, Main().Btn_DALI_Access, Main().Btn_CreateBin})
    QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(boxes.Messages(), (std::vector<int>{18, 18, 18}));
  EXPECT_EQ(boxes.shown[0].text, "Error! Project not Valid");
  EXPECT_EQ(boxes.shown[0].kind, RecordingMessageBoxes::Kind::Error);
}

TEST_F(MainWindowTest, RememberedProjectIsOpenedAtStart) {
  std::filesystem::create_directories(dir / "PROJECTS/Plant");
  Settings("Plant");
  Start();
  EXPECT_TRUE(ws.Project_Open());
  EXPECT_EQ(Text(Main().L_Name_Conf), "Opened Configuration of the Converter : ");
  EXPECT_EQ(Text(Main().L_Name_Conf_L2), "Plant");
  // The parameter file path is derived from the opened project's folder.
  EXPECT_EQ(ws.Files.File_ParGen, dir / "PROJECTS/Plant/ParGen.xml");
}

TEST_F(MainWindowTest, ProjectWindowsOpenModallyWithAProject) {
  std::filesystem::create_directories(dir / "PROJECTS/Plant");
  Settings("Plant");
  Start();
  const std::pair<FlatButton *, QDialog *> windows[] = {
      {Main().Btn_Prm_Gen, program->Windows().ParGen},
      {Main().Btn_DALI_Access, program->Windows().DALI_Access}};
  for (const auto &[button, window] : windows) {
    bool was_shown = false;
    // The timer is parented to the window and rejects it after the check, which ends the modal
    // loop and lets the click return.
    QTimer::singleShot(0, window, [&] {
      was_shown = window->isVisible() && window->isModal();
      window->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(was_shown) << button->text().toStdString();
  }
  EXPECT_TRUE(boxes.shown.empty());
  // Cancelling DALI Access writes no file into the project.
  EXPECT_FALSE(std::filesystem::exists(dir / "PROJECTS/Plant/DALI_Access.xml"));
}

// Every window exists from the start; its controls come with its first showing, labelled in the
// language of that moment.
TEST_F(MainWindowTest, EveryWindowIsCreatedAtStartAndBuiltOnItsFirstShowing) {
  // A .lng file holds one "STRnnnn = text" entry per line; entries it lacks keep their English
  // text.
  dir.Write("LANGUAGE/Italiano.lng", "STR0100 = Nuova configurazione\nSTR0203 = Apri\n");
  Start();
  const AppWindows &all = program->Windows();
  const std::vector<BuiltOnShowDialog *> windows = {
      all.New_Project, all.OpenConf, all.About,         all.SoftOptions, all.ParGen,
      all.DALI_Access, all.Boot,     all.Project_Notes, all.History};
  for (BuiltOnShowDialog *window : windows) {
    ASSERT_NE(window, nullptr);
    // No window has controls before its first showing, which is what lets them be labelled in the
    // language current at that time.
    EXPECT_FALSE(window->Has_Controls()) << window->metaObject()->className();
  }
  // The language changes before any window is shown, so every window builds its controls in
  // Italian.
  ws.Language_Name = "Italiano";
  Load_Language(ws);
  Main().Change_Language();
  for (BuiltOnShowDialog *window : windows) {
    window->show();
    EXPECT_TRUE(window->Has_Controls());
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    // At least one visible push button shows that the controls appear together with the window.
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                            [](const QPushButton *button) { return button->isVisible(); }))
        << window->metaObject()->className() << ": the controls show with the window";
    window->hide();
  }
  EXPECT_EQ(all.New_Project->windowTitle(), "Nuova configurazione");
  EXPECT_EQ(all.OpenConf->Btn_OK->text(), "Apri");
}

TEST_F(MainWindowTest, LanguageChangeKeepsTheProjectState) {
  dir.Write("LANGUAGE/Italiano.lng",
            "STR0009 = Nessuna configurazione \xC2\xB6\n"
            "STR0010 = Usa il passo 1\nSTR0011 = Configurazione : \xC2\xB6\n"
            "STR0015 = Nuova\nSTR0600 = Accesso DALI\nSTR0613 = Dispositivo 3\n");
  Settings("Gone");
  Start();
  ws.Language_Name = "Italiano";
  Load_Language(ws);
  Main().Change_Language();
  // The escaped bytes that end the .lng entry do not reach the label.
  EXPECT_EQ(Text(Main().L_Name_Conf), "Nessuna configurazione ");
  EXPECT_EQ(Text(Main().L_Name_Conf_L2), "Usa il passo 1");
  EXPECT_EQ(Main().Btn_New->text(), "Nuova");
  TFDALI_Access *dali = program->Windows().DALI_Access;
  EXPECT_EQ(dali->windowTitle(), "Accesso DALI");
  // Built after the change, as on the window's first showing.
  dali->Build_Controls();
  EXPECT_EQ(dali->TS_Select_Device->ACG_DALI_Device()->Model().headerData(3, Qt::Vertical,
                                                                          Qt::DisplayRole),
            "Dispositivo 3");

  std::filesystem::create_directories(dir / "PROJECTS/Plant");
  ws.Project_Name = "Plant";
  Decide_Project_State(ws);
  // With a project open, relabelling must show the opened-state texts, not the no-project ones.
  Main().Change_Language();
  EXPECT_EQ(Text(Main().L_Name_Conf), "Configurazione : ");
  EXPECT_EQ(Text(Main().L_Name_Conf_L2), "Plant");
}

TEST_F(MainWindowTest, StartsInTheRememberedLanguageOrFallsBackToEnglish) {
  dir.Write("LANGUAGE/Italiano.lng", "STR0000 = Inizio\n");
  Settings("", "Italiano");
  Start();
  EXPECT_EQ(Text(Main().L_Begin), "Inizio");
  // The first program is destroyed so Start can build a second one in the same folder.
  program.reset();
  Settings("", "Missing");
  Start();
  EXPECT_EQ(Text(Main().L_Begin), "Begin");
  // A language with no .lng file falls back to English, and closing saves English in its place.
  Main().close();
  EXPECT_NE(Read_Whole_File(dir / "Sorvane.xml")->find("<language>English</language>"),
            std::string::npos);
}

TEST_F(MainWindowTest, UpdateTimerRunsOnlyWithInternetAndUpdateCheck) {
  struct Case {
    const char *internet, *update;
    bool active;
  } cases[] = {{"1", "1", true}, {"1", "0", false}, {"0", "1", false}, {"true", "1", false}};
  for (const Case &c : cases) {
    Settings("", "English", c.internet, c.update);
    Start();
    EXPECT_EQ(Main().Timer_Update.isActive(), c.active) << c.internet << c.update;
    // The interval is 60000 ms even while the timer is stopped.
    EXPECT_EQ(Main().Timer_Update.interval(), 60000);
    program.reset();
  }
}

TEST_F(MainWindowTest, ClosingSavesTheSettings) {
  // An internet flag of "true" is read as off and saved back as 0.
  Settings("Gone", "English", "true");
  Start();
  Main().show();
  QTest::mouseClick(Main().Btn_Close, Qt::LeftButton);
  EXPECT_FALSE(Main().isVisible());
  const std::string saved = *Read_Whole_File(dir / "Sorvane.xml");
  EXPECT_NE(saved.find("<projectname>Gone</projectname>"), std::string::npos);
  EXPECT_NE(saved.find("<enable_internet>0</enable_internet>"), std::string::npos);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindowTest, FailedSaveIsReportedOnceAndTheWindowStillCloses) {
  Start();
  // Created after Start because the start writes no settings; a folder holding a child at the
  // settings path makes the save fail.
  std::filesystem::create_directories(dir / "Sorvane.xml/blocked");
  Main().show();
  // close still returns true and the window hides even though the save failed.
  EXPECT_TRUE(Main().close());
  EXPECT_FALSE(Main().isVisible());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].message, MessageBoxes::Platform_Text);
  EXPECT_NE(boxes.shown[0].text.find("Sorvane.xml"), std::string::npos);
}

TEST_F(MainWindowTest, LinksOpenTheMakersHomePage) {
  Start();
  std::vector<QString> opened;
  // Open_Url records instead of launching a browser; About gets its own copy because it opens
  // links separately.
  Main().Open_Url = [&](const QString &url) { opened.push_back(url); };
  program->Windows().About->Open_Url = Main().Open_Url;
  Main().show();
  QTest::mouseClick(Main().L_Norvik, Qt::LeftButton);
  TFAbout *about = program->Windows().About;
  // About opens modally from Info, so its link is clicked inside its loop and then it is accepted
  // to end the click.
  QTimer::singleShot(0, about, [about] {
    QTest::mouseClick(about->LL_Web, Qt::LeftButton);
    about->accept();
  });
  QTest::mouseClick(Main().Btn_Info, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "http://www.norvik.example/HOME/default.asp?frompg=CF20431");
  // The address label and the About link open the same page, which carries the program's code
  // CF20431 as its query.
  EXPECT_EQ(opened[1], opened[0]);
}

TEST_F(MainWindowTest, InformationShowsTheAboutWindowModally) {
  Start();
  TFAbout *about = program->Windows().About;
  bool was_shown = false;
  QTimer::singleShot(0, about, [&] {
    was_shown = about->isVisible() && about->isModal();
    QTest::mouseClick(about->Btn_OK, Qt::LeftButton);
  });
  QTest::mouseClick(Main().Btn_Info, Qt::LeftButton);
  EXPECT_TRUE(was_shown);
  EXPECT_EQ(about->result(), QDialog::Accepted);
  EXPECT_EQ(about->size(), QSize(425, 148));
  EXPECT_EQ(about->L_Product->text(), "DALI / Modbus Slave - Converter");
  EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
