/*
 * Checks the notes link LL_Notes on the main window and the TFProject_Notes report it opens.
 * Open_Plant writes Plant's DALI2 rules, optionally its ParGen.xml, and settings naming Plant,
 * then starts and shows the window. The notes in Main().Notes are recomputed after OK in DALI
 * Access, when the project files change on disk, and when the window becomes active again, and the
 * link is hidden while the list is empty. The report is read inside its modal loop from a
 * zero-delay timer, as in the other window tests.
 */
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/TFSorvaneFirmWare.h"
#include "check/TFProject_Notes.h"
#include "common/AtomicFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/SelectDevicePage.h"
#include "dali/TFDALI_Access.h"
#include "localisation/Language.h"
#include "shell/WorkspaceLanguage.h"
#include "support/ProgramFixture.h"
#include "widgets/FlatButton.h"

namespace {

struct ProjectNotesTest : ProgramFixture {
  // With parameters_set false no ParGen.xml is written, which leaves Set Communication
  // unconfirmed.
  void Open_Plant(const std::string &dali2, bool parameters_set = true) {
    dir.Write("PROJECTS/Plant/DALI2_Access.xml", dali2);
    if (parameters_set)
      dir.Write("PROJECTS/Plant/ParGen.xml", "<Par_Gen/>");
    dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>Plant</projectname>"
                             "</lastproj></Conf_Settings>");
    Start();
    // The window is shown so the link's isVisible reflects its own state.
    Main().show();
  }
};

// One enabled rule for control gear 5, which the Select Device page does not select.
const char *Rule_For_Gear_5 =
    "<DALI2_Access><DALI2_Functions_Rules/><DALI2_SetAccess_Rules>"
    "<row Enable=\"Y\" DeviceSensor=\"Device\" Type=\"Led Lamp\" ChannelNumber=\"5\" "
    "Instance=\"0\" Command=\"160\" TimeSend=\"1000\" TimeOut=\"5000\" Function=\"\" "
    "Position=\"0\" NumBytes=\"\" Mnemonic=\"\"/>"
    "</DALI2_SetAccess_Rules></DALI2_Access>";

TEST_F(ProjectNotesTest, AProjectWithAdviceShowsTheLinkAndTheReport) {
  Open_Plant(Rule_For_Gear_5);
  ASSERT_TRUE(Main().LL_Notes->isVisible());
  EXPECT_NE(Main().LL_Notes->text().indexOf("1 note on this project"), -1);
  // Shape1 sits at y 295, so the link lies in the free area below it.
  EXPECT_GT(Main().LL_Notes->y(), Main().Shape1->y()) << "below the rule, in the free area";

  TFProject_Notes &report = *program->Windows().Project_Notes;
  QStringList lines;
  QTimer::singleShot(0, &report, [&] {
    for (int i = 0; i < report.LB_Notes->count(); ++i)
      lines << report.LB_Notes->item(i)->text();
    report.Btn_Close->click();
  });
  // The signal is emitted directly with the "#notes" anchor instead of a mouse click on the link
  // text.
  emit Main().LL_Notes->linkActivated("#notes");
  // The codes are for scripts: the window shows places and sentence.
  EXPECT_EQ(lines, QStringList{"rule 1, device 5: The rule asks control gear "
                               "5, which is not selected on the Select Device page."});
}

// Set Communication never confirmed: the first note says what the device would get instead.
TEST_F(ProjectNotesTest, AProjectWithoutItsParametersIsNoted) {
  Open_Plant("<DALI2_Access/>", false);
  ASSERT_TRUE(Main().LL_Notes->isVisible());
  ASSERT_EQ(Main().Notes.size(), 1u);
  EXPECT_EQ(Main().Notes[0].Code, "parameters-not-set");
}

TEST_F(ProjectNotesTest, OkInDaliAccessRefreshesTheNotes) {
  Open_Plant(Rule_For_Gear_5);
  TFDALI_Access &dali = *program->Windows().DALI_Access;
  QTimer::singleShot(0, &dali, [&] {
    // Selecting every device includes gear 5, so the rule no longer gives a note.
    dali.TS_Select_Device->Btn_SelectAllClick();
    dali.Btn_OK->click();
  });
  QTest::mouseClick(Main().Btn_DALI_Access, Qt::LeftButton);
  EXPECT_FALSE(Main().LL_Notes->isVisible());
  EXPECT_TRUE(Main().Notes.empty());
}

// The project changes outside this window (an import from the command line, another instance):
// the link follows a moment after the files change on disk.
TEST_F(ProjectNotesTest, TheLinkFollowsTheProjectFilesChangedOnDisk) {
  Open_Plant("<DALI2_Access/>");
  ASSERT_FALSE(Main().LL_Notes->isVisible());
  // A false result means the write succeeded.
  ASSERT_FALSE(Write_File_Atomically(dir / "PROJECTS/Plant/DALI2_Access.xml", Rule_For_Gear_5));
  // Polls for up to 5000 ms while the file watch reacts.
  QTRY_VERIFY_WITH_TIMEOUT(Main().LL_Notes->isVisible(), 5000);
  Device_Records devices;
  // Enabling device 5 in DALI_Access.xml selects the gear the rule asks for, which clears the
  // note.
  devices[5].Enable = "Y";
  ASSERT_FALSE(Save_DALI_Access(dir / "PROJECTS/Plant/DALI_Access.xml", devices));
  QTRY_VERIFY_WITH_TIMEOUT(!Main().LL_Notes->isVisible(), 5000);
}

// Back in the window after working elsewhere, the link is up to date at once.
TEST_F(ProjectNotesTest, TheLinkIsUpToDateWhenTheWindowIsActiveAgain) {
  Open_Plant("<DALI2_Access/>");
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  // Only the activation: the watch of the files is not heard.
  Main().Project_Watcher.blockSignals(true);
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  ASSERT_FALSE(Write_File_Atomically(dir / "PROJECTS/Plant/DALI2_Access.xml", Rule_For_Gear_5));
  // Waiting 500 ms shows that nothing refreshes the link while another window is active.
  QTest::qWait(500);
  EXPECT_FALSE(Main().LL_Notes->isVisible());
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  EXPECT_TRUE(Main().LL_Notes->isVisible());
}

TEST_F(ProjectNotesTest, NoProjectOrACleanProjectShowsNothing) {
  Start();
  Main().show();
  EXPECT_FALSE(Main().LL_Notes->isVisible());
}

TEST_F(ProjectNotesTest, TheLinkAndTheReportFollowTheLanguage) {
  // Entries 2652, 2654 and 2655 give the link text, the report's title and its close button.
  dir.Write("LANGUAGE/Italiano.lng", "STR2652 = 1 nota sul progetto\nSTR2654 = Note\n"
                                     "STR2655 = Chiudi\n");
  Open_Plant(Rule_For_Gear_5);
  ws.Language_Name = "Italiano";
  Load_Language(ws);
  Main().Change_Language();
  EXPECT_NE(Main().LL_Notes->text().indexOf("1 nota sul progetto"), -1)
      << Main().LL_Notes->text().toStdString();

  TFProject_Notes &report = *program->Windows().Project_Notes;
  QString title, close;
  QTimer::singleShot(0, &report, [&] {
    title = report.windowTitle();
    close = report.Btn_Close->text();
    report.Btn_Close->click();
  });
  emit Main().LL_Notes->linkActivated("#notes");
  EXPECT_EQ(title, "Note");
  EXPECT_EQ(close, "Chiudi");
}

} // namespace
