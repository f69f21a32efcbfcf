/*
 * Tests the software options window and the main window's update check. Show opens the window
 * without blocking so a test can drive it directly. Run_Options queues the actions on a zero-delay
 * timer, clicks the main window's Btn_Opz so they run inside the modal loop, and then expects the
 * window closed. Language files are written into LANGUAGE after Start and before the window is
 * shown. A scoped TinyHttpServer answers version checks: one server per block, gone when the block
 * ends. Tests cover language pages and flags, choosing, confirming and cancelling a language,
 * checkbox enabling, the update timer, and the manual and timed version checks.
 */
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Program.h"
#include "app/TFSorvaneFirmWare.h"
#include "common/AtomicFile.h"
#include "shell/TFSoftOptions.h"
#include "shell/Workspace.h"
#include "support/ProgramFixture.h"
#include "support/core/TinyHttpServer.h"
#include "widgets/ClickableLabel.h"
#include "widgets/FlatButton.h"

namespace {

using namespace std::chrono_literals;

struct TFSoftOptionsTest : ProgramFixture {
  TFSoftOptions &Options() { return *program->Windows().SoftOptions; }
  // Shows the window without blocking, as a test can drive it.
  void Show() {
    Options().show();
    ASSERT_TRUE(Options().isVisible());
  }
  // Runs Options from the main window's button; `inside` acts while the window is open.
  void Run_Options(const std::function<void(TFSoftOptions &)> &inside) {
    QTimer::singleShot(0, &Options(), [this, inside] { inside(Options()); });
    QTest::mouseClick(Main().Btn_Opz, Qt::LeftButton);
    EXPECT_FALSE(Options().isVisible());
  }
  std::vector<std::string> Visible_Names() {
    std::vector<std::string> names;
    // Walks every slot in order and keeps the visible labels' names, so the result is the current
    // page's languages.
    for (int slot = 0; slot < TFSoftOptions::Slot_Count; ++slot)
      if (Options().L_L[slot]->isVisible())
        names.push_back(Options().L_L[slot]->text().toStdString());
    return names;
  }
  void Write_Language(const std::string &name, const std::string &entries) {
    dir.Write("LANGUAGE/" + name + ".lng", entries);
  }
};

TEST_F(TFSoftOptionsTest, ThirteenLanguagesMakeThreePagesAndReadOnlyFilesAreLeftOut) {
  Start();
  for (int n = 1; n <= 13; ++n)
    Write_Language("Lang" + std::string(n < 10 ? "0" : "") + std::to_string(n), "");
  Write_Language("Locked", "");
  // No write bits: the read-only attribute on Windows.
  std::filesystem::permissions(dir / "LANGUAGE/Locked.lng",
                               std::filesystem::perms::owner_read |
                                   std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read);
  QImage flag(48, 48, QImage::Format_RGB32);
  flag.fill(Qt::red);
  // Only Lang02 gets a flag image, so slot 1 shows an image and slot 0 shows none.
  ASSERT_TRUE(flag.save(QString::fromStdString((dir / "LANGUAGE/Lang02.bmp").string()), "BMP"));
  Show();
  TFSoftOptions &w = Options();
  EXPECT_EQ(w.SL_Languages.size(), 13u);
  EXPECT_EQ(Visible_Names(),
            (std::vector<std::string>{"Lang01", "Lang02", "Lang03", "Lang04", "Lang05", "Lang06"}));
  // Six slots per page and 13 languages give pages of 6, 6 and 1, so three pages.
  EXPECT_EQ(w.L_Page_Lang->text(), "Page 1 / 3");
  EXPECT_EQ(w.L_Sel_Lang->text(), "Selected Language : English");
  EXPECT_FALSE(w.Btn_Prev->isVisible());
  EXPECT_TRUE(w.Btn_Next->isVisible());
  EXPECT_FALSE(w.I_L[0]->isVisible()) << "no flag and no default flag";
  EXPECT_TRUE(w.I_L[1]->isVisible());

  w.Btn_Next->click();
  EXPECT_EQ(w.L_Page_Lang->text(), "Page 2 / 3");
  EXPECT_TRUE(w.Btn_Prev->isVisible() && w.Btn_Next->isVisible());
  w.Btn_Next->click();
  EXPECT_EQ(Visible_Names(), std::vector<std::string>{"Lang13"});
  EXPECT_EQ(w.L_Page_Lang->text(), "Page 3 / 3");
  EXPECT_TRUE(w.Btn_Prev->isVisible());
  EXPECT_FALSE(w.Btn_Next->isVisible());
  // Calling the handler directly on the last page must not move past page 3, even though the
  // button is hidden.
  w.Btn_NextClick(true);
  EXPECT_EQ(w.Show_Page, 3) << "no page after the last";
  w.Btn_Prev->click();
  EXPECT_EQ(w.Show_Page, 2);
}

TEST_F(TFSoftOptionsTest, ALanguageChosenThenCancelledStaysForTheRunOnly) {
  Start();
  Write_Language("Italiano", "STR0015 = Nuova Configurazione\nSTR0302 = Lingua\n"
                             "STR0304 = Lingua scelta : \xC2\xB6\n");
  Run_Options([this](TFSoftOptions &w) {
    boxes.answers = {true};
    // Italiano is the only language file, so slot 0 is it. The queued yes answers the
    // confirmation. The texts switch at once, but Cancel keeps English as the stored choice and
    // writes no settings file.
    w.L_L[0]->clicked();
    w.Btn_Cancel->click();
  });
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, RecordingMessageBoxes::Kind::Confirm);
  EXPECT_EQ(boxes.shown[0].text, "Do you want to change the Language from English to Italiano?");
  EXPECT_EQ(Main().Btn_New->text(), "Nuova Configurazione") << "every window speaks it at once";
  EXPECT_EQ(Options().PC_Options->tabText(0), "Lingua");
  EXPECT_EQ(ws.Language_Name, "English");
  EXPECT_FALSE(std::filesystem::exists(dir / "Sorvane.xml")) << "Cancel writes no settings";

  // Shown again: the stored language is the one in use; OK now keeps the choice.
  Run_Options([this](TFSoftOptions &w) {
    EXPECT_EQ(w.L_Sel_Lang->text(), "Lingua scelta : English");
    boxes.answers = {true};
    // The flag image chooses the language just as the name label does; OK then stores Italiano in
    // Sorvane.xml.
    w.I_L[0]->clicked();
    w.Btn_OK->click();
  });
  EXPECT_EQ(ws.Language_Name, "Italiano");
  const auto settings = Read_Whole_File(dir / "Sorvane.xml");
  ASSERT_TRUE(settings);
  EXPECT_NE(settings->find("<language>Italiano</language>"), std::string::npos);
}

TEST_F(TFSoftOptionsTest, ChoosingTheLanguageInUseStillAsksAndReloadsTheTexts) {
  Start();
  Write_Language("English", "");
  Show();
  ws.Message_Table.Set(15, "stale");
  // The first choice is answered No and must leave the stale text alone. The second is answered
  // Yes.
  boxes.answers = {false, true};
  Options().LangClick(1);
  EXPECT_EQ(ws.Message(15), "stale") << "No changes nothing";
  Options().LangClick(1);
  EXPECT_EQ(boxes.Messages(), (std::vector<int>{316, 316}));
  EXPECT_EQ(boxes.shown[1].text, "Do you want to change the Language from English to English?");
  // English.lng is empty, yet the reload replaces the stale entry with "New Configuration" in the
  // table and on the main window's button.
  EXPECT_EQ(ws.Message(15), "New Configuration");
  EXPECT_EQ(Main().Btn_New->text(), "New Configuration");
}

TEST_F(TFSoftOptionsTest, EnabledStatesAndTheTimerAfterOk) {
  Start();
  Run_Options([](TFSoftOptions &w) {
    EXPECT_EQ(w.PC_Options->currentWidget(), w.TS_Language);
    EXPECT_FALSE(w.CB_En_Con->isChecked());
    // The update box is disabled until internet is ticked. The check button needs both boxes
    // ticked.
    EXPECT_FALSE(w.CB_Update->isEnabled());
    w.CB_Update->setChecked(true);
    EXPECT_FALSE(w.Btn_Check_Update->isEnabled()) << "no internet, no check";
    w.CB_En_Con->setChecked(true);
    EXPECT_TRUE(w.CB_Update->isEnabled());
    EXPECT_TRUE(w.Btn_Check_Update->isEnabled());
    w.CB_En_Con->setChecked(false);
    EXPECT_TRUE(w.CB_Update->isChecked()) << "a disabled box keeps its tick";
    w.CB_Soft_Set_Jump_Table->setChecked(true);
    w.Btn_OK->click();
  });
  EXPECT_FALSE(ws.Enable_Internet);
  EXPECT_TRUE(ws.Enable_Update);
  EXPECT_TRUE(ws.Enable_Jump_Field_Tables);
  EXPECT_FALSE(ws.Enable_Double_Click_Auto_Size);
  // Update is ticked but internet is not, so OK leaves the timer stopped; it still writes the
  // settings file.
  EXPECT_FALSE(Main().Timer_Update.isActive());
  EXPECT_TRUE(std::filesystem::exists(dir / "Sorvane.xml"));

  Run_Options([](TFSoftOptions &w) {
    EXPECT_TRUE(w.CB_Update->isChecked());
    w.CB_En_Con->setChecked(true);
    w.Btn_OK->click();
  });
  // With both boxes ticked, OK starts the timer at a 60000 ms interval. Cancel below leaves it
  // running.
  EXPECT_TRUE(Main().Timer_Update.isActive());
  EXPECT_EQ(Main().Timer_Update.interval(), 60000);

  Run_Options([](TFSoftOptions &w) { w.Btn_Cancel->click(); });
  EXPECT_TRUE(Main().Timer_Update.isActive()) << "Cancel leaves the timer alone";
}

TEST_F(TFSoftOptionsTest, TheManualCheckShowsALinkOrNoUpdate) {
  Start();
  Show();
  QString opened;
  // Replaces the URL opener so the test captures the link instead of launching a browser.
  Options().Open_Url = [&opened](const QString &url) { opened = url; };
  Options().PC_Options->setCurrentWidget(Options().TS_Con_Options);
  EXPECT_FALSE(Options().LL_Check_Update->isVisible());
  {
    // The server answers 1.402, which counts as newer, so the hidden link label appears. The
    // server is destroyed at the end of the block, after the check.
    TinyHttpServer server(TinyHttpServer::Ok("VER. 1.402"));
    Options().Server = {server.Base_Url(), 2000ms};
    Options().Btn_Check_UpdateClick();
  }
  EXPECT_TRUE(Options().LL_Check_Update->isVisible());
  EXPECT_NE(Options().LL_Check_Update->text().indexOf(
                "New Version Available. Click Here for more Details"),
            -1);
  // Activating the link forwards its URL to Open_Url unchanged, and the label's text carries that
  // same href.
  emit Options().LL_Check_Update->linkActivated(
      "http://www.norvik.example/Home/download/download.asp#GW20431");
  EXPECT_EQ(opened, "http://www.norvik.example/Home/download/download.asp#GW20431");
  EXPECT_NE(Options().LL_Check_Update->text().indexOf(
                "href=\"http://www.norvik.example/Home/download/download.asp#GW20431\""),
            -1);
  {
    // A reply of 1.401 is not newer, so the label's text turns to "No Update Available".
    TinyHttpServer server(TinyHttpServer::Ok("VER. 1.401"));
    Options().Server = {server.Base_Url(), 2000ms};
    Options().Btn_Check_UpdateClick();
  }
  EXPECT_EQ(Options().LL_Check_Update->text(), "No Update Available");
}

TEST_F(TFSoftOptionsTest, TheUpdateTimerShowsOrHidesTheMainWindowsLinkThenWaitsTwoHours) {
  Start();
  Main().show();
  {
    TinyHttpServer server(TinyHttpServer::Ok("VER. 1.500"));
    Main().Server = {server.Base_Url(), 2000ms};
    // Calling the timer's handler directly runs one check. A newer version shows the main window's
    // link and restarts the timer at 7200000 ms, two hours.
    Main().Timer_UpdateTimer();
  }
  EXPECT_TRUE(Main().LL_Update->isVisible());
  EXPECT_NE(Main().LL_Update->text().indexOf("New Version Available. Click Here for more Details"),
            -1);
  EXPECT_TRUE(Main().Timer_Update.isActive());
  EXPECT_EQ(Main().Timer_Update.interval(), 7200000);
  {
    TinyHttpServer server(TinyHttpServer::Ok("VER. 0.000"));
    Main().Server = {server.Base_Url(), 2000ms};
    Main().Timer_UpdateTimer();
  }
  EXPECT_FALSE(Main().LL_Update->isVisible());
  // Stops the timer so it cannot fire after the test ends.
  Main().Timer_Update.stop();
}

} // namespace
