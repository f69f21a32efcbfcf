/*
 * Drives the Ethernet update dialog with Qt test events against a temporary program folder. Each
 * test gets a fresh Workspace, a RecordingMessageBoxes that captures every box instead of showing
 * it, and a TFBoot window built over both. Tests that get past the address check replace the
 * device check with a ScriptedEcho, whose clock also becomes the window's clock. A StandInUpdater
 * records whether it was started and with which job. The tests cover layout, focus and address
 * entry, and then each path after Execute: the device answers or stays silent, the address is
 * unusable, the updater is still running, cannot start or has ended, and the job file cannot be
 * written.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QInputDevice>
#include <QLabel>
#include <QLineEdit>
#include <QPointingDevice>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "common/AtomicFile.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "support/core/RecordingMessageBoxes.h"
#include "support/core/ScriptedEcho.h"
#include "support/core/StandInUpdater.h"
#include "support/core/TempDir.h"
#include "update/EchoClient.h"
#include "update/TFBoot.h"
#include "update/UpdateJob.h"
#include "widgets/FlatButton.h"
#include "widgets/TitlePanel.h"

// Readable QString values in failure messages.
static void PrintTo(const QString &text, std::ostream *out) {
  *out << '"' << text.toStdString() << '"';
}

namespace fs = std::filesystem;

namespace {

using Kind = RecordingMessageBoxes::Kind;

// The program's folder in `dir`, a project open, English texts, the start-up choices.
Workspace Test_Workspace(const TempDir &dir) {
  Workspace workspace;
  Build_Default_Messages(workspace.Message_Table);
  // The title panel shows this code: LayoutTextsAndHints expects L_SW_Code to read it back
  // unchanged.
  workspace.SW_Code = "CF20431";
  // The job file Ethernet_Update.xml and the updater Ethernet_Update.exe are expected in this same
  // temporary folder.
  workspace.Exe_Dir = dir.Path();
  workspace.Master_Dir = dir / "MASTER";
  workspace.Project_Name = "Plant";
  // The project folder is only named here. Make_Project, or the test itself, creates it when a
  // compile or an update history needs it.
  workspace.Project_Dir = dir / "PROJECTS" / "Plant";
  return workspace;
}

// The members at the bottom are built in declaration order: dir, then workspace from dir, then
// boxes, then window from workspace and boxes.
class TFBootTest : public testing::Test {
protected:
  // A project whose Set Communication was confirmed: sending it asks nothing.
  void Make_Project() {
    // Without ParGen.xml beside the compiled project, the window asks message 2686 before it sends
    // the configuration (AProjectWithoutItsParametersAsksBeforeItsConfigurationIsSent).
    fs::create_directories(workspace.Project_Dir);
    std::ofstream(workspace.Project_Dir / "ParGen.xml") << "<Par_Gen/>";
  }
  // Each test starts with a 5000 ms wait for the updater. Tests that need the updater to outlast
  // the wait lower Updater_Limit themselves.
  void SetUp() override { window.Updater_Limit = std::chrono::milliseconds(5000); }
  // Several tests call reject and then Show again, so that the window runs its showing logic anew
  // from the workspace.
  void Show() {
    window.show();
    ASSERT_TRUE(window.isVisible());
  }
  // Types each character into whichever field has the focus at that moment.
  void Type(const std::string &keys) {
    // The focus widget is looked up again for each key. After a dot moves the focus, the following
    // digits therefore land in the next field.
    for (const char key : keys)
      QTest::keyClick(window.focusWidget(), key);
  }
  // The four address fields in order E_IP1 to E_IP4, so a whole address can be compared against
  // one list.
  QStringList Fields() const {
    return {window.E_IP1->text(), window.E_IP2->text(), window.E_IP3->text(), window.E_IP4->text()};
  }
  // texts needs at least four entries. setText fills the fields directly, so no key or focus
  // handling runs.
  void Set_Fields(const QStringList &texts) {
    QLineEdit *fields[] = {window.E_IP1, window.E_IP2, window.E_IP3, window.E_IP4};
    for (int i = 0; i < 4; ++i)
      fields[i]->setText(texts[i]);
  }
  // The check answers from a script on the script's clock.
  ScriptedEcho &Scripted(std::vector<ScriptedEcho::Reply> script) {
    // Each call puts a new client into window.Ping and a new Tick. Tests therefore script again
    // before each press that must reach the check.
    auto client = std::make_unique<ScriptedEcho>();
    client->script = std::move(script);
    ScriptedEcho &ref = *client;
    window.Ping = std::move(client);
    // The lambda holds a reference to the client the window now owns, so the window's time comes
    // from the script's clock. The reference stays valid only as long as the window keeps that
    // client.
    window.Tick = [&ref] { return ref.Now(); };
    return ref;
  }
  // The state a press that fails or is cancelled must leave: no job file, no updater start, and
  // the workspace's address, option and read-back choice still at their start-up values.
  void Expect_Nothing_Done(const StandInUpdater &updater) {
    EXPECT_FALSE(fs::exists(dir / "Ethernet_Update.xml"));
    EXPECT_FALSE(updater.Read()) << "the updater was started";
    EXPECT_EQ(workspace.Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(workspace.Update_Option_Index, 0);
    EXPECT_TRUE(workspace.Update_Read_Back);
  }

  // Declared first because workspace is built from it, and window is built from workspace and
  // boxes. Reordering these members would hand the window members that are not built yet.
  TempDir dir;
  Workspace workspace = Test_Workspace(dir);
  RecordingMessageBoxes boxes;
  TFBoot window{workspace, boxes, nullptr};
};

TEST_F(TFBootTest, LayoutTextsAndHints) {
  Show();
  EXPECT_EQ(window.size(), QSize(449, 230));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.windowTitle(), "Update Device by Ethernet (UDP)");
  EXPECT_EQ(window.L_SW_Code->text(), "CF20431");
  EXPECT_EQ(window.L_SW_Desc->text(), "Update Device Using the Ethernet Port");
  // The four panels stack without gaps: 0+69 = 69, 69+49 = 118, 118+72 = 190 and 190+40 = 230,
  // which is the window's fixed height.
  EXPECT_EQ(window.P_Title->geometry(), QRect(0, 0, 449, 69));
  EXPECT_EQ(window.P_IP_Address->geometry(), QRect(0, 69, 449, 49));
  EXPECT_EQ(window.P_Options->geometry(), QRect(0, 118, 449, 72));
  EXPECT_EQ(window.P_Buttons->geometry(), QRect(0, 190, 449, 40));
  EXPECT_EQ(window.L_IP_Address->text(), "Insert the IP Address of Device");
  EXPECT_EQ(window.L_IP_Address->pos(), QPoint(16, 4));
  EXPECT_EQ(window.L_Update_Option->text(), "Select Update Options");
  EXPECT_EQ(window.L_Update_Option->pos(), QPoint(16, 4));

  // Each control with its expected geometry and tooltip. A failed geometry check prints the hint,
  // which tells which control failed.
  struct Control {
    QWidget *widget;
    QRect geometry;
    QString hint;
  } controls[] = {
      {window.E_IP1, {35, 23, 41, 21}, "Insert first byte of IP Address"},
      {window.E_IP2, {91, 23, 41, 21}, "Insert second byte of IP Address"},
      {window.E_IP3, {147, 23, 41, 21}, "Insert third byte of IP Address"},
      {window.E_IP4, {203, 23, 41, 21}, "Insert fourth byte of IP Address"},
      {window.CB_Update_Options, {35, 23, 382, 22}, "Select the operation to do in update"},
      {window.CB_Update_Option_Read_Back,
       {16, 50, 401, 17},
       "Enable or disable the possibility to read back the Firmware/Configuration"},
      {window.Btn_Cancel, {16, 6, 110, 28}, "Exit without to do the Update"},
      {window.Btn_Update, {132, 6, 228, 28}, "Start the update of Device"},
  };
  for (const Control &c : controls) {
    EXPECT_EQ(c.widget->geometry(), c.geometry) << c.hint.toStdString();
    EXPECT_EQ(c.widget->toolTip(), c.hint);
  }
  // The dots between the address fields are found by their text among the panel's labels. The
  // expected positions are listed in the order findChildren returns them.
  QStringList dots;
  for (QLabel *label : window.P_IP_Address->findChildren<QLabel *>())
    if (label->text() == ".")
      dots << QString::number(label->x()) + "," + QString::number(label->y());
  EXPECT_EQ(dots, (QStringList{"83,31", "139,31", "193,31"}));

  // ASSERT stops the test when the count differs, so the item texts below are compared only
  // against exactly three items.
  ASSERT_EQ(window.CB_Update_Options->count(), 3);
  EXPECT_FALSE(window.CB_Update_Options->isEditable());
  EXPECT_EQ(window.CB_Update_Options->itemText(0), "Firmware + Configuration");
  EXPECT_EQ(window.CB_Update_Options->itemText(1), "Firmware");
  EXPECT_EQ(window.CB_Update_Options->itemText(2), "Configuration");
  EXPECT_EQ(window.CB_Update_Option_Read_Back->text(), "Read Back");
  EXPECT_EQ(window.Btn_Cancel->text(), "Cancel");
  EXPECT_EQ(window.Btn_Update->text(), "Execute Update Firmware");
}

TEST_F(TFBootTest, TabOrderGoesThroughAddressThenOptionsThenButtons) {
  Show();
  // The list starts with the focus the window has when first shown. Seven Tab presses then visit
  // all eight controls in turn.
  std::vector<QWidget *> visited{window.focusWidget()};
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    visited.push_back(window.focusWidget());
  }
  EXPECT_EQ(visited,
            (std::vector<QWidget *>{window.E_IP1, window.E_IP2, window.E_IP3, window.E_IP4,
                                    window.CB_Update_Options, window.CB_Update_Option_Read_Back,
                                    window.Btn_Cancel, window.Btn_Update}));
}

TEST_F(TFBootTest, FirstShowingAfterAFreshStart) {
  Show();
  EXPECT_EQ(Fields(), (QStringList{"192", "168", "2", "205"}));
  EXPECT_EQ(window.CB_Update_Options->currentIndex(), 0);
  EXPECT_TRUE(window.CB_Update_Option_Read_Back->isChecked());
  EXPECT_EQ(window.focusWidget(), window.E_IP1);
  EXPECT_EQ(window.E_IP1->selectedText(), "192");
  // Once the window has been shown, Form_Type reads 1.
  EXPECT_EQ(window.Form_Type, 1);
}

TEST_F(TFBootTest, ShowingTakesTheRememberedChoicesAndKeepsTheFieldsWhenTheAddressDoesNotSplit) {
  workspace.Last_IP_Address = " 10 . 1.2.3";
  workspace.Update_Option_Index = 2;
  workspace.Update_Read_Back = false;
  Show();
  // The remembered address is split on dots, with spaces around each part dropped: " 10 . 1.2.3"
  // gives 10, 1, 2 and 3.
  EXPECT_EQ(Fields(), (QStringList{"10", "1", "2", "3"}));
  EXPECT_EQ(window.CB_Update_Options->currentIndex(), 2);
  EXPECT_FALSE(window.CB_Update_Option_Read_Back->isChecked());
  window.reject();

  // Each showing below starts with the fields at a, b, c and d. An empty address, one with three
  // parts and one with a part of 300 are all left unsplit, so the fields keep those letters.
  Set_Fields({"a", "b", "c", "d"});
  for (const char *address : {"", "10.1.2", "10.1.2.300"}) {
    workspace.Last_IP_Address = address;
    Show();
    EXPECT_EQ(Fields(), (QStringList{"a", "b", "c", "d"})) << address;
    window.reject();
  }
}

TEST_F(TFBootTest, DotMovesToTheNextFieldAndNeverReachesTheText) {
  Show();
  // Each field taking the focus has its text selected, so typing replaces it.
  Type("10.0.0.1");
  EXPECT_EQ(Fields(), (QStringList{"10", "0", "0", "1"}));
  EXPECT_EQ(window.focusWidget(), window.E_IP4);
  // Past the fourth field a dot has nowhere to go and is dropped, while x is typed: E_IP4 goes
  // from "1" to "1x".
  Type(".x.");
  EXPECT_EQ(Fields(), (QStringList{"10", "0", "0", "1x"})) << "other keys reach the field";
  EXPECT_EQ(window.focusWidget(), window.E_IP4);

  // With E_IP4 disabled, a dot typed in E_IP3 cannot move the focus on.
  window.E_IP4->setEnabled(false);
  window.E_IP3->setFocus();
  window.E_IP3->setText("7");
  // The cursor goes to the end with nothing selected. A dot that reached the text would therefore
  // show as "7.".
  window.E_IP3->end(false);
  Type(".");
  EXPECT_EQ(window.focusWidget(), window.E_IP3) << "a field that cannot take the focus";
  EXPECT_EQ(window.E_IP3->text(), "7");
}

TEST_F(TFBootTest, AnsweringDeviceGetsTheJobAndTheUpdaterWhileTheWindowStaysOpen) {
  std::string why;
  if (!Icmp_Available(&why))
    GTEST_SKIP() << "this process may not open an ICMP socket: " << why;
  StandInUpdater updater(dir.Path(), 0);
  Show();
  Set_Fields({"127", "0", "0", "1"});
  window.CB_Update_Options->setCurrentIndex(2);
  window.CB_Update_Option_Read_Back->setChecked(false);
  // Update Device UDP compiles the project before it shows the window.
  Make_Project();
  ASSERT_TRUE(Compile_Project(workspace).Ok());
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);

  // gtest evaluates the streamed message only when the expectation fails, so front() is read only
  // when the list is not empty.
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
  // ping_res is 1 after the device answers, and 0 when the address could not be used
  // (AddressThatCannotBeUsedGivesTheError).
  EXPECT_EQ(window.ping_res, 1);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(workspace.Last_IP_Address, "127.0.0.1");
  EXPECT_EQ(workspace.Update_Option_Index, 2);
  EXPECT_FALSE(workspace.Update_Read_Back);
  // The expected job comes from Job_Document, built from the choices made above. Index 2 is the
  // Configuration item. The file is compared byte for byte against it, so the test does not fix
  // the job's text.
  Update_Choice choice;
  choice.IP = {"127", "0", "0", "1"};
  choice.Option = Configuration_Only;
  choice.Read_Back = false;
  const std::string job = Job_Document(choice, workspace.Master_Dir, workspace.Project_Dir);
  EXPECT_EQ(Read_Whole_File(dir / "Ethernet_Update.xml"), job);
  const auto record = updater.Read();
  ASSERT_TRUE(record) << "the updater was not started";
  EXPECT_TRUE(record->args.empty());
  EXPECT_EQ(record->job, job) << "the job was there before the updater started";
  // A started update leaves exactly one record in the project's history.
  EXPECT_EQ(List_Update_History(workspace.Project_Dir).Records.size(), 1u);
}

TEST_F(TFBootTest, SilentDeviceGivesTheWarningAndNothingIsRemembered) {
  StandInUpdater updater(dir.Path(), 0);
  // Every echo is lost. On the script's clock, 13 echoes go out before the 5000 ms limit from
  // SetUp is reached.
  ScriptedEcho &echo = Scripted({ScriptedEcho::Lost});
  Show();
  Set_Fields({"127", "0", "0", "5"});
  window.CB_Update_Options->setCurrentIndex(2);
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, Kind::Warning);
  EXPECT_EQ(boxes.shown[0].message, 836);
  EXPECT_EQ(boxes.shown[0].text, "Device Not Found!");
  EXPECT_EQ(echo.echoes, 13) << "given up after 5000 ms";
  EXPECT_EQ(echo.hosts[0], "127.0.0.5");
  Expect_Nothing_Done(updater);

  // Showing again reloads the option from the workspace. It still holds 0, because the failed
  // check stored nothing.
  window.reject();
  Show();
  EXPECT_EQ(window.CB_Update_Options->currentIndex(), 0)
      << "the option remembered from the last successful check";
}

TEST_F(TFBootTest, AddressThatCannotBeUsedGivesTheError) {
  StandInUpdater updater(dir.Path(), 0);
  // A part that is not a number, and four empty parts, both fail before any echo is sent.
  const QStringList addresses[] = {{"abc", "168", "2", "205"}, {"", "", "", ""}};
  for (const QStringList &fields : addresses) {
    // Boxes accumulate across rounds, so they are emptied before each address.
    boxes.shown.clear();
    Show();
    Set_Fields(fields);
    QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, Kind::Error);
    // The text expected below joins the fields with dots, so four empty fields appear as "..." in
    // quotes.
    EXPECT_EQ(boxes.shown[0].message, 837);
    // The system's reason beneath the message.
    EXPECT_EQ(boxes.shown[0].text, "Error!!! Check the Ip Address\n\"" +
                                       fields.join('.').toStdString() + "\" is no IPv4 address");
    EXPECT_EQ(window.ping_res, 0);
    Expect_Nothing_Done(updater);
    window.reject();
  }
}

TEST_F(TFBootTest, EchoThatCannotBeSentAfterAnAnswerAlsoGivesTheError) {
  StandInUpdater updater(dir.Path(), 0);
  // The first echo is answered and the second cannot be sent. The send error is reported even
  // though an answer came first, and nothing is done.
  Scripted({ScriptedEcho::Answer, ScriptedEcho::Cannot_Send});
  Show();
  // No fields are set, so the check goes to the default address the window shows on its first
  // showing.
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  EXPECT_EQ(boxes.Messages(), std::vector<int>{837});
  EXPECT_EQ(boxes.shown[0].text, "Error!!! Check the Ip Address\ncannot send");
  EXPECT_EQ(window.ping_res, 1);
  Expect_Nothing_Done(updater);
}

TEST_F(TFBootTest, UpdateButtonIsDisabledWhileTheCheckRuns) {
  Make_Project();
  StandInUpdater updater(dir.Path(), 0);
  ScriptedEcho &echo = Scripted({ScriptedEcho::Answer});
  std::vector<bool> enabled;
  // during runs while an echo is outstanding. It records whether the button is enabled, and on its
  // first call it presses the button again.
  echo.during = [&] {
    enabled.push_back(window.Btn_Update->isEnabled());
    // A second press during the check must not start a second one.
    if (enabled.size() == 1)
      QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  };
  Show();
  Set_Fields({"127", "0", "0", "1"});
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  // Two echoes in all, and the button disabled at each of them, show that the second press started
  // no second check.
  EXPECT_EQ(echo.echoes, 2);
  EXPECT_EQ(enabled, (std::vector<bool>{false, false}));
  // Once the check has ended, the button is enabled again.
  EXPECT_TRUE(window.Btn_Update->isEnabled());
  EXPECT_TRUE(updater.Read());
}

TEST_F(TFBootTest, CancelDuringTheCheckEndsItAtOnceAndGivesUpTheUpdate) {
  StandInUpdater updater(dir.Path(), 0);
  // Once with a device that answers and once with a silent one. In both rounds, Cancel during the
  // first echo closes the window as rejected.
  for (const ScriptedEcho::Reply reply : {ScriptedEcho::Answer, ScriptedEcho::Lost}) {
    // A new client and clock each round. The during lambda captures this round's echo by
    // reference.
    ScriptedEcho &echo = Scripted({reply});
    echo.during = [&] {
      if (echo.echoes == 1)
        QTest::mouseClick(window.Btn_Cancel, Qt::LeftButton);
    };
    Show();
    Set_Fields({"127", "0", "0", "1"});
    QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
    EXPECT_EQ(echo.echoes, 1) << "no echo is sent after Cancel";
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(window.Btn_Update->isEnabled()) << "the next showing can update";
    Expect_Nothing_Done(updater);
  }
}

TEST_F(TFBootTest, PressesWhileTheUpdaterRunsStartNothingAndTheWindowSaysItRuns) {
  // Update Device UDP compiles the project before it shows the window.
  Make_Project();
  ASSERT_TRUE(Compile_Project(workspace).Ok());
  StandInUpdater updater(dir.Path(), 0.6);
  Scripted({ScriptedEcho::Answer});
  Show();
  Set_Fields({"127", "0", "0", "1"});
  // The wait answers no window messages: a press during it is queued, as the window system
  // would queue the user's clicks and keys.
  QString line_during_wait;
  // The mouse events posted from the other thread need the button's local and global positions,
  // worked out here on the main thread.
  const QPoint centre = window.Btn_Update->rect().center();
  const QPoint global = window.Btn_Update->mapToGlobal(centre);
  // The events made in the other thread take the default devices: made here, they belong to the
  // application and are freed with it.
  QInputDevice::primaryKeyboard();
  QPointingDevice::primaryPointingDevice();
  // After 300 ms it reads the state line, then queues a mouse press and release and a space press
  // and release on the button. Posted events wait until the main thread next processes events.
  std::thread presser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    line_during_wait = window.L_Updater_State->text();
    // The press carries the left button as held, and the release carries no button held.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(
          window.Btn_Update,
          new QMouseEvent(type, centre, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier));
    // The space press and release are queued on the button as well, as a second way of pressing
    // it.
    QCoreApplication::postEvent(
        window.Btn_Update, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(
        window.Btn_Update, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
  });
  window.Btn_Update->setFocus();
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  // The presser has queued all four events before the loop below delivers them, after the wait has
  // ended.
  presser.join();
  // Several passes let every queued press arrive. The expectations below show they started no
  // second run.
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(line_during_wait,
            "The updater is running: the configurator waits until it ends, at most 5 s.");
  EXPECT_EQ(updater.Runs(), 1) << "a press during the wait started another update";
  EXPECT_EQ(window.L_Updater_State->text(), "The updater ended with exit status 0.");
  EXPECT_TRUE(window.Btn_Update->isEnabled());
  EXPECT_TRUE(boxes.shown.empty());

  // A press after the wait updates again.
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  EXPECT_EQ(updater.Runs(), 2);
}

// A project whose Set Communication was never confirmed would send the compiler's initial
// values: the window asks before it sends its configuration, and only then.
TEST_F(TFBootTest, AProjectWithoutItsParametersAsksBeforeItsConfigurationIsSent) {
  // Only the folder is made, with no ParGen.xml, so the compiled project keeps its initial values
  // and the window asks 2686 first.
  fs::create_directories(workspace.Project_Dir);
  ASSERT_TRUE(Compile_Project(workspace).Ok());
  StandInUpdater updater(dir.Path(), 0);
  Show();
  Set_Fields({"127", "0", "0", "1"});
  // The first answer is No: the question is shown, no updater runs and the button is enabled
  // again.
  boxes.answers = {false};
  Scripted({ScriptedEcho::Answer});
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  ASSERT_EQ(boxes.Messages(), std::vector<int>{2686});
  // The question's text quotes the initial values that would be sent.
  EXPECT_NE(boxes.shown[0].text.find("baud rate 0, Modbus slave address 0"), std::string::npos);
  EXPECT_EQ(updater.Runs(), 0);
  EXPECT_TRUE(window.Btn_Update->isEnabled());

  boxes.shown.clear();
  // This time the answer is Yes: the same question is shown, and then the updater runs once.
  boxes.answers = {true};
  Scripted({ScriptedEcho::Answer});
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  EXPECT_EQ(boxes.Messages(), std::vector<int>{2686});
  EXPECT_EQ(updater.Runs(), 1);

  // Firmware only sends no configuration: nothing to ask.
  boxes.shown.clear();
  window.CB_Update_Options->setCurrentIndex(1);
  Scripted({ScriptedEcho::Answer});
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(updater.Runs(), 2);
}

// An updater left running at the limit still works on the device with its job: Execute starts no
// second one beside it, over its job file, until the first has ended.
TEST_F(TFBootTest, ExecuteStartsNothingWhileAnUpdaterLeftRunningStillRuns) {
  Make_Project();
  ASSERT_TRUE(Compile_Project(workspace).Ok());
  StandInUpdater updater(dir.Path(), 2);
  window.Updater_Limit = std::chrono::milliseconds(300);
  Scripted({ScriptedEcho::Answer});
  Show();
  Set_Fields({"127", "0", "0", "1"});
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  ASSERT_TRUE(boxes.shown.empty());
  // The job as the first run wrote it, kept to show that the refused press does not touch it.
  const auto job = Read_Whole_File(dir / "Ethernet_Update.xml");
  ASSERT_TRUE(job);

  Scripted({ScriptedEcho::Answer});
  // A different address, so a rewritten job file would differ from the saved one.
  Set_Fields({"127", "0", "0", "2"});
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  ASSERT_EQ(boxes.Messages(), std::vector<int>{2772});
  EXPECT_EQ(boxes.shown[0].text, "The updater started before is still running. Start the next "
                                 "update once it has ended.");
  EXPECT_EQ(Read_Whole_File(dir / "Ethernet_Update.xml"), job) << "the job file was rewritten";
  EXPECT_EQ(updater.Runs(), 1);

  // Once it has ended, Execute updates again.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (window.Updater_Runs_On->load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_FALSE(window.Updater_Runs_On->load()) << "the first updater never ended";
  boxes.shown.clear();
  window.Updater_Limit = std::chrono::milliseconds(5000);
  updater = StandInUpdater(dir.Path(), 0);
  Scripted({ScriptedEcho::Answer});
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(updater.Runs(), 1);
  EXPECT_NE(Read_Whole_File(dir / "Ethernet_Update.xml"), job);
}

TEST_F(TFBootTest, HowTheUpdaterEndedShowsInALineOfTheWindow) {
  // Update Device UDP compiles the project before it shows the window.
  Make_Project();
  ASSERT_TRUE(Compile_Project(workspace).Ok());
  const struct {
    double seconds;
    int exit_status;
    std::chrono::milliseconds limit;
    QString line;
    std::string recorded;
  } cases[] = {
      {0, 0, std::chrono::milliseconds(5000), "The updater ended with exit status 0.",
       "exit status 0"},
      {0, 3, std::chrono::milliseconds(5000), "The updater ended with exit status 3.",
       "exit status 3"},
      {3, 0, std::chrono::milliseconds(300),
       "The updater is still running after 1 s; the configurator no longer waits for it.",
       "still running after 1 s"},
  };
  // Every case updates the same project, so records accumulate. front() must be the newest record
  // for each case to match.
  for (const auto &c : cases) {
    StandInUpdater updater(dir.Path(), c.seconds, c.exit_status);
    Scripted({ScriptedEcho::Answer});
    window.Updater_Limit = c.limit;
    Show();
    QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
    EXPECT_EQ(window.L_Updater_State->text(), c.line);
    // The state line has a fixed box 187 wide and 43 high. heightForWidth checks that each text
    // wraps within that height.
    EXPECT_EQ(window.L_Updater_State->geometry(), QRect(254, 4, 187, 43));
    EXPECT_LE(window.L_Updater_State->heightForWidth(187), 43) << "the line shows whole";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(updater.Runs(), 1);
    // The record of the update keeps how the updater ended.
    const Update_History history = List_Update_History(workspace.Project_Dir);
    ASSERT_FALSE(history.Records.empty());
    EXPECT_EQ(history.Records.front().Manifest.Updater_Ending, c.recorded);
    window.reject();
    Show();
    // reject and Show clear the line, so it describes only the run started during that showing.
    EXPECT_EQ(window.L_Updater_State->text(), "") << "a new showing starts without it";
    window.reject();
  }
}

TEST_F(TFBootTest, UpdaterThatCannotStartIsReportedWithTheReason) {
#ifdef _WIN32
  // On Windows the test is skipped.
  GTEST_SKIP() << "the reasons are a POSIX system's (no execute bit, no wine for a Windows "
                  "program); the Windows shell's own reasons are tested with the core";
#else
  Make_Project();
  // The updater's path is part of the expected error text.
  const fs::path updater = dir / "Ethernet_Update.exe";
  // Each case makes the updater file, or leaves it missing, and gives the system's reason expected
  // after the path.
  const struct {
    const char *what;
    std::function<void()> make;
    std::string reason;
  } cases[] = {
      {"missing", [] {}, "No such file or directory"},
      {"not executable",
       [&] {
         dir.Write("Ethernet_Update.exe", "#!/bin/sh\n");
         fs::permissions(updater, fs::perms::owner_read | fs::perms::owner_write);
       },
       "Permission denied"},
      {"a Windows program and no wine",
       [&] { dir.Write("Ethernet_Update.exe", std::string("MZ\x90\0", 4)); },
       "It is a Windows program: install wine to run it on this system."},
  };
  // No wine on this PATH.
  struct Path_Guard {
    // The destructor puts the saved PATH back when the test ends, including after an ASSERT
    // returns early.
    std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
    ~Path_Guard() { ::setenv("PATH", old.c_str(), 1); }
  } path_guard;
  fs::create_directories(dir / "empty");
  ::setenv("PATH", (dir / "empty").c_str(), 1);
  for (const auto &c : cases) {
    // Removed first, so each case starts from exactly what its make function creates.
    fs::remove(updater);
    c.make();
    boxes.shown.clear();
    Scripted({ScriptedEcho::Answer});
    Show();
    QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
    EXPECT_EQ(boxes.shown[0].kind, Kind::Error) << c.what;
    EXPECT_EQ(boxes.shown[0].message, 2681) << c.what;
    EXPECT_EQ(boxes.shown[0].text,
              "The updater could not be started:\n" + updater.string() + "\n" + c.reason);
    // The job is written before the updater is started, so it is there even when the start fails.
    EXPECT_TRUE(fs::exists(dir / "Ethernet_Update.xml")) << "the job was written all the same";
    EXPECT_TRUE(List_Update_History(workspace.Project_Dir).Records.empty())
        << "an update that never started keeps no record";
    EXPECT_EQ(window.L_Updater_State->text(), "") << c.what;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Btn_Update->isEnabled());
    window.reject();
  }
#endif
}

TEST_F(TFBootTest, JobFileThatCannotBeWrittenStopsBeforeTheUpdater) {
  Make_Project();
  StandInUpdater updater(dir.Path(), 0);
  Scripted({ScriptedEcho::Answer});
  // A folder stands where the job file goes, so the job cannot be written.
  fs::create_directories(dir / "Ethernet_Update.xml" / "in-the-way");
  Show();
  Set_Fields({"127", "0", "0", "1"});
  QTest::mouseClick(window.Btn_Update, Qt::LeftButton);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, Kind::Error);
  // Platform_Text carries the system's own text, which must name the file.
  EXPECT_EQ(boxes.shown[0].message, MessageBoxes::Platform_Text);
  EXPECT_NE(boxes.shown[0].text.find("Ethernet_Update.xml"), std::string::npos);
  EXPECT_FALSE(updater.Read()) << "the updater was started";
  EXPECT_TRUE(window.isVisible());
}

} // namespace
