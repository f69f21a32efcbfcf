#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/TFSorvaneFirmWare.h"
#include "common/AtomicFile.h"
#include "history/HistoryCompare.h"
#include "history/HistoryLine.h"
#include "history/TFHistory.h"
#include "image/CompileProject.h"
#include "shell/Projects.h"
#include "support/ProgramFixture.h"
#include "support/core/ScriptedEcho.h"
#include "support/core/StandInUpdater.h"
#include "update/TFBoot.h"
#include "update/UpdateJob.h"
#include "widgets/FlatButton.h"
#include <QLineEdit>

namespace fs = std::filesystem;

namespace {

std::string Par_Gen(const std::string &ip4) {
  return "<ParGen><MTCPs_IP4>" + ip4 + "</MTCPs_IP4></ParGen><!--SW_VERSION = 1.401-->";
}

struct HistoryWindow : ProgramFixture {
  fs::path project;

  void Open_Project() {
    Start();
    ASSERT_EQ(Create_Project(ws, "Plant"), 0);
    project = ws.Project_Dir;
    // Set Communication confirmed: the update window asks nothing before it sends.
    Write_File_Atomically(project / "ParGen.xml", Par_Gen("0"));
    Main().Show_Project_State();
  }
  // An update as Update Device UDP makes it: compiled into bin, then recorded.
  void Update(const std::string &ip4, const std::string &address) {
    Write_File_Atomically(project / "ParGen.xml", Par_Gen(ip4));
    ASSERT_TRUE(Compile_Project(ws).Ok());
    Update_Choice choice;
    choice.IP = {address, "0", "0", "1"};
    std::string problem;
    const auto snapshot = Take_Update_Snapshot(ws.Project_Dir, problem);
    ASSERT_EQ(Record_Update(ws, choice, "exit status 0", snapshot, problem), std::nullopt);
  }
  std::string Line() {
    Main().Refresh_Notes();
    if (Main().LL_History->isHidden())
      return "";
    return QTextDocumentFragment::fromHtml(Main().LL_History->text()).toPlainText().toStdString();
  }
  std::string When(size_t newest_first = 0) {
    return Display_Time(List_Update_History(project).Records.at(newest_first).Manifest.Local_Time);
  }
  // Opens the History window from the main window's line; `inside` runs while it is up.
  void With_History(std::function<void(TFHistory &)> inside) {
    TFHistory &window = *program->Windows().History;
    bool ran = false;
    QTimer::singleShot(0, [&] {
      inside(window);
      ran = true;
      window.accept();
    });
    emit Main().LL_History->linkActivated("#history");
    EXPECT_TRUE(ran) << "the History window did not open";
  }
};

TEST_F(HistoryWindow, MainWindowLineFollowsTheProject) {
  Open_Project();
  EXPECT_TRUE(Main().LL_History->isHidden()) << "never updated: no line";
  Update("1", "10");
  EXPECT_EQ(Line(), "Updated " + When() + " to 10.0.0.1 - unchanged since");
  Write_File_Atomically(project / "ParGen.xml", Par_Gen("2"));
  EXPECT_EQ(Line(), "Updated " + When() + " to 10.0.0.1 - changed since (1 change)");

  // In the free area below the rule and the notes link; the documented controls stay put.
  const QRect line = Main().LL_History->geometry();
  EXPECT_GT(line.top(), Main().Shape1->geometry().bottom());
  EXPECT_LE(line.bottom(), Main().height());
  EXPECT_EQ(Main().Btn_CreateBin->geometry(), QRect(80, 244, 170, 36));
  EXPECT_EQ(Main().size(), QSize(694, 396));

  // A translated table gives a translated line.
  ws.Message_Table.Set(History_Messages::Changed_One, "Aggiornato %s a %s - 1 modifica");
  Main().Change_Language();
  EXPECT_EQ(Line(), "Aggiornato " + When() + " a 10.0.0.1 - 1 modifica");

  // Another project without records: no line.
  ASSERT_EQ(Create_Project(ws, "Other"), 0);
  Main().Refresh_Notes();
  EXPECT_TRUE(Main().LL_History->isHidden());
}

TEST_F(HistoryWindow, ListsRecordsWithTheirChangesAndRestoresAfterAsking) {
  Open_Project();
  Update("1", "10");
  Update("2", "11");
  Write_File_Atomically(project / "ParGen.xml", Par_Gen("3"));
  fs::create_directories(project / "history/20200101-000000"); // a damaged record
  Main().Refresh_Notes();

  With_History([&](TFHistory &window) {
    ASSERT_EQ(window.LV_Records->topLevelItemCount(), 2);
    const QTreeWidgetItem *newest = window.LV_Records->topLevelItem(0);
    EXPECT_EQ(newest->text(0), "2");
    EXPECT_EQ(newest->text(2), "11.0.0.1");
    EXPECT_EQ(newest->text(3), "Firmware + Configuration");
    EXPECT_EQ(newest->text(4), "exit status 0");
    EXPECT_EQ(window.L_Skipped->text(),
              "Record 20200101-000000 left out: its record.xml is missing");
    ASSERT_EQ(window.LB_Changes->count(), 1);
    EXPECT_EQ(window.LB_Changes->item(0)->text(), "IP ADDRESS: 192.168.0.2 -> 192.168.0.3");

    // No: nothing changes.
    window.LV_Records->setCurrentItem(window.LV_Records->topLevelItem(1));
    boxes.answers = {false};
    QTest::mouseClick(window.Btn_Restore, Qt::LeftButton);
    ASSERT_EQ(boxes.Messages(), std::vector<int>{History_Messages::Restore_Question});
    EXPECT_EQ(boxes.shown[0].text, "Put back the project files of record 1? The present files "
                                   "are kept as a record first.");
    EXPECT_EQ(Read_Whole_File(project / "ParGen.xml"), Par_Gen("3"));
    EXPECT_EQ(window.LV_Records->topLevelItemCount(), 2);

    // Yes: record 1's files come back, the replaced ones are record 4 (the damaged record keeps
    // its number 3).
    window.LV_Records->setCurrentItem(window.LV_Records->topLevelItem(1));
    boxes.answers = {true};
    QTest::mouseClick(window.Btn_Restore, Qt::LeftButton);
    EXPECT_EQ(Read_Whole_File(project / "ParGen.xml"), Par_Gen("1"));
    EXPECT_EQ(window.L_Result->text(),
              "Restored record 1. The files it replaced are kept as record 4.");
    ASSERT_EQ(window.LV_Records->topLevelItemCount(), 3);
    EXPECT_EQ(window.LV_Records->topLevelItem(0)->text(3), "kept before a restore");
    // Selected again: the last update, as the main window's line counts its changes.
    EXPECT_EQ(window.LV_Records->currentItem(), window.LV_Records->topLevelItem(1));
    ASSERT_EQ(window.LB_Changes->count(), 1);
    EXPECT_EQ(window.LB_Changes->item(0)->text(), "IP ADDRESS: 192.168.0.2 -> 192.168.0.1");
  });
  // The line is worked out again after the window closed: record 2 sent "2", the project is "1".
  EXPECT_EQ(Line(), "Updated " + When(1) + " to 11.0.0.1 - changed since (1 change)");
}

// The record is kept after the updater was started; a record that cannot be kept never stops
// the update, and the user is told.
TEST_F(HistoryWindow, UpdateWithoutImagesStillStartsTheUpdaterAndSaysTheRecordWasNotKept) {
  Open_Project();
  StandInUpdater updater(dir.Path(), 0);
  TFBoot &boot = *program->Windows().Boot;
  auto echo = std::make_unique<ScriptedEcho>();
  ScriptedEcho &script = *echo;
  boot.Ping = std::move(echo);
  boot.Tick = [&script] { return script.Now(); };
  boot.Updater_Limit = std::chrono::milliseconds(5000);
  boot.show();
  boot.E_IP1->setText("127");
  boot.E_IP2->setText("0");
  boot.E_IP3->setText("0");
  boot.E_IP4->setText("1");
  // No image was compiled: the bin folder is empty.
  QTest::mouseClick(boot.Btn_Update, Qt::LeftButton);
  EXPECT_TRUE(updater.Read()) << "the updater was not started";
  ASSERT_EQ(boxes.Messages(), std::vector<int>{History_Messages::Not_Recorded});
  EXPECT_NE(boxes.shown[0].text.find("The update was not recorded: Cannot read"), std::string::npos)
      << boxes.shown[0].text;
  EXPECT_TRUE(List_Update_History(project).Records.empty());
  boot.reject();
}

TEST_F(HistoryWindow, AnAlteredRecordIsNotOfferedAndItsNoteSaysWhy) {
  Open_Project();
  Update("1", "10");
  Write_File_Atomically(project / "ParGen.xml", Par_Gen("3"));
  const fs::path copy =
      project / "history" / List_Update_History(project).Records[0].Name / "ParGen.xml";
  Write_File_Atomically(copy, Par_Gen("9")); // same size, other bytes
  Main().Refresh_Notes();
  // The altered record is not offered at all: the note beneath the list says why.
  With_History([&](TFHistory &window) {
    EXPECT_EQ(window.LV_Records->topLevelItemCount(), 0);
    EXPECT_NE(
        window.L_Skipped->text().toStdString().find("its ParGen.xml is not the file recorded"),
        std::string::npos)
        << window.L_Skipped->text().toStdString();
    boxes.answers = {true};
    QTest::mouseClick(window.Btn_Restore, Qt::LeftButton);
    EXPECT_TRUE(boxes.Messages().empty());
  });
  EXPECT_EQ(Read_Whole_File(project / "ParGen.xml"), Par_Gen("3"));
  EXPECT_EQ(List_Update_History(project).Skipped.size(), 1u);
}

// An update recorded by another instance of the program: the line shows it a moment later.
TEST_F(HistoryWindow, TheLineFollowsAnUpdateRecordedElsewhere) {
  Open_Project();
  Main().show();
  Main().Refresh_Notes();
  ASSERT_TRUE(Main().LL_History->isHidden());
  Update("205", "192");
  QTRY_VERIFY_WITH_TIMEOUT(!Main().LL_History->isHidden(), 5000);
}

} // namespace
