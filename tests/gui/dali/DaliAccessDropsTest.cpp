// The DALI Access window's OK and what the tables do not keep; an event named in another letter
// case in Event / Value.
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "dali/FunctionsPage.h"
#include "dali/GridView.h"
#include "dali/TFDALI_Access.h"
#include "localisation/AddedMessages.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "support/core/RecordingMessageBoxes.h"
#include "support/core/TempDir.h"
#include "widgets/FlatButton.h"

namespace {

// Each test gets a fresh temporary project folder, a workspace whose two DALI file paths point
// into it, a message-box recorder whose answers the test queues, and a window built over them.
class DaliAccessDrops : public testing::Test {
protected:
  // The body runs after every member has been constructed, the window included, so the messages
  // and paths set here are in place before any test shows the window or presses OK.
  DaliAccessDrops() {
    Build_Default_Messages(workspace.Message_Table);
    workspace.SW_Code = "CF20431";
    workspace.Project_Dir = dir.Path();
    workspace.Files.File_DALI_Access = dir / "DALI_Access.xml";
    workspace.Files.File_DALI2_Access = dir / "DALI2_Access.xml";
  }
  // Reads a project file whole; a failed read yields "(missing)", so a comparison against real
  // content still fails with readable output.
  std::string Stored(const char *name) const {
    return Read_Whole_File(dir / name).value_or("(missing)");
  }

  TempDir dir;
  Workspace workspace;
  RecordingMessageBoxes boxes;
  TFDALI_Access window{workspace, boxes, nullptr};
};

TEST_F(DaliAccessDrops, OkAsksBeforeItDropsADimmingModeAndAnEvent) {
  // Device 3 carries a dimming-mode element and the single rule row an Event attribute; the test
  // expects OK to list both as values the tables drop, each with its place and old text.
  dir.Write("DALI_Access.xml", "<DALI_Access><DALI_ID_DEVICE_3>1</DALI_ID_DEVICE_3>"
                               "<DALI_ID_DEVICE_3_DIMMING_MODE>Start Break"
                               "</DALI_ID_DEVICE_3_DIMMING_MODE></DALI_Access>");
  dir.Write("DALI2_Access.xml",
            "<DALI2_Access><DALI2_Functions_Rules/><DALI2_SetAccess_Rules>"
            "<row Enable=\"Y\" DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"1\" "
            "Instance=\"0\" Command=\"0\" TimeSend=\"0\" TimeOut=\"0\" Function=\"\" "
            "Position=\"0\" NumBytes=\"1\" Mnemonic=\"\" Event=\"Short Press\"/>"
            "</DALI2_SetAccess_Rules></DALI2_Access>");
  // The device file's bytes before any OK, kept to prove that answering No writes nothing.
  const std::string devices = Stored("DALI_Access.xml");
  window.show();

  // One queued No for the confirmation that OK raises.
  boxes.answers = {false};
  window.Btn_OK->click();
  ASSERT_EQ(boxes.Messages(), std::vector<int>{Added_Message::Values_Not_Kept});
  EXPECT_EQ(boxes.shown[0].text,
            "The project files hold values these tables do not keep; saving drops them:\n"
            "Devices, DALI ID Device 3, dimming mode: \"Start Break\" -> not kept by the tables\n"
            "Rules row 1, Event: \"Short Press\" -> not kept by the tables\n\nSave anyway?");
  EXPECT_TRUE(window.isVisible()) << "No keeps the window open";
  EXPECT_EQ(Stored("DALI_Access.xml"), devices) << "and writes nothing";

  // Yes: the window closes and both files are rewritten without the dropped element and attribute.
  boxes.answers = {true};
  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Stored("DALI_Access.xml").find("DIMMING_MODE"), std::string::npos);
  EXPECT_EQ(Stored("DALI2_Access.xml").find("Event"), std::string::npos);

  // What the window wrote holds nothing the tables do not keep: the next OK asks nothing.
  window.show();
  // Cleared so the empty check below sees only boxes raised by this third OK.
  boxes.shown.clear();
  window.Btn_OK->click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(DaliAccessDrops, AnEventTypedInLowerCaseIsTheEvent) {
  window.show();
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  GridView &view = *window.TS_Functions->ACG();
  Grid &cells = window.TS_Functions->Functions().Cells();
  cells.Set_Text(Function_Table::Col_Function, 1, "Toggle");
  cells.Set_Text(Function_Table::Col_Condition, 1, "No Condition");
  view.Set_Current(Function_Table::Col_Value, 1);
  // Closed editors are deleted by a posted event; flushing first lets findChild below find the
  // list the key press opens rather than one still pending deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::keyClick(&view, 's');
  QComboBox *typed = view.findChild<QComboBox *>();
  ASSERT_TRUE(typed && typed->lineEdit());
  QTest::keyClicks(typed->lineEdit(), "hort press");
  QTest::keyClick(typed->lineEdit(), Qt::Key_Tab);
  // The test expects the cell to take the list's own spelling, "Short Press", and the condition
  // that event brings with it.
  EXPECT_EQ(cells.Text(Function_Table::Col_Value, 1), "Short Press");
  EXPECT_EQ(cells.Text(Function_Table::Col_Condition, 1), "When Equal to Value");
  window.Btn_OK->click();
  // The streamed text is evaluated only when the expectation fails, so front() runs only on a
  // non-empty list.
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
  EXPECT_NE(Stored("DALI2_Access.xml").find("Value=\"Short Press\""), std::string::npos);
}

} // namespace
