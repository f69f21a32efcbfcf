/*
 * Tests the New Configuration and Open Configuration windows that the main window opens. Folders
 * creates project folders under PROJECTS before Start. Click_With_Modal queues the test's actions
 * on a zero-delay timer and then clicks a main-window button, so the actions run inside the
 * window's modal loop and must end it with OK, Enter or Cancel. Results are read from the
 * workspace `ws` (project name, folder, ParGen path) and from the main window's second name label.
 * Layout tests call Build_Controls without showing the window; the others cover the order of
 * checks, preselection, Enter, empty lists and a language change.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/TFSorvaneFirmWare.h"
#include "localisation/Language.h"
#include "shell/Projects.h"
#include "shell/TFNew_Project.h"
#include "shell/TFOpenConf.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceLanguage.h"
#include "support/ProgramFixture.h"
#include "widgets/FlatButton.h"
#include "widgets/TitlePanel.h"

namespace fs = std::filesystem;

namespace {

struct ProjectWindowsTest : ProgramFixture {
  TFNew_Project &New() { return *program->Windows().New_Project; }
  TFOpenConf &Open() { return *program->Windows().OpenConf; }
  std::string Label2() { return Main().L_Name_Conf_L2->text().toStdString(); }
  void Folders(std::initializer_list<const char *> names) {
    for (const char *name : names)
      fs::create_directories(dir / "PROJECTS" / name);
  }
  // Clicks `button` of the main window; `inside` runs while the modal window is up.
  void Click_With_Modal(QWidget *button, std::function<void()> inside) {
    // There is no context object, so the functor runs at the next event processing, which is the
    // modal window's loop. `inside` is captured by value so it outlives this call.
    QTimer::singleShot(0, [inside] { inside(); });
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QStringList Listed() {
    QStringList names;
    for (int i = 0; i < Open().ListBox1->count(); ++i)
      names << Open().ListBox1->item(i)->text();
    return names;
  }
};

TEST_F(ProjectWindowsTest, NewWindowLayoutAndTexts) {
  Start();
  TFNew_Project &w = New();
  w.Build_Controls();
  // Size, texts and positions are pinned to exact pixels; mapTo gives each button's place relative
  // to the window even when it sits inside another widget.
  EXPECT_EQ(w.size(), QSize(331, 162));
  EXPECT_EQ(w.windowTitle(), "Create New Configuration");
  EXPECT_EQ(w.P_Title->L_SW_Code->text(), "CF20431");
  EXPECT_EQ(w.P_Title->L_SW_Desc->text(), "Create New Configuration");
  EXPECT_EQ(w.Label1->text(), "Name of the new Configuration");
  EXPECT_EQ(w.Label1->pos(), QPoint(16, 70));
  EXPECT_EQ(w.E_New_Proj->geometry(), QRect(16, 94, 297, 21));
  EXPECT_EQ(w.E_New_Proj->toolTip(), "Insert here the name of new configuration");
  EXPECT_EQ(w.Btn_OK->mapTo(&w, QPoint(0, 0)), QPoint(85, 128));
  EXPECT_EQ(w.Btn_Cancel->mapTo(&w, QPoint(0, 0)), QPoint(203, 128));
  EXPECT_EQ(w.Btn_OK->text(), "OK");
  EXPECT_EQ(w.Btn_Cancel->toolTip(), "Cancel the New Configuration");
}

TEST_F(ProjectWindowsTest, NewChecksInOrderKeepTheTypedTextAndEnterActsAsOk) {
  Folders({"Plant"});
  Start();
  std::vector<std::string> texts_after_error;
  Click_With_Modal(Main().Btn_New, [&] {
    TFNew_Project &w = New();
    EXPECT_TRUE(w.E_New_Proj->text().isEmpty());
    // Each name fails a different check: empty, an existing folder, and a path that climbs out of
    // PROJECTS. The expected messages 107, 106, 105 come in that same order, one per name.
    for (const char *name : {"", "Plant", "../x"}) {
      w.E_New_Proj->setText(name);
      QTest::mouseClick(w.Btn_OK, Qt::LeftButton);
      texts_after_error.push_back(w.E_New_Proj->text().toStdString());
    }
    EXPECT_TRUE(w.isVisible());
    w.E_New_Proj->setText("Line 7");
    // Return in the edit acts as OK. It accepts the window and creates the project with its bin
    // folder.
    QTest::keyClick(w.E_New_Proj, Qt::Key_Return);
  });
  EXPECT_EQ(boxes.Messages(), (std::vector<int>{107, 106, 105}));
  EXPECT_EQ(boxes.shown[1].text,
            "Error! Name project is not valid because directory already exists");
  EXPECT_EQ(texts_after_error, (std::vector<std::string>{"", "Plant", "../x"}));
  EXPECT_EQ(New().result(), QDialog::Accepted);
  EXPECT_TRUE(fs::is_directory(dir / "PROJECTS/Line 7/bin"));
  EXPECT_EQ(Main().L_Name_Conf->text(), "Opened Configuration of the Converter : ");
  EXPECT_EQ(Label2(), "Line 7");
  // "../x" would have landed beside PROJECTS, so its absence shows the rejected name created
  // nothing.
  EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST_F(ProjectWindowsTest, NewEditIsEmptiedAtEveryShowingAndCancelChangesNothing) {
  Start();
  // Building the controls and filling the edit mimics an earlier showing, so the check inside
  // proves that each show empties the edit and focuses it.
  New().Build_Controls(); // as after an earlier showing
  New().E_New_Proj->setText("left over");
  Click_With_Modal(Main().Btn_New, [&] {
    EXPECT_TRUE(New().E_New_Proj->text().isEmpty());
    EXPECT_EQ(New().focusWidget(), New().E_New_Proj);
    New().E_New_Proj->setText("Typed");
    QTest::mouseClick(New().Btn_Cancel, Qt::LeftButton);
  });
  EXPECT_FALSE(ws.Project_Open());
  EXPECT_FALSE(fs::exists(dir / "PROJECTS/Typed"));
  EXPECT_EQ(Label2(), "Use Step1 to open or create new configuration");
}

TEST_F(ProjectWindowsTest, OpenPreselectsTheActiveProjectIgnoringCase) {
  // The hidden folder is left out of the list, and the rest are sorted regardless of letter case.
  // The active name "Plant" matches the folder "PLANT" only when case is ignored, so row 1 is
  // highlighted.
  Folders({"zeta", "PLANT", "alpha", ".hidden"});
  Start();
  ws.Project_Name = "Plant";
  ws.Project_Dir = dir / "PROJECTS/Plant";
  Click_With_Modal(Main().Btn_Open, [&] {
    EXPECT_EQ(Listed(), (QStringList{"alpha", "PLANT", "zeta"}));
    EXPECT_EQ(Open().ListBox1->currentRow(), 1);
    EXPECT_EQ(Open().Name_Conf, "PLANT");
    // Name_Conf follows the highlight as it moves, so OK opens zeta and its ParGen path.
    QTest::keyClick(Open().ListBox1, Qt::Key_Down);
    EXPECT_EQ(Open().Name_Conf, "zeta");
    QTest::mouseClick(Open().Btn_OK, Qt::LeftButton);
  });
  EXPECT_EQ(ws.Project_Name, "zeta");
  EXPECT_EQ(ws.Project_Dir, dir / "PROJECTS/zeta");
  EXPECT_EQ(ws.Files.File_ParGen, dir / "PROJECTS/zeta/ParGen.xml");
  EXPECT_EQ(Label2(), "zeta");
}

TEST_F(ProjectWindowsTest, OpenPreselectsTheExactNameWhereLetterCaseTellsFoldersApart) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows does not tell folders apart by letter case: there is one folder";
#endif
  Folders({"Plant", "plant", "PLANT"});
  dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>plant</projectname>"
                           "</lastproj></Conf_Settings>");
  Start();
  ASSERT_EQ(ws.Project_Dir, dir / "PROJECTS/plant");
  Click_With_Modal(Main().Btn_Open, [&] {
    // With three folders differing only in case, this is the expected order. The highlight must go
    // to the exact name of the open project, not to the first name that matches when case is
    // ignored.
    EXPECT_EQ(Listed(), (QStringList{"PLANT", "Plant", "plant"}));
    EXPECT_EQ(Open().ListBox1->currentItem()->text(), "plant");
    EXPECT_EQ(Open().Name_Conf, "plant");
    QTest::mouseClick(Open().Btn_OK, Qt::LeftButton);
  });
  EXPECT_EQ(ws.Project_Name, "plant") << "OK alone must not switch projects";
  EXPECT_EQ(ws.Project_Dir, dir / "PROJECTS/plant");
}

TEST_F(ProjectWindowsTest, OkWithNothingHighlightedOpensNothing) {
  Folders({"alpha", "beta", "gamma"});
  dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>beta</projectname>"
                           "</lastproj></Conf_Settings>");
  Start();
  Click_With_Modal(Main().Btn_Open, [&] {
    QListWidget *list = Open().ListBox1;
    // The active project beta is preselected, so one Down moves to gamma.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(Open().Name_Conf, "gamma");
    // A click below the last entry clears the highlight.
    const QPoint empty(10, list->viewport()->height() - 4);
    ASSERT_EQ(list->itemAt(empty), nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(Open().Name_Conf, "");
    QTest::mouseClick(Open().Btn_OK, Qt::LeftButton);
  });
  EXPECT_FALSE(Open().isVisible());
  EXPECT_EQ(ws.Project_Name, "beta");
  EXPECT_EQ(ws.Project_Dir, dir / "PROJECTS/beta");
  EXPECT_EQ(ws.Files.File_ParGen, dir / "PROJECTS/beta/ParGen.xml");
  EXPECT_EQ(Label2(), "beta");

  // With no project open the same OK leaves none open.
  Open_Project_Named(ws, "");
  Main().Show_Project_State();
  Click_With_Modal(Main().Btn_Open, [&] {
    QListWidget *list = Open().ListBox1;
    ASSERT_EQ(Open().Name_Conf, "alpha");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(10, list->viewport()->height() - 4));
    QTest::mouseClick(Open().Btn_OK, Qt::LeftButton);
  });
  EXPECT_FALSE(ws.Project_Open());
  EXPECT_EQ(Label2(), "Use Step1 to open or create new configuration");
}

// Enter on the highlighted project is the keyboard's OK (either Enter key); on a focused Cancel
// it cancels.
TEST_F(ProjectWindowsTest, EnterInTheOpenWindowActsAsOk) {
  Folders({"alpha", "beta", "gamma"});
  dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>alpha</projectname>"
                           "</lastproj></Conf_Settings>");
  Start();
  // Each case starts from the project that the previous case opened: alpha then Down gives beta,
  // beta then Down gives gamma, and on gamma a Return on the focused Cancel changes nothing.
  const struct {
    Qt::Key key;
    bool on_cancel;
    const char *opened;
  } cases[] = {{Qt::Key_Return, false, "beta"},
               {Qt::Key_Enter, false, "gamma"},
               {Qt::Key_Return, true, "gamma"}};
  for (const auto &test : cases) {
    Click_With_Modal(Main().Btn_Open, [&] {
      QListWidget *list = Open().ListBox1;
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Down);
      QWidget *target = list;
      if (test.on_cancel) {
        Open().Btn_Cancel->setFocus();
        target = Open().Btn_Cancel;
      }
      QTest::keyClick(target, test.key);
      // If Enter did not close the window, rejecting it ends the modal loop so the next case can
      // run.
      if (Open().isVisible()) {
        ADD_FAILURE() << "Enter left the window open";
        Open().reject();
      }
    });
    EXPECT_EQ(ws.Project_Name, test.opened);
    EXPECT_EQ(Label2(), test.opened);
  }
}

TEST_F(ProjectWindowsTest, OpenPreselectsTheFirstWhenTheActiveFolderIsGone) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows the main window's watch of the open project holds its folder, so "
                  "the folder cannot go while the program runs: to be mended";
#endif
  Folders({"beta", "alpha"});
  std::filesystem::create_directories(dir / "PROJECTS/Gone");
  dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>Gone</projectname>"
                           "</lastproj></Conf_Settings>");
  Start();
  // The remembered folder is removed after start. With no match, the preselection falls back to
  // row 0, alpha, and Cancel keeps the stale name.
  fs::remove_all(dir / "PROJECTS/Gone");
  Click_With_Modal(Main().Btn_Open, [&] {
    EXPECT_EQ(Open().ListBox1->currentRow(), 0);
    EXPECT_EQ(Open().Name_Conf, "alpha");
    QTest::mouseClick(Open().Btn_Cancel, Qt::LeftButton);
  });
  EXPECT_EQ(ws.Project_Name, "Gone") << "Cancel changes nothing";
}

TEST_F(ProjectWindowsTest, OkOnAnEmptyListLeavesNoProjectOpen) {
#ifdef _WIN32
  GTEST_SKIP() << "hangs under wine since Enter became the Open window's OK: to be found";
#endif
  Folders({"Plant"});
  dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>Plant</projectname>"
                           "</lastproj></Conf_Settings>");
  Start();
  ASSERT_TRUE(ws.Project_Open());
  // With the only folder gone the list is empty, and OK closes the open project instead of keeping
  // it.
  fs::remove_all(dir / "PROJECTS/Plant");
  Click_With_Modal(Main().Btn_Open, [&] {
    EXPECT_EQ(Open().ListBox1->count(), 0);
    EXPECT_EQ(Open().Name_Conf, "");
    QTest::mouseClick(Open().Btn_OK, Qt::LeftButton);
  });
  EXPECT_FALSE(ws.Project_Open());
  EXPECT_EQ(ws.Project_Name, "");
  EXPECT_EQ(Main().L_Name_Conf->text(), "None Configuration Opened ");
  // With no project open, Btn_Prm_Gen must answer with message 18 and nothing else.
  QTest::mouseClick(Main().Btn_Prm_Gen, Qt::LeftButton);
  EXPECT_EQ(boxes.Messages(), (std::vector<int>{18}));
}

TEST_F(ProjectWindowsTest, OpenWindowIsSizeableAndKeepsItsButtonsRight) {
  Start();
  TFOpenConf &w = Open();
  w.Build_Controls();
  EXPECT_EQ(w.size(), QSize(377, 351));
  EXPECT_EQ(w.windowTitle(), "Open Configuration");
  EXPECT_EQ(w.Label1->text(), "List of Avaliable Configurations");
  EXPECT_EQ(w.ListBox1->geometry().topLeft(), QPoint(16, 94));
  w.show();
  // processEvents lets the layout apply the resize. The list's right edge stays 16 px from the
  // window edge (right() is inclusive, hence -1), Cancel's right edge (x + 110) stays 16 px in,
  // and OK's top lands at 420 - 40 + 6 = 386.
  w.resize(500, 420);
  QApplication::processEvents();
  EXPECT_EQ(w.ListBox1->geometry().right(), 500 - 16 - 1);
  EXPECT_EQ(w.Btn_Cancel->mapTo(&w, QPoint(0, 0)).x() + 110, 500 - 16);
  EXPECT_EQ(w.Btn_OK->mapTo(&w, QPoint(0, 0)).y(), 420 - 40 + 6);
  w.hide();
}

TEST_F(ProjectWindowsTest, LanguageChangeReachesBothWindows) {
  // Only two entries are translated: STR0100 becomes New's title and STR0202 becomes Open's label.
  // Open's label is checked after Build_Controls.
  dir.Write("LANGUAGE/Italiano.lng", "STR0100 = Nuova configurazione\nSTR0202 = Elenco\n");
  Start();
  ws.Language_Name = "Italiano";
  Load_Language(ws);
  Main().Change_Language();
  EXPECT_EQ(New().windowTitle(), "Nuova configurazione");
  Open().Build_Controls();
  EXPECT_EQ(Open().Label1->text(), "Elenco");
}

} // namespace
