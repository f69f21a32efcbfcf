/*
 * Checks the Set Communication window on its own, without the main program. It covers the sizes
 * and positions of the window's three collapsible sections, reading and writing ParGen.xml at the
 * workspace's path, the order of the checks and their messages, the cancel question, keyboard
 * focus, hints and translated texts. Each test gets a fresh temporary folder, a workspace with the
 * English message table, message boxes that record what they show and answer from a queued list,
 * and a window whose controls are already built. Showing the window reads the file into the
 * controls and clears Is_Change. OK runs the checks, then saves and hides the window; any failure
 * leaves the window open with a message whose number the test compares.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "localisation/Language.h"
#include "parameters/ParGenFile.h"
#include "parameters/TFParGen.h"
#include "shell/Workspace.h"
#include "support/core/RecordingMessageBoxes.h"
#include "support/core/SystemWords.h"
#include "support/core/TempDir.h"
#include "widgets/FlatButton.h"

// Readable QString values in failure messages.
static void PrintTo(const QString &text, std::ostream *out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

using Kind = RecordingMessageBoxes::Kind;

// A project open in `dir`, English texts.
Workspace Test_Workspace(const TempDir &dir) {
  // Builds the English messages into the table so the tests can compare exact texts. SW_Code
  // appears as a label on the window, which the Set_Lang test checks.
  Workspace workspace;
  Build_Default_Messages(workspace.Message_Table);
  workspace.SW_Code = "CF20431";
  workspace.Project_Dir = dir.Path();
  workspace.Files.File_ParGen = dir / "ParGen.xml";
  return workspace;
}

class TFParGenTest : public testing::Test {
protected:
  // Controls are built here so every test can reach the fields before the first showing. A window
  // built without Build_Controls has null control pointers until it is shown.
  TFParGenTest() { window.Build_Controls(); }
  // Shows the window as the main window does, without blocking.
  void Show() {
    window.show();
    ASSERT_TRUE(window.isVisible());
  }
  // Gives an empty optional when no ParGen.xml exists, which the tests use to show that nothing
  // was written.
  std::optional<std::string> Stored() const { return Read_Whole_File(dir / "ParGen.xml"); }

  // Members are built in declaration order: first the folder, then the workspace that points into
  // it, then the recording boxes, and last the window that is given both. Placing the window above
  // the others would hand it objects that are not yet built.
  TempDir dir;
  Workspace workspace = Test_Workspace(dir);
  RecordingMessageBoxes boxes;
  // Some tests change this workspace later, its file path or its message texts, and the window
  // then uses the new values.
  TFParGen window{workspace, boxes, nullptr};
};

int Bottom(const QWidget *widget) {
  return widget->y() + widget->height();
}

// Sets which sections stay expanded and, for that combination, the expected top of the DALI and
// Ethernet sections, the bottom of Ethernet, the top of both buttons and the window's height.
struct LayoutCase {
  bool modbus, dali, ethernet; // expanded
  int dali_top, ethernet_top, ethernet_bottom, buttons_top, client_height;
};

// Printed as three 0/1 digits in Modbus, DALI, Ethernet order, so a failing combination names
// itself.
void PrintTo(const LayoutCase &c, std::ostream *out) {
  *out << "expanded " << c.modbus << c.dali << c.ethernet;
}

class TFParGenLayout : public TFParGenTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(TFParGenLayout, SectionsButtonsAndClientFollowTheExpandedSections) {
  const LayoutCase &c = GetParam();
  Show();
  // Every section starts expanded; only the sections this case leaves collapsed are clicked.
  if (!c.modbus)
    window.Btn_Modbus_Slave_Collapse->click();
  if (!c.dali)
    window.Btn_DALI_Collapse->click();
  if (!c.ethernet)
    window.Btn_Modbus_TCP_Slave_Collapse->click();

  EXPECT_EQ(window.GB_Modbus_Slave->geometry(), QRect(8, 70, 296, c.modbus ? 158 : 26));
  EXPECT_EQ(window.GB_DALI->geometry(), QRect(8, c.dali_top, 296, c.dali ? 192 : 26));
  EXPECT_EQ(window.GB_Modbus_TCP_Slave->y(), c.ethernet_top);
  EXPECT_EQ(Bottom(window.GB_Modbus_TCP_Slave), c.ethernet_bottom);
  EXPECT_EQ(window.Btn_OK->geometry(), QRect(71, c.buttons_top, 112, 28));
  EXPECT_EQ(window.Btn_Cancel->geometry(), QRect(192, c.buttons_top, 112, 28));
  EXPECT_EQ(window.size(), QSize(312, c.client_height));
}

// With all sections open, Modbus runs from 70 to 228. DALI starts 6 lower at 234 and ends at 426,
// and Ethernet runs from 432 to 622. The buttons sit 13 lower at 635, and the height is 635 + 28 +
// 13 = 676. A collapsed section is 26 high, so with all three collapsed the tops become 102 and
// 134, the Ethernet bottom 160, the buttons 173 and the height 214.
INSTANTIATE_TEST_SUITE_P(Combinations, TFParGenLayout,
                         testing::Values(LayoutCase{true, true, true, 234, 432, 622, 635, 676},
                                         LayoutCase{false, false, false, 102, 134, 160, 173, 214},
                                         LayoutCase{false, true, false, 102, 300, 326, 339, 380},
                                         LayoutCase{false, true, true, 102, 300, 490, 503, 544},
                                         LayoutCase{true, true, false, 234, 432, 458, 471, 512},
                                         LayoutCase{true, false, true, 234, 266, 456, 469, 510}));

TEST_F(TFParGenTest, CollapseHidesTheFirstRowAndSwapsTheGlyphButtons) {
  Show();
  // Collapsing DALI hides its first row and puts the expand button at 280,10 inside the group in
  // place of the collapse button. Is_Change stays clear.
  window.Btn_DALI_Collapse->click();
  EXPECT_FALSE(window.GB_DALI_Visible);
  EXPECT_FALSE(window.Btn_DALI_Collapse->isVisible());
  EXPECT_TRUE(window.Btn_DALI_Expande->isVisible());
  EXPECT_EQ(window.Btn_DALI_Expande->geometry(), QRect(280, 10, 11, 11));
  EXPECT_FALSE(window.L_DALI_Console_Port->isVisible());
  EXPECT_FALSE(window.E_DALI_Console_Port->isVisible());
  EXPECT_FALSE(window.Is_Change) << "collapsing changes no value";

  window.Btn_Modbus_Slave_Collapse->click();
  window.Btn_Modbus_TCP_Slave_Collapse->click();
  EXPECT_FALSE(window.L_Modbus_Slave_Baud->isVisible());
  EXPECT_FALSE(window.CB_Baud_Modbus_Slave->isVisible());
  EXPECT_FALSE(window.L_ModTCPs_IP->isVisible());

  // Expanding brings back the collapse button and the group's full height of 192.
  window.Btn_DALI_Expande->click();
  EXPECT_TRUE(window.GB_DALI_Visible);
  EXPECT_TRUE(window.Btn_DALI_Collapse->isVisible());
  EXPECT_FALSE(window.Btn_DALI_Expande->isVisible());
  EXPECT_TRUE(window.E_DALI_Console_Port->isVisible());
  EXPECT_EQ(window.GB_DALI->height(), 192);
  EXPECT_EQ(window.Btn_DALI_Collapse->toolTip(), "Collapse");
  EXPECT_EQ(window.Btn_DALI_Expande->toolTip(), "Expand");
}

TEST_F(TFParGenTest, CollapsedStateIsKeptAcrossShowings) {
  Show();
  window.Btn_Modbus_TCP_Slave_Collapse->click();
  window.Btn_CancelClick();
  ASSERT_FALSE(window.isVisible());
  Show();
  EXPECT_FALSE(window.GB_Modbus_TCP_Slave_Visible);
  EXPECT_EQ(window.GB_Modbus_TCP_Slave->height(), 26);
  // Ethernet is 190 high when open and 26 when collapsed, so the window is 164 shorter and keeps
  // that size when shown again after Cancel.
  EXPECT_EQ(window.size(), QSize(312, 676 - 164));
}

// A missing file is not an error: the window shows the defaults with no message, and OK writes
// exactly the document for a default ParameterSet.
TEST_F(TFParGenTest, MissingFileShowsTheDefaultsAndOkWritesThem) {
  Show();
  EXPECT_EQ(window.E_IP1->text() + "." + window.E_IP4->text(), "192.10");
  EXPECT_EQ(window.E_SM3->text(), "255");
  EXPECT_EQ(window.E_GAT4->text(), "1");
  EXPECT_FALSE(window.CB_ModTCPs_EN_GAT->isChecked());
  EXPECT_EQ(window.CB_Baud_Modbus_Slave->currentText(), "115200");
  EXPECT_EQ(window.CB_Par_Modbus_Slave->currentText(), "NONE");
  EXPECT_EQ(window.E_ID_Modbus_Slave->text(), "10");
  EXPECT_EQ(window.E_DALI_Console_Port->text(), "10001");
  EXPECT_EQ(window.E_DALI_TimeOut->text(), "0");
  EXPECT_FALSE(window.Is_Change);
  EXPECT_TRUE(boxes.shown.empty());

  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Stored(), ParGen_Document(ParameterSet{}));
}

// A second instance saves while the window is open: OK asks before writing over its file.
TEST_F(TFParGenTest, OkAsksBeforeWritingOverAFileChangedSinceItWasLoaded) {
  Show();
  const std::string other = "<Par_Gen>saved by another instance</Par_Gen>";
  // The file now differs from the one read when the window was shown.
  dir.Write("ParGen.xml", other);
  window.Btn_OK->click();
  // With no answer queued, the question is declined: the window stays open and the other
  // instance's file is left as it was.
  ASSERT_EQ(boxes.Messages(), std::vector<int>{2600});
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Stored(), other);
  // A yes lets the next OK write the window's values, here the defaults, over that file.
  boxes.answers = {true};
  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Stored(), ParGen_Document(ParameterSet{}));
}

TEST_F(TFParGenTest, ShowingReadsTheFileAndClearsTheChangeFlag) {
  ParameterSet stored;
  stored.MTCPs_IP = {"10", "0", "0", "7"};
  stored.MODBUS_SLAVE_BAUDRATE = 5;
  stored.DALI_SWITCH_OFF = true;
  // Save_ParGen gives back nothing to report when it succeeds, hence ASSERT_FALSE.
  ASSERT_FALSE(Save_ParGen(dir / "ParGen.xml", stored));
  std::string text = *Stored();
  // The 22 characters are the opening tag and its value 0. Replacing the 0 with 9 stores a parity
  // index that has no list item.
  text.replace(text.find("<MODBUS_SLAVE_PARITY>0"), 22, "<MODBUS_SLAVE_PARITY>9");
  dir.Write("ParGen.xml", text);

  Show();
  EXPECT_EQ(window.E_IP4->text(), "7");
  // Stored baud index 5 selects the sixth list item, 37400.
  EXPECT_EQ(window.CB_Baud_Modbus_Slave->currentText(), "37400");
  // The out-of-range parity 9 leaves the list with no selection.
  EXPECT_EQ(window.CB_Par_Modbus_Slave->currentIndex(), -1);
  EXPECT_TRUE(window.CB_DALI_SwitchOff->isChecked());
  EXPECT_FALSE(window.Is_Change) << "filling the controls is no change";

  // Every kind of control marks a change.
  window.E_SM2->setText("0");
  EXPECT_TRUE(window.Is_Change);
  // Is_Change is cleared between steps so that a line edit, a list and a check box are each shown
  // to mark a change on their own.
  window.Is_Change = false;
  window.CB_Par_Modbus_Slave->setCurrentIndex(2);
  EXPECT_TRUE(window.Is_Change);
  window.Is_Change = false;
  window.CB_DALI_En_DALI2->click();
  EXPECT_TRUE(window.Is_Change);

  // A list left without a selection is stored as -1.
  window.Btn_OKClick();
  EXPECT_NE(Stored()->find("<MODBUS_SLAVE_BAUDRATE>5<"), std::string::npos);
  EXPECT_NE(Stored()->find("<MODBUS_SLAVE_PARITY>2<"), std::string::npos);
  window.CB_Par_Modbus_Slave->setCurrentIndex(-1);
  Show();
  // Showing reads the file again and would bring back the stored parity, so the empty selection is
  // set again after Show, before OK stores it as -1.
  window.CB_Par_Modbus_Slave->setCurrentIndex(-1);
  window.Btn_OKClick();
  EXPECT_NE(Stored()->find("<MODBUS_SLAVE_PARITY>-1<"), std::string::npos);
}

TEST_F(TFParGenTest, CancelAsksOnlyAfterAChange) {
  Show();
  // With no change, Cancel closes the window without asking and the result is Rejected.
  window.Btn_Cancel->click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);

  Show();
  window.E_DALI_TimeOut->setText("500");
  // Answering no to question 424 keeps the window open with the edit still in place.
  boxes.answers = {false};
  window.Btn_Cancel->click();
  EXPECT_EQ(boxes.Messages(), std::vector<int>{424});
  EXPECT_EQ(boxes.shown.back().kind, Kind::Confirm);
  EXPECT_EQ(boxes.shown.back().text, "Do you want to exit without saving changes?");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.E_DALI_TimeOut->text(), "500");

  boxes.answers = {true};
  window.Btn_Cancel->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // A confirmed cancel writes no file.
  EXPECT_FALSE(Stored());

  Show();
  // With no file, showing again fills the defaults, so the discarded 500 is gone.
  EXPECT_EQ(window.E_DALI_TimeOut->text(), "0") << "discarded edits are gone";
}

TEST_F(TFParGenTest, CloseBoxEscapeAndEnter) {
  Show();
  window.E_IP1->setText("1");
  QTest::keyClick(window.E_IP1, Qt::Key_Escape);
  QTest::keyClick(window.E_IP1, Qt::Key_Return);
  EXPECT_TRUE(window.isVisible()) << "Escape and Enter press neither button";
  EXPECT_FALSE(Stored());

  // The close box rejects without asking, even though E_IP1 was edited.
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_TRUE(boxes.shown.empty()) << "the close box never asks";
}

TEST_F(TFParGenTest, DotIsDiscardedOnlyInTheAddressByteFields) {
  Show();
  for (QLineEdit *field :
       {window.E_IP1, window.E_IP2, window.E_IP3, window.E_IP4, window.E_SM1, window.E_SM2,
        window.E_SM3, window.E_SM4, window.E_GAT1, window.E_GAT2, window.E_GAT3, window.E_GAT4}) {
    field->clear();
    // In each of the twelve address byte fields the dot is dropped, both as typed text and from
    // the keypad. The ID and timeout fields keep it.
    QTest::keyClicks(field, "1.2");
    EXPECT_EQ(field->text(), "12");
    QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(field->text(), "12");
  }
  window.E_ID_Modbus_Slave->clear();
  QTest::keyClicks(window.E_ID_Modbus_Slave, "1.");
  EXPECT_EQ(window.E_ID_Modbus_Slave->text(), "1.");
  window.E_DALI_TimeOut->clear();
  QTest::keyClicks(window.E_DALI_TimeOut, "5.0");
  EXPECT_EQ(window.E_DALI_TimeOut->text(), "5.0");

  // Pasting is not filtered: the check catches it.
  window.E_IP2->setText("168.0.10");
  // setText bypasses the key filter, so the dotted text reaches OK, whose check reports message
  // 470.
  window.Btn_OKClick();
  EXPECT_EQ(boxes.Messages(), (std::vector<int>{470}));
}

TEST_F(TFParGenTest, OkShowsTheFirstFailingCheckAndWritesNothing) {
  Show();
  window.E_ID_Modbus_Slave->setText("248");
  // Both the ID and the mask are wrong, but only the first failing check is reported: the empty
  // fourth mask byte, as message 476.
  window.E_SM4->setText("");
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, Kind::Error);
  EXPECT_EQ(boxes.shown[0].message, 476);
  EXPECT_EQ(boxes.shown[0].text, "Error Ethernet!! SUBNET Mask 4 must be between 0 and 255");
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(Stored());

  window.E_SM4->setText("0");
  // Once the mask is valid, the ID of 248 is the next failure and is reported as message 587.
  window.Btn_OK->click();
  EXPECT_EQ(boxes.shown.back().message, 587);

  // Gateway letters pass while the box is clear, and fail once it is checked.
  window.E_ID_Modbus_Slave->setText("247");
  window.E_GAT1->setText("gw");
  window.CB_ModTCPs_EN_GAT->setChecked(true);
  window.Btn_OK->click();
  // Letters in the gateway fail with message 477 only while the gateway box is checked. Unchecked,
  // they are saved exactly as typed.
  EXPECT_EQ(boxes.shown.back().message, 477);
  window.CB_ModTCPs_EN_GAT->setChecked(false);
  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_NE(Stored()->find("<MTCPs_GAT1>gw</MTCPs_GAT1>"), std::string::npos);
  // Three messages in all: 476, 587 and 477.
  EXPECT_EQ(boxes.shown.size(), 3u);
}

TEST_F(TFParGenTest, FailedSaveShowsTheReasonAndKeepsTheWindowOpen) {
  // The folder does not exist, so saving fails with the platform's own text, and the window keeps
  // the edits.
  workspace.Files.File_ParGen = dir / "gone" / "ParGen.xml";
  Show();
  window.E_IP3->setText("42");
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, Kind::Error);
  EXPECT_EQ(boxes.shown[0].message, MessageBoxes::Platform_Text);
  EXPECT_NE(boxes.shown[0].text.find(System_Words::Missing_Folder()), std::string::npos)
      << boxes.shown[0].text;
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.E_IP3->text(), "42");

  std::filesystem::create_directory(dir / "gone");
  // Once the folder exists, the same OK succeeds.
  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(TFParGenTest, UnreadableFileIsReportedShownAsDefaultsAndKept) {
  const std::string broken = "<Par_Gen><MTCPs_IP1>10</MTCPs_IP1>";
  dir.Write("ParGen.xml", broken);
  Show();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, Kind::Error);
  EXPECT_NE(boxes.shown[0].text.find((dir / "ParGen.xml").string()), std::string::npos);
  // The file cannot be read, so the controls show the defaults, 192 rather than 10. The error
  // names the file's path and Is_Change stays clear.
  EXPECT_EQ(window.E_IP1->text(), "192");
  EXPECT_FALSE(window.Is_Change);

  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  // OK keeps the unreadable content as ParGen.xml.unreadable and writes the defaults to
  // ParGen.xml.
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml.unreadable"), broken);
  EXPECT_EQ(Stored(), ParGen_Document(ParameterSet{}));
}

TEST_F(TFParGenTest, ActivationKeepsTheTopEdgeOnScreen) {
  Show();
  window.move(40, -30);
  // FormActivate moves a window whose top edge is above the screen down to y 0 and keeps its x. A
  // window already below that edge stays where it is.
  window.FormActivate();
  EXPECT_EQ(window.pos(), QPoint(40, 0));
  window.move(40, 25);
  window.FormActivate();
  EXPECT_EQ(window.pos(), QPoint(40, 25));
}

TEST_F(TFParGenTest, TabOrderRunsEthernetDaliModbusSlave) {
  const std::vector<QWidget *> expected = {window.E_IP1,
                                           window.E_IP2,
                                           window.E_IP3,
                                           window.E_IP4,
                                           window.E_SM1,
                                           window.E_SM2,
                                           window.E_SM3,
                                           window.E_SM4,
                                           window.E_GAT1,
                                           window.E_GAT2,
                                           window.E_GAT3,
                                           window.E_GAT4,
                                           window.CB_ModTCPs_EN_GAT,
                                           window.E_DALI_Console_Port,
                                           window.CB_DALI_SwitchOff,
                                           window.E_DALI_TimeOut,
                                           window.CB_DALI_Disable_Scan,
                                           window.CB_DALI_En_DALI2,
                                           window.CB_Baud_Modbus_Slave,
                                           window.E_ID_Modbus_Slave,
                                           window.CB_Par_Modbus_Slave,
                                           window.CB_Modbus_Slave_Map_DALI};
  std::vector<QWidget *> chain;
  QWidget *at = window.E_IP1;
  // Walks the focus chain from E_IP1 and keeps only the widgets that take focus by Tab. The walk
  // stops when the chain comes back round or holds as many widgets as expected, so widgets after
  // the last field do not count.
  do {
    if (at->focusPolicy() & Qt::TabFocus)
      chain.push_back(at);
    at = at->nextInFocusChain();
  } while (at != window.E_IP1 && chain.size() < expected.size());
  EXPECT_EQ(chain, expected);
}

TEST_F(TFParGenTest, CollapsedSectionsTakeNoKeyboardFocusAndExpandingRestoresTheTabOrder) {
  Show();
  window.activateWindow();
  // Tab presses are sent to QApplication::focusWidget, which reports this window's focus only once
  // the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Tab presses from the focused control, and where each one lands.
  auto tabs = [](int count) {
    std::vector<QWidget *> reached;
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.push_back(QApplication::focusWidget());
    }
    return reached;
  };
  window.E_SM2->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), window.E_SM2);
  const QString mask = window.E_SM2->text();
  window.Btn_Modbus_TCP_Slave_Collapse->click();
  window.Btn_DALI_Collapse->click();
  // Collapsing the section that holds the focus moves the focus out of that section.
  EXPECT_FALSE(window.GB_Modbus_TCP_Slave->isAncestorOf(QApplication::focusWidget()))
      << "focus leaves a section as it collapses";
  // Types into whatever holds the focus, or into the window if nothing does; the hidden mask field
  // must not change.
  QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &window, "7");
  EXPECT_EQ(window.E_SM2->text(), mask) << "nothing is typed into a hidden field";
  window.Btn_Cancel->setFocus();
  // With Ethernet and DALI collapsed, Tab from Cancel visits only the four Modbus Slave controls
  // and the two buttons, a cycle of six.
  EXPECT_EQ(tabs(7), (std::vector<QWidget *>{window.CB_Baud_Modbus_Slave, window.E_ID_Modbus_Slave,
                                             window.CB_Par_Modbus_Slave,
                                             window.CB_Modbus_Slave_Map_DALI, window.Btn_OK,
                                             window.Btn_Cancel, window.CB_Baud_Modbus_Slave}));

  window.Btn_DALI_Expande->click();
  window.Btn_Modbus_TCP_Slave_Expande->click();
  window.Btn_Cancel->setFocus();
  // After both sections are expanded, Tab from Cancel reaches E_IP1 first. After the twelve
  // address fields, the 13th to 15th presses land on the gateway box and the first two DALI
  // controls.
  const std::vector<QWidget *> reached = tabs(15);
  EXPECT_EQ(std::vector<QWidget *>(reached.begin(), reached.begin() + 3),
            (std::vector<QWidget *>{window.E_IP1, window.E_IP2, window.E_IP3}));
  EXPECT_EQ(std::vector<QWidget *>(reached.begin() + 12, reached.end()),
            (std::vector<QWidget *>{window.CB_ModTCPs_EN_GAT, window.E_DALI_Console_Port,
                                    window.CB_DALI_SwitchOff}));
}

TEST_F(TFParGenTest, ThreeHintsAreSetButNeverShown) {
  Show();
  auto hover = [](QWidget *widget) {
    QToolTip::hideText();
    // Sends the help event straight to the widget, as a hover would to ask for its hint, then
    // reads back the hint window's text. The result is empty when no hint appeared.
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(window.CB_Baud_Modbus_Slave->toolTip(), "Select the Baudrate of Modbus Slave serial");
  EXPECT_EQ(window.E_ID_Modbus_Slave->toolTip(), "Insert the ID Device for the Modbus Slave");
  // The baud and ID controls have hints set, yet hovering over them shows none, nor over parity.
  // The Ethernet controls show theirs.
  EXPECT_EQ(hover(window.CB_Baud_Modbus_Slave), "");
  EXPECT_EQ(hover(window.CB_Par_Modbus_Slave), "");
  EXPECT_EQ(hover(window.E_ID_Modbus_Slave), "");
  EXPECT_EQ(hover(window.E_GAT1), "Insert first byte of Default Gateway");
  EXPECT_EQ(hover(window.E_SM4), "Insert fourth byte of SubNet Mask");
  EXPECT_EQ(hover(window.CB_ModTCPs_EN_GAT), "Enable/disable the Default Gateway");
  QToolTip::hideText();
}

TEST_F(TFParGenTest, SetLangTakesEveryTextFromTheMessageTable) {
  EXPECT_EQ(window.windowTitle(), "Set Communication");
  EXPECT_EQ(window.L_SW_Code->text(), "CF20431");
  EXPECT_EQ(window.GB_Modbus_Slave->title(), " Modbus Slave ");
  EXPECT_EQ(window.Btn_OK->toolTip(), "Confirm and Save the current configuration");
  // Messages 400, 463, 1292 and 403 feed the title, the DALI group title, the DALI 2 box and the
  // Cancel button; Set_Lang reads the table again.
  workspace.Message_Table.Set(400, "Comunicazione");
  workspace.Message_Table.Set(463, " DALI bus ");
  workspace.Message_Table.Set(1292, "Abilita DALI 2");
  workspace.Message_Table.Set(403, "Annulla");
  window.Set_Lang();
  EXPECT_EQ(window.windowTitle(), "Comunicazione");
  EXPECT_EQ(window.GB_DALI->title(), " DALI bus ");
  EXPECT_EQ(window.CB_DALI_En_DALI2->text(), "Abilita DALI 2");
  EXPECT_EQ(window.Btn_Cancel->text(), "Annulla");
  // List items keep their fixed texts after Set_Lang.
  EXPECT_EQ(window.CB_Baud_Modbus_Slave->itemText(5), "37400") << "list items are not translated";
}

// The window is created at program start; its controls come with its first showing.
TEST(TFParGenControls, AreBuiltOnTheFirstShowingInTheLanguageOfThatMoment) {
  TempDir dir;
  Workspace workspace = Test_Workspace(dir);
  RecordingMessageBoxes boxes;
  TFParGen window{workspace, boxes, nullptr};
  // Before the first showing, no control exists.
  EXPECT_FALSE(window.Has_Controls());
  EXPECT_EQ(window.E_IP1, nullptr);
  workspace.Message_Table.Set(400, "Comunicazione");
  workspace.Message_Table.Set(405, "Indirizzo IP");
  // Set_Lang runs while no control exists, yet the texts set here reach the controls built at the
  // first showing.
  window.Set_Lang();
  ParameterSet stored;
  stored.MTCPs_IP = {"10", "0", "0", "7"};
  ASSERT_FALSE(Save_ParGen(dir / "ParGen.xml", stored));

  window.show();
  ASSERT_TRUE(window.Has_Controls());
  EXPECT_EQ(window.windowTitle(), "Comunicazione");
  EXPECT_EQ(window.L_ModTCPs_IP->text(), "Indirizzo IP");
  EXPECT_TRUE(window.E_IP1->isVisible());
  EXPECT_EQ(window.E_IP1->text(), "10") << "the showing read the file into the new controls";
  // The controls built at the first showing come with their focus chain already set.
  EXPECT_EQ(window.E_IP1->nextInFocusChain(), window.E_IP2);
  EXPECT_FALSE(window.Is_Change);
}

TEST_F(TFParGenTest, RunsModallyUntilOkSucceeds) {
  // Bound to the window, the timer fires inside the loop that exec starts. The first OK, with port
  // 10000, is refused with message 466 and the window stays open. The second, with 10002, is
  // accepted, so exec returns Accepted.
  QTimer::singleShot(0, &window, [this] {
    window.E_DALI_Console_Port->setText("10000");
    window.Btn_OK->click();
    window.E_DALI_Console_Port->setText("10002");
    window.Btn_OK->click();
  });
  EXPECT_EQ(window.exec(), QDialog::Accepted);
  EXPECT_EQ(boxes.Messages(), std::vector<int>{466});
  EXPECT_NE(Stored()->find("<DALI_CONSOLE_PORT>10002</DALI_CONSOLE_PORT>"), std::string::npos);
}

} // namespace
