/*
 * Drives the DALI Access window through Qt's test input and checks what it shows and what it
 * writes: layout and texts, the device table's check boxes, lists and header menus, loading and
 * saving the two project files with their failure cases, and keyboard editing, list typing,
 * clipboard, undo and row buttons on the rules and functions tables. Each test gets a temporary
 * project folder, a workspace pointing both files into it, a message-box recorder whose answers
 * the test queues and a window built over them. The helpers take 1-based (column, row) grid
 * coordinates and turn them into 0-based model indexes as (row - 1, col - 1). Closed cell editors
 * go away on posted DeferredDelete events, so helpers flush those before looking up the editor
 * that takes keys.
 */
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "common/AtomicFile.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/FunctionsPage.h"
#include "dali/GridModel.h"
#include "dali/GridView.h"
#include "dali/SelectDevicePage.h"
#include "dali/SetAccessPage.h"
#include "dali/TFDALI_Access.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "support/core/RecordingMessageBoxes.h"
#include "support/core/SystemWords.h"
#include "support/core/TempDir.h"
#include "widgets/FlatButton.h"

namespace {

// A project open in `dir`, English texts.
Workspace Test_Workspace(const TempDir &dir) {
  // A free function so the fixture's member initialiser can call it before the window member is
  // constructed.
  Workspace workspace;
  Build_Default_Messages(workspace.Message_Table);
  workspace.SW_Code = "CF20431";
  workspace.Project_Dir = dir.Path();
  workspace.Files.File_DALI_Access = dir / "DALI_Access.xml";
  workspace.Files.File_DALI2_Access = dir / "DALI2_Access.xml";
  return workspace;
}

// Members are constructed in declaration order, so the window is built over a workspace that
// already points into dir.
class TFDALI_AccessTest : public testing::Test {
protected:
  // Shows the window as the main window does, without blocking.
  void Show() {
    // show() returns at once, unlike exec(), so the test keeps control; an ASSERT in a void helper
    // ends only the helper, not the calling test.
    window.show();
    ASSERT_TRUE(window.isVisible());
  }
  GridView &Devices_View() { return *window.TS_Select_Device->ACG_DALI_Device(); }
  // A copy of the device records the table holds now, compared whole against expected records.
  Device_Records Shown() const { return window.TS_Select_Device->Devices(); }
  std::optional<std::string> Stored() const { return Read_Whole_File(dir / "DALI_Access.xml"); }
  QRect Cell_Rect(int col, int row) {
    GridView &view = Devices_View();
    // visualRect gives the cell's rectangle in viewport coordinates, which clicks on the viewport
    // need.
    return view.visualRect(view.Model().index(row - 1, col - 1));
  }
  Grid &Rules() { return window.TS_Set_Access->Rules().Cells(); }
  Grid &Functions() { return window.TS_Functions->Functions().Cells(); }
  // Opens the drop-down of a cell as a double click does.
  QComboBox *Open_List(GridView &view, int col, int row) {
    // Editors that were closed are deleted later: finish that first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // edit() on the current index opens the editor a double click would; findChild then returns a
    // combo box under the view, the open list once deleted editors are gone.
    view.Set_Current(col, row);
    view.edit(view.currentIndex());
    return view.findChild<QComboBox *>();
  }
  // The widget that takes the user's next key: the line of an open editor, else the table.
  static QWidget *Key_Target(GridView &view) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // indexWidget is the editor open on the current cell, or null when none is open.
    QWidget *editor = view.indexWidget(view.currentIndex());
    if (!editor)
      return &view;
    // An editable list takes typed keys in its line edit, a fixed list in the combo box itself.
    if (auto *list = qobject_cast<QComboBox *>(editor))
      return list->isEditable() ? static_cast<QWidget *>(list->lineEdit()) : list;
    return editor;
  }
  // Types `keys` as a user does, "\n" being Enter and "\t" Tab.
  static void Type(GridView &view, const std::string &keys) {
    // Each key looks up its target afresh, since a key can open an editor and Enter or Tab can
    // close one, which moves where the next key goes.
    for (char key : keys) {
      if (key == '\n')
        QTest::keyClick(Key_Target(view), Qt::Key_Return);
      else if (key == '\t')
        QTest::keyClick(Key_Target(view), Qt::Key_Tab);
      else
        QTest::keyClick(Key_Target(view), key);
    }
    // Flushed once more so the caller reads the grid and looks for editors with no closed one
    // pending deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A double click on the divider at the right of grid column `col` in the header.
  static void Double_Click_Divider(GridView &view, int col) {
    QHeaderView *header = view.horizontalHeader();
    // Grid column col is header section col - 1; its right edge in viewport coordinates is its
    // start plus its width, and the click lands one pixel inside it, on the divider.
    const int right = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(right - 1, header->height() / 2));
  }
  // The widget that takes keys while a drop-down's list is open.
  static QWidget *Open_List_Target() {
    // While a list is open Qt sends keys to the active popup; the widget focused inside it, its
    // item view, takes them, else the popup itself.
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
      return nullptr;
    return popup->focusWidget() ? popup->focusWidget() : popup;
  }
  // Shows the functions page and its table, the current cell at (col, row).
  GridView &Functions_At(int col, int row) {
    // The page is made current first, then its table is fetched and the current cell set.
    window.PC_DALI->setCurrentWidget(window.TS_Functions);
    GridView &view = *window.TS_Functions->ACG();
    view.Set_Current(col, row);
    return view;
  }
  GridView &Rules_At(int col, int row) {
    window.PC_DALI->setCurrentWidget(window.TS_Set_Access);
    GridView &view = *window.TS_Set_Access->ASG();
    view.Set_Current(col, row);
    return view;
  }
  // Selects the cells from (left, top) to (right, bottom), the first the current one.
  static void Select(GridView &view, int left, int top, int right, int bottom) {
    view.Set_Current(left, top);
    // ClearAndSelect drops any earlier selection; the rectangle runs from the top-left to the
    // bottom-right cell, each turned into a 0-based index.
    view.selectionModel()->select(QItemSelection(view.Model().index(top - 1, left - 1),
                                                 view.Model().index(bottom - 1, right - 1)),
                                  QItemSelectionModel::ClearAndSelect);
  }
  static void Ctrl(QWidget *target, Qt::Key key) {
    QTest::keyClick(target, key, Qt::ControlModifier);
  }
  std::vector<std::string> Row_Texts(const Grid &cells, int row) {
    std::vector<std::string> texts;
    // Texts of columns 1 up to Col_Count() - 1, so a whole row compares in one expectation with
    // every cell printed on failure.
    for (int col = 1; col < cells.Col_Count(); ++col)
      texts.push_back(cells.Text(col, row));
    return texts;
  }
  // Picks `text` in an open drop-down as a click on the item does.
  static void Pick(QComboBox *list, const QString &text) {
    // findText matches the whole item text; the assertion stops the helper when the list lacks it.
    const int item = list->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    // setCurrentIndex alone does not emit activated, the signal a user's click on an item sends,
    // so the helper emits it by hand after choosing the item.
    list->setCurrentIndex(item);
    emit list->activated(item);
  }

  TempDir dir;
  Workspace workspace = Test_Workspace(dir);
  RecordingMessageBoxes boxes;
  TFDALI_Access window{workspace, boxes, nullptr};
};

// Every entry of the records set to record, for comparisons after a header menu changed a whole
// column.
Device_Records All(const Device_Record &record) {
  Device_Records devices;
  devices.fill(record);
  return devices;
}

TEST_F(TFDALI_AccessTest, LayoutTextsAndTheDeviceTable) {
  Show();
  // A fixed size: minimum equals maximum, so the window cannot be resized.
  EXPECT_EQ(window.size(), QSize(1200, 496));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.windowTitle(), "DALI Access");
  EXPECT_EQ(window.L_SW_Code->text(), "CF20431");
  EXPECT_EQ(window.L_SW_Desc->text(), "Select the DALI Device Present in the  Network");
  EXPECT_EQ(window.PC_DALI->tabText(0), "Select Device");
  EXPECT_EQ(window.PC_DALI->tabText(1), "Set Access");
  EXPECT_EQ(window.PC_DALI->tabText(2), "Functions");
  EXPECT_EQ(window.Btn_OK->toolTip(), "Confirm and save the DeviceNet Slaves List");
  EXPECT_EQ(window.Btn_ClearAll->toolTip(), "Unselect All DALI Device");

  GridModel &model = Devices_View().Model();
  ASSERT_EQ(model.rowCount(), 64);
  ASSERT_EQ(model.columnCount(), 3);
  // Row titles run from device 0 to device 63, one per model row.
  EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "DALI ID Device 0");
  EXPECT_EQ(model.headerData(63, Qt::Vertical, Qt::DisplayRole).toString(), "DALI ID Device 63");
  const QStringList headers = {"Enable", "Min-Max Value", "Recall Level"};
  // Four widths for three model columns: grid columns are 1-based, so width 0 belongs to the
  // row-title column and widths 1 to 3 to Enable, Min-Max Value and Recall Level.
  const int widths[] = {200, 90, 90, 190};
  for (int col = 0; col < 3; ++col)
    EXPECT_EQ(model.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString(), headers[col]);
  for (int col = 0; col < 4; ++col) {
#ifdef _WIN32
    // The fonts there may need a wider column for a title: it grows, never narrower.
    EXPECT_GE(Devices_View().Column_Width(col), widths[col]) << col;
#else
    EXPECT_EQ(Devices_View().Column_Width(col), widths[col]) << col;
#endif
  }
  // Model row 5 is device 5: its Enable cell is a check box and its Recall Level cell editable.
  EXPECT_TRUE(model.flags(model.index(5, 0)) & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(model.flags(model.index(5, 2)) & Qt::ItemIsEditable);
}

// 64 devices times 3 fields give the 192 elements; with no project files the table shows empty
// records, and OK writes both documents exactly as the serialisers produce them for empty tables.
TEST_F(TFDALI_AccessTest, NewProjectShowsEveryDeviceOffAndOkWritesThe192Elements) {
  Show();
  EXPECT_EQ(Shown(), Device_Records{});
  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Stored(), DALI_Access_Document(Device_Records{}));
  EXPECT_EQ(Read_Whole_File(dir / "DALI2_Access.xml"),
            DALI2_Access_Document(Function_Table{}, Rule_Table{}));
}

TEST_F(TFDALI_AccessTest, SelectAllThenCancelThenReopenShowsTheStoredSelection) {
  Device_Records stored;
  // Only device 3 differs from the empty records, so any change elsewhere shows in the
  // comparisons.
  stored[3] = {"Y", "Y", "Recall Old Value Level for Switch"};
  ASSERT_FALSE(Save_DALI_Access(dir / "DALI_Access.xml", stored));
  const auto bytes = Stored();
  Show();
  EXPECT_EQ(Shown(), stored);
  // Select All sets Enable to Y on all 64 devices and leaves the other two fields as they were.
  window.Btn_SelectAll->click();
  Device_Records all_enabled = stored;
  for (Device_Record &device : all_enabled)
    device.Enable = "Y";
  EXPECT_EQ(Shown(), all_enabled);
  // Cancel writes nothing and rejects; the next showing must show the stored records again, device
  // 3 alone enabled.
  window.Btn_Cancel->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(Stored(), bytes);

  Show();
  EXPECT_EQ(Shown(), stored);
  window.Btn_SelectAll->click();
  // Clear All sets every Enable to N, device 3 included, while its Min-Max and Recall Level stay
  // as stored.
  window.Btn_ClearAll->click();
  window.Btn_OK->click();
  Device_Records cleared = stored;
  cleared[3].Enable = "N";
  EXPECT_EQ(Load_DALI_Access(dir / "DALI_Access.xml").devices, cleared);
}

TEST_F(TFDALI_AccessTest, TheCloseBoxWritesNothing) {
  Show();
  window.Btn_SelectAll->click();
  // close() acts as the title-bar close box does: the dialog is rejected, and Stored() has no
  // value since no file was ever written.
  window.close();
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_FALSE(Stored());
}

TEST_F(TFDALI_AccessTest, AClickTogglesACheckBoxAndTheRecallListOffersTheThreeTexts) {
  Show();
  GridView &view = Devices_View();
  // Row 6's Enable is ticked once, its Min-Max ticked and unticked, and row 64's Enable ticked;
  // Shown() counts from 0, so row 6 is entry 5.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Cell_Rect(1, 6).center());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Cell_Rect(2, 6).center());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Cell_Rect(2, 6).center());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Cell_Rect(1, 64).center());
  EXPECT_EQ(Shown()[5], (Device_Record{"Y", "N", "None"}));
  EXPECT_EQ(Shown()[63].Enable, "Y");

  const Grid_Column &recall = view.Model().Column(Device_Table::Col_Recall_Level);
  EXPECT_EQ(recall.Kind, Grid_Column::Editor::List);
  // Items(1) is the list row 1 offers; Recall Level has no empty choice.
  EXPECT_EQ(recall.Items(1), (QStringList{"None", "Recall Min-Max Level for Switch",
                                          "Recall Old Value Level for Switch"}));
}

TEST_F(TFDALI_AccessTest, HeaderMenusSetAWholeColumn) {
  Show();
  QHeaderView *header = Devices_View().horizontalHeader();
  // A point 10 pixels into header section 1, Min-Max Value, sent straight as the context-menu
  // signal a right click raises.
  const QPoint min_max(header->sectionViewportPosition(1) + 10, 5);
  emit header->customContextMenuRequested(min_max);
  EXPECT_TRUE(window.TS_Select_Device->PM_MinMax_Value->isVisible());
  QStringList captions;
  for (QAction *action : window.TS_Select_Device->PM_MinMax_Value->actions())
    captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Select All", "Clear All"}));
  window.TS_Select_Device->PM_MinMax_Value->actions()[0]->trigger();
  // Hidden so the later visibility check starts with no menu open.
  window.TS_Select_Device->PM_MinMax_Value->hide();

  captions.clear();
  for (QAction *action : window.TS_Select_Device->PM_Recall_Level->actions())
    captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Select All None", "Select All Recall Min-Max Level for Switch",
                                   "Select All Recall Old Value Level for Switch"}));
  // Item 1 of the Recall Level menu sets all 64 devices; with the earlier Min-Max Select All, each
  // record becomes N, Y and the Min-Max recall text.
  window.TS_Select_Device->PM_Recall_Level->actions()[1]->trigger();
  EXPECT_EQ(Shown(), All({"N", "Y", "Recall Min-Max Level for Switch"}));
  window.TS_Select_Device->PM_MinMax_Value->actions()[1]->trigger();
  // Min-Max Clear All and "Select All None" bring every device back to N, N and None.
  window.TS_Select_Device->PM_Recall_Level->actions()[0]->trigger();
  EXPECT_EQ(Shown(), All({"N", "N", "None"}));

  // The Enable header has no menu.
  emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(0) + 10, 5));
  // The Enable section opens no menu, so the Recall Level menu stays hidden.
  EXPECT_FALSE(window.TS_Select_Device->PM_Recall_Level->isVisible());
}

TEST_F(TFDALI_AccessTest, EachPageShowsItsButtonsAndThePageIsKeptBetweenShowings) {
  Show();
  // Collects visible buttons in the listed order with their left edges, each required to be 110 by
  // 28 at y 6; the expected lefts step by 118 from 16: 16, 134, 252, 370, 488, 606.
  auto visible_lefts = [this] {
    std::vector<std::pair<QString, int>> shown;
    for (FlatButton *button :
         {window.Btn_OK, window.Btn_Cancel, window.Btn_SelectAll, window.Btn_ClearAll,
          window.Btn_DelRow, window.Btn_InsRow, window.Btn_CopyRow, window.Btn_PasteRow})
      if (button->isVisible()) {
        EXPECT_EQ(button->geometry().size(), QSize(110, 28));
        EXPECT_EQ(button->y(), 6);
        shown.emplace_back(button->text(), button->x());
      }
    return shown;
  };
  using Shown_Buttons = std::vector<std::pair<QString, int>>;
  const Shown_Buttons select_device = {
      {"OK", 16}, {"Cancel", 134}, {"Select All", 252}, {"Clear All", 370}};
  const Shown_Buttons rows = {{"OK", 16},          {"Cancel", 134},   {"Delete Row", 252},
                              {"Insert Row", 370}, {"Copy Row", 488}, {"Paste Row", 606}};
  EXPECT_EQ(visible_lefts(), select_device);
  window.PC_DALI->setCurrentIndex(1);
  EXPECT_EQ(visible_lefts(), rows);
  window.PC_DALI->setCurrentIndex(2);
  EXPECT_EQ(visible_lefts(), rows);
  // Cancel and a new showing keep page 2, with its row buttons.
  window.Btn_Cancel->click();
  Show();
  EXPECT_EQ(window.PC_DALI->currentIndex(), 2);
  EXPECT_EQ(visible_lefts(), rows);
  window.PC_DALI->setCurrentIndex(0);
  EXPECT_EQ(visible_lefts(), select_device);
}

TEST_F(TFDALI_AccessTest, UnreadableFileIsReportedShownAsInitialValuesAndKept) {
  // The closing tag lacks its final ">", so the file cannot be parsed.
  const std::string broken = "<DALI_Access><DALI_ID_DEVICE_0>1</DALI_Access";
  dir.Write("DALI_Access.xml", broken);
  Show();
  // One error box naming the file on show; the table falls back to empty records.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, RecordingMessageBoxes::Kind::Error);
  EXPECT_NE(boxes.shown[0].text.find("DALI_Access.xml"), std::string::npos);
  EXPECT_EQ(Shown(), Device_Records{});
  window.Btn_OK->click();
  // OK keeps the unreadable bytes beside the project as DALI_Access.xml.unreadable and writes a
  // fresh document in place of the original.
  EXPECT_EQ(Read_Whole_File(dir / "DALI_Access.xml.unreadable"), broken);
  EXPECT_EQ(Stored(), DALI_Access_Document(Device_Records{}));
}

TEST_F(TFDALI_AccessTest, AFailedWriteKeepsTheWindowOpenWithTheEdits) {
  // Set before Show, pointing into a folder that does not exist, so the write fails.
  workspace.Files.File_DALI_Access = dir / "missing-folder" / "DALI_Access.xml";
  Show();
  window.Btn_SelectAll->click();
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The box carries the system's wording for a missing folder; the window stays open with its
  // edits, device 10 still enabled.
  EXPECT_NE(boxes.shown[0].text.find(System_Words::Missing_Folder()), std::string::npos);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Shown()[10].Enable, "Y");
}

// DALI2_Access.xml cannot be replaced (a folder stands there): DALI_Access.xml keeps its old
// bytes rather than holding new devices beside old rules, and the box says so.
TEST_F(TFDALI_AccessTest, WhenTheSecondFileFailsTheFirstStaysAsItWas) {
  const std::string old_devices = DALI_Access_Document(Device_Records{});
  dir.Write("DALI_Access.xml", old_devices);
  // A folder at the second file's path: loading reports it once on show, and OK's write of that
  // file fails.
  std::filesystem::create_directory(dir / "DALI2_Access.xml");
  Show();
  window.Btn_SelectAll->click();
  ASSERT_EQ(boxes.shown.size(), 1u) << "the folder is reported when the window opens";
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[1].text.find("DALI2_Access.xml"), std::string::npos);
  EXPECT_NE(boxes.shown[1].text.find("No file was changed"), std::string::npos)
      << boxes.shown[1].text;
  // The first file keeps its old bytes, the box names the second file and says nothing changed,
  // and the window stays open.
  EXPECT_EQ(Stored(), old_devices);
  EXPECT_TRUE(window.isVisible());
}

// A project file whose write bits are all clear is not replaced, for root too.
TEST_F(TFDALI_AccessTest, AReadOnlyFileIsNotReplaced) {
  const std::string old_devices = DALI_Access_Document(Device_Records{});
  const auto file = dir.Write("DALI_Access.xml", old_devices);
  // 0444 clears every write bit on the device file.
  std::filesystem::permissions(file, std::filesystem::perms(0444));
  Show();
  window.Btn_SelectAll->click();
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find(System_Words::Denied()), std::string::npos)
      << boxes.shown[0].text;
  EXPECT_EQ(Stored(), old_devices);
  // The test expects the refusal to stop the save before DALI2_Access.xml is created.
  EXPECT_FALSE(std::filesystem::exists(dir / "DALI2_Access.xml"));
}

// An import runs while the window is open: OK asks before writing the window's stale tables over
// it. No keeps the window open and the import's files; Yes writes.
TEST_F(TFDALI_AccessTest, OkAsksBeforeWritingOverAFileChangedSinceItWasLoaded) {
  Show();
  window.Btn_SelectAll->click();
  Device_Records imported;
  imported[7].Enable = "Y";
  // The file changes on disk after the window loaded it, as an import would.
  ASSERT_FALSE(Save_DALI_Access(dir / "DALI_Access.xml", imported));
  // No answer is queued for the confirmation; the test expects the window to stay open with its
  // own values and the file to keep the imported bytes.
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, RecordingMessageBoxes::Kind::Confirm);
  EXPECT_EQ(boxes.shown[0].message, 2600);
  EXPECT_NE(boxes.shown[0].text.find("DALI_Access.xml"), std::string::npos);
  // Only the file that changed is named.
  EXPECT_EQ(boxes.shown[0].text.find("DALI2_Access.xml"), std::string::npos) << "not changed";
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Stored(), DALI_Access_Document(imported));
  EXPECT_EQ(Shown()[10].Enable, "Y") << "the window keeps its values";

  boxes.answers = {true};
  // Yes writes the window's records over the imported file and closes.
  window.Btn_OK->click();
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Stored(), DALI_Access_Document(Shown()));
}

// Nothing changed (a file touched keeps its content): no question.
TEST_F(TFDALI_AccessTest, OkAsksNothingWhenTheFilesAreAsLoaded) {
  dir.Write("DALI_Access.xml", DALI_Access_Document(Device_Records{}));
  Show();
  // Only the modification time changes, not the bytes; the test expects no question, so the check
  // goes by content.
  std::filesystem::last_write_time(dir / "DALI_Access.xml",
                                   std::filesystem::file_time_type::clock::now());
  window.Btn_OK->click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(TFDALI_AccessTest, TheSelectDeviceTableIgnoresTheTableSwitches) {
  Show();
  // Both switches on, yet the device table must act on neither.
  workspace.Enable_Jump_Field_Tables = true;
  workspace.Enable_Double_Click_Auto_Size = true;
  GridView &view = Devices_View();
  view.Set_Current(3, 64);
  // Enter on the last cell, (3, 64), stays there and does not close the window.
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(std::make_pair(view.Current_Col(), view.Current_Row()), std::make_pair(3, 64));
  Double_Click_Divider(view, 3);
  emit view.horizontalHeader()->sectionDoubleClicked(2);
  // Neither a divider double click nor the header's double-click signal moves the Recall Level
  // width from 190.
  EXPECT_EQ(view.Column_Width(3), 190);
  EXPECT_TRUE(window.isVisible()) << "Enter never closes the window";
}

TEST_F(TFDALI_AccessTest, HeaderDoubleClickAutoSizesOnlyWithTheSwitchOn) {
  Show();
  window.PC_DALI->setCurrentWidget(window.TS_Set_Access);
  GridView &view = *window.TS_Set_Access->ASG();
  const int mnemonic = Rule_Table::Col_Mnemonic;
  // Width before any auto-size; the Mnemonic column is empty, so sizing to content makes it
  // narrower.
  const int width = view.Column_Width(mnemonic);
  Double_Click_Divider(view, mnemonic);
  // Two paths are tried: a real double click on the divider and the header's sectionDoubleClicked
  // signal with the 0-based section.
  emit view.horizontalHeader()->sectionDoubleClicked(mnemonic - 1);
  EXPECT_EQ(view.Column_Width(mnemonic), width) << "switch off: no auto-size";

  workspace.Enable_Double_Click_Auto_Size = true;
  Double_Click_Divider(view, mnemonic);
  EXPECT_LT(view.Column_Width(mnemonic), width) << "sized to its widest content";
  // The width is put back so the signal path is checked on its own.
  view.Set_Column_Width(mnemonic, width);
  emit view.horizontalHeader()->sectionDoubleClicked(mnemonic - 1);
  EXPECT_LT(view.Column_Width(mnemonic), width);
}

// Enter moves on by exactly one cell, whatever editor took the typing, and only with the switch.
TEST_F(TFDALI_AccessTest, EnterMovesExactlyOneCellThroughEveryEditor) {
  Show();
  using R = Rule_Table;
  using F = Function_Table;
  // A case names the page, start cell and keys, the texts expected in the start row per column,
  // and the cell expected current afterwards.
  struct Case {
    bool functions;
    int col, row;
    std::string keys;
    std::vector<std::pair<int, std::string>> typed; // (column, text) in the start row
    std::pair<int, int> ends_at;
  };
  // Row 1 of Set Access: each Enter takes the typed number and moves one column, Instance to
  // Command to Time Send to Time Out. Row 256 of the rules and row 250 of the functions end on the
  // last column, where Enter wraps to (1, 1). "S" in Dev/Sen completes to Sensor. Two bare Enters
  // move two cells.
  const Case cases[] = {
      {false,
       R::Col_Instance,
       1,
       "7\n8\n9\n",
       {{R::Col_Instance, "7"},
        {R::Col_Command, "8"},
        {R::Col_Time_Send, "9"},
        {R::Col_Time_Out, ""}},
       {R::Col_Time_Out, 1}},
      {true,
       F::Col_Val,
       1,
       "122\n3\n",
       {{F::Col_Val, "122"}, {F::Col_Next_Function, "3"}},
       {F::Col_Mnemonic, 1}},
      {false, R::Col_Mnemonic, 256, "x\n", {{R::Col_Mnemonic, "x"}}, {1, 1}},
      {false, R::Col_Dev_Sen, 2, "S\n", {{R::Col_Dev_Sen, "Sensor"}}, {R::Col_Type, 2}},
      {true, F::Col_Value, 2, "5\n", {{F::Col_Value, "5"}}, {F::Col_Channel, 2}},
      {true, F::Col_Mnemonic, 250, "\n", {}, {1, 1}},
      {false, R::Col_Instance, 3, "\n\n", {}, {R::Col_Time_Send, 3}},
  };
  workspace.Enable_Jump_Field_Tables = true;
  for (const Case &test : cases) {
    window.PC_DALI->setCurrentWidget(test.functions ? static_cast<QWidget *>(window.TS_Functions)
                                                    : window.TS_Set_Access);
    GridView &view = test.functions ? *window.TS_Functions->ACG() : *window.TS_Set_Access->ASG();
    Grid &cells = test.functions ? Functions() : Rules();
    view.Set_Current(test.col, test.row);
    Type(view, test.keys);
    for (const auto &[col, text] : test.typed)
      EXPECT_EQ(cells.Text(col, test.row), text) << test.keys << " column " << col;
    EXPECT_EQ(std::make_pair(view.Current_Col(), view.Current_Row()), test.ends_at) << test.keys;
  }
  // Row 1's Function stays empty: no Enter carried a value a column past Time Out.
  EXPECT_EQ(Rules().Text(R::Col_Function, 1), "") << "nothing lands a column too far";

  // Switch off: Enter takes the value and stays.
  workspace.Enable_Jump_Field_Tables = false;
  GridView &rules = *window.TS_Set_Access->ASG();
  window.PC_DALI->setCurrentWidget(window.TS_Set_Access);
  rules.Set_Current(R::Col_Instance, 4);
  Type(rules, "6\n");
  EXPECT_EQ(Rules().Text(R::Col_Instance, 4), "6");
  EXPECT_EQ(std::make_pair(rules.Current_Col(), rules.Current_Row()),
            std::make_pair(int(R::Col_Instance), 4));
}

TEST_F(TFDALI_AccessTest, TypingOverACellReplacesItsTextAndF2EditsInPlace) {
  Show();
  using F = Function_Table;
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  GridView &view = *window.TS_Functions->ACG();
  // Each case uses its own row. Plain typing replaces the text; F2 first edits the existing text,
  // so keys add to it: 5 then 0 gives "50", and "ab" then "c" gives "abc".
  const struct {
    int col;
    std::string before, keys, after;
    bool in_place;
  } cases[] = {
      {F::Col_Value, "5", "7\n", "7", false},
      {F::Col_Value, "Occupied", "Button Stuck\n", "Button Stuck", false},
      {F::Col_Value, "5", "0\n", "50", true},
      {F::Col_Mnemonic, "ab", "z\n", "z", false},
      {F::Col_Mnemonic, "ab", "c\n", "abc", true},
  };
  int row = 1;
  for (const auto &test : cases) {
    Functions().Set_Text(test.col, row, test.before);
    view.Set_Current(test.col, row);
    if (test.in_place)
      QTest::keyClick(&view, Qt::Key_F2);
    Type(view, test.keys);
    EXPECT_EQ(Functions().Text(test.col, row), test.after) << test.before << " + " << test.keys;
    ++row;
  }
}

// A list takes a whole typed name, as the user reads it in the list: the keys add up to the
// first item that begins with them, and Enter (or leaving the cell) takes it.
TEST_F(TFDALI_AccessTest, TypingInAListTakesTheItemTheTypedTextBegins) {
  Show();
  using F = Function_Table;
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  GridView &view = *window.TS_Functions->ACG();
  const struct {
    int col;
    std::string keys, after;
  } cases[] = {
      {F::Col_Function, "Dim Down\n", "Dim Down"},
      {F::Col_Function, "t\n", "Toggle"},
      {F::Col_Condition, "When Greater\n", "When Greater to Value"},
      {F::Col_Channel, "DALI Group 3\n", "DALI Group 3"},
      {F::Col_Channel, "DALI Channel 12\n", "DALI Channel 12"},
      {F::Col_Function, "Toggle\x1b", ""}, // Escape takes nothing
  };
  int row = 1;
  for (const auto &test : cases) {
    view.Set_Current(test.col, row);
    // Typed inline rather than through Type, which sends no Escape.
    for (char key : test.keys) {
      QWidget *target = Key_Target(view);
      if (key == '\n')
        QTest::keyClick(target, Qt::Key_Return);
      else if (key == '\x1b')
        QTest::keyClick(target, Qt::Key_Escape);
      else
        QTest::keyClick(target, key);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Functions().Text(test.col, row), test.after) << test.keys;
    ++row;
  }
}

// A click on the selected cell opens its editor after the double-click interval; keys typed in
// that moment belong to the cell all the same.
TEST_F(TFDALI_AccessTest, KeysTypedRightAfterAClickOnTheSelectedCellAreKept) {
  Show();
  using F = Function_Table;
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  GridView &view = *window.TS_Functions->ACG();
  int row = 1;
  for (const int col : {int(F::Col_Mnemonic), int(F::Col_Function)}) {
    view.Set_Current(col, row);
    // Centre of the current cell in viewport coordinates.
    const QPoint cell = view.visualRect(view.currentIndex()).center();
    // Later than a double click after the last one.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell, 1000);
    // Keys typed at once, before the delayed editor opens; tried on a text column and a list
    // column.
    Type(view, "Toggle\n");
    EXPECT_EQ(Functions().Text(col, row), "Toggle") << "column " << col;
    ++row;
  }
  // Without a key, the click still opens the editor.
  view.Set_Current(F::Col_Mnemonic, row);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                    view.visualRect(view.currentIndex()).center(), 1000);
  // Waits 200 ms past the double-click interval, by which time the editor the click opens must
  // exist.
  QTest::qWait(QApplication::doubleClickInterval() + 200);
  EXPECT_NE(view.indexWidget(view.currentIndex()), nullptr);
}

TEST_F(TFDALI_AccessTest, PickingAnEventSetsTheConditionItRequires) {
  Show();
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  GridView &view = *window.TS_Functions->ACG();
  // Each event and the condition picking it must set; rows 1 to 3, each starting at No Condition.
  const std::pair<const char *, const char *> cases[] = {
      {"Short Press", "When Equal to Value"},
      {"Vacant", "NAND Logic with Value"},
      {"Occupied", "AND Logic with Value"},
  };
  int row = 1;
  for (const auto &[event, condition] : cases) {
    Functions().Set_Text(Function_Table::Col_Condition, row, "No Condition");
    QComboBox *list = Open_List(view, Function_Table::Col_Value, row);
    ASSERT_TRUE(list);
    // The Value list is editable, so a number can be typed as well as an event picked.
    EXPECT_TRUE(list->isEditable()) << "a value may be typed as well";
    Pick(list, event);
    EXPECT_EQ(Functions().Text(Function_Table::Col_Condition, row), condition) << event;
    EXPECT_EQ(Functions().Text(Function_Table::Col_Value, row), event);
    ++row;
  }
  // A typed number leaves the condition alone.
  Functions().Set_Text(Function_Table::Col_Condition, row, "When Lower to Value");
  view.Set_Current(Function_Table::Col_Value, row);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A digit on the view opens the editor holding it; the rest goes into its line edit, and Tab
  // commits "12,5".
  QTest::keyClick(&view, '1');
  QComboBox *typed = view.findChild<QComboBox *>();
  ASSERT_TRUE(typed && typed->lineEdit());
  QTest::keyClicks(typed->lineEdit(), "2,5");
  QTest::keyClick(typed->lineEdit(), Qt::Key_Tab);
  EXPECT_EQ(Functions().Text(Function_Table::Col_Value, row), "12,5");
  // A value that names no event leaves the condition as it was.
  EXPECT_EQ(Functions().Text(Function_Table::Col_Condition, row), "When Lower to Value");
}

TEST_F(TFDALI_AccessTest, TheTypeListFollowsDevSenAndTheFunctionListTheFunctions) {
  Show();
  Functions().Set_Text(Function_Table::Col_Function, 2, "Toggle");
  Functions().Set_Text(Function_Table::Col_Mnemonic, 2, "hall");
  window.PC_DALI->setCurrentWidget(window.TS_Set_Access);
  GridView &view = *window.TS_Set_Access->ASG();
  const Grid_Column &type = view.Model().Column(Rule_Table::Col_Type);
  // Each list offers the empty choice first, then its items.
  const std::pair<const char *, int> cases[] = {
      {"Sensor", 1 + 7}, {"Device", 1 + 10}, {"sensor", 1}, {" Device", 1}, {"", 1}};
  for (const auto &[dev_sen, items] : cases) {
    Rules().Set_Text(Rule_Table::Col_Dev_Sen, 1, dev_sen);
    EXPECT_EQ(type.Items(1).size(), items) << '"' << dev_sen << '"';
  }
  Rules().Set_Text(Rule_Table::Col_Dev_Sen, 1, "Device");
  QComboBox *list = Open_List(view, Rule_Table::Col_Type, 1);
  ASSERT_TRUE(list);
  // The Type list cannot be typed into; only its items can be chosen.
  EXPECT_FALSE(list->isEditable());
  Pick(list, "Alogen Lamp");
  EXPECT_EQ(Rules().Text(Rule_Table::Col_Type, 1), "Alogen Lamp");

  const QStringList functions = view.Model().Column(Rule_Table::Col_Function).Items(1);
  // The empty choice, then one "n - mnemonic" item per function number 0 to 250, so item i is
  // function i - 1: item 3 is function 2, whose mnemonic hall was set on row 2, and item 251 is
  // function 250 with no mnemonic.
  ASSERT_EQ(functions.size(), 1 + 251);
  EXPECT_EQ(functions[0], "");
  EXPECT_EQ(functions[1], "0 - None");
  EXPECT_EQ(functions[3], "2 - hall");
  EXPECT_EQ(functions[251], "250 - ");
}

TEST_F(TFDALI_AccessTest, OkStopsAtTheFirstFailingCellAndWritesNothing) {
  Show();
  // Row 1 is a complete function but for Next Function 2; with one function listed, the message
  // puts the range at 0 to 1.
  Functions().Set_Text(Function_Table::Col_Function, 1, "Set Out");
  Functions().Set_Text(Function_Table::Col_Condition, 1, "No Condition");
  Functions().Set_Text(Function_Table::Col_Value, 1, "1");
  Functions().Set_Text(Function_Table::Col_Next_Function, 1, "2");
  Rules().Set_Text(Rule_Table::Col_Dev_Sen, 1, "Sensor");
  // Dimmer for a Sensor: the rule error, reached once the function error is cleared.
  Rules().Set_Text(Rule_Table::Col_Type, 1, "Dimmer");
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, RecordingMessageBoxes::Kind::Error);
  // Functions are checked before Set Access, and only the first failing cell is reported.
  EXPECT_EQ(boxes.shown[0].text, "Functions - Error Row 1!! Next Function must be between 0 and 1");
  EXPECT_TRUE(window.isVisible());
  // The window stays, shows the Functions page and puts the current cell on Next Function; neither
  // file is written.
  EXPECT_EQ(window.PC_DALI->currentWidget(), window.TS_Functions) << "the failing cell is shown";
  EXPECT_EQ(window.TS_Functions->ACG()->Current_Col(), Function_Table::Col_Next_Function);
  EXPECT_FALSE(Stored());
  EXPECT_FALSE(std::filesystem::exists(dir / "DALI2_Access.xml"));

  // Next Function 0 passes, so the next OK stops at the rule.
  Functions().Set_Text(Function_Table::Col_Next_Function, 1, "0");
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text,
            "Set Access - Error Row 1!! The Type selected is not compatible with the Sensor");
  EXPECT_EQ(window.PC_DALI->currentWidget(), window.TS_Set_Access);
  EXPECT_FALSE(Stored());

  // Push Button suits Sensor and 1 fills each number column; Function "1 - " names function 1 with
  // its empty mnemonic.
  Rules().Set_Text(Rule_Table::Col_Type, 1, "Push Button");
  for (int col : {Rule_Table::Col_Channel_Number, Rule_Table::Col_Instance, Rule_Table::Col_Command,
                  Rule_Table::Col_Time_Send, Rule_Table::Col_Time_Out, Rule_Table::Col_Position})
    Rules().Set_Text(col, 1, "1");
  Rules().Set_Text(Rule_Table::Col_Function, 1, "1 - ");
  window.Btn_OK->click();
  // No new box: OK saves both files and closes, and the saved rules keep "1 - " with one function
  // listed.
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_FALSE(window.isVisible());
  Function_Table functions;
  Rule_Table rules;
  ASSERT_FALSE(Load_DALI2_Access(dir / "DALI2_Access.xml", functions, rules));
  EXPECT_EQ(rules.Cells().Text(Rule_Table::Col_Function, 1), "1 - ");
  EXPECT_EQ(functions.Function_List_Length(), 1);
  EXPECT_TRUE(Stored());
}

TEST_F(TFDALI_AccessTest, RowButtonsActOnTheActivePageAndCopiesStayInTheirTable) {
  Show();
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  // Rows 1 to 3 hold F1 to F3 in the Function column, set directly.
  for (int row = 1; row <= 3; ++row)
    Functions().Set_Text(Function_Table::Col_Function, row, "F" + std::to_string(row));
  window.TS_Functions->ACG()->Set_Current(1, 1);
  // Answers for the two delete confirmations, in order: No, then Yes.
  boxes.answers = {false, true};
  window.Btn_DelRow->click();
  EXPECT_EQ(Functions().Text(Function_Table::Col_Function, 1), "F1") << "No keeps the row";
  window.Btn_DelRow->click();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, "Are you sure to delete the Row number 1");
  // After the delete, F2 has moved up into row 1.
  EXPECT_EQ(Functions().Text(Function_Table::Col_Function, 1), "F2");

  // A function row copied, then a paste on Set Access: its own copy flag is not set.
  window.Btn_CopyRow->click();
  window.PC_DALI->setCurrentWidget(window.TS_Set_Access);
  window.Btn_PasteRow->click();
  EXPECT_EQ(boxes.shown.back().message, 902);
  // After a rule copy, the function row buffer has the wrong width for the function table.
  window.Btn_CopyRow->click();
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  window.TS_Functions->ACG()->Set_Current(1, 5);
  window.Btn_PasteRow->click();
  EXPECT_EQ(boxes.shown.back().message, 901);

  window.PC_DALI->setCurrentWidget(window.TS_Set_Access);
  window.TS_Set_Access->ASG()->Set_Current(1, 1);
  // The inserted rule row starts with Enable ticked.
  window.Btn_InsRow->click();
  EXPECT_TRUE(Rules().Cell(Rule_Table::Col_Enable, 1).Ticked);
}

// The cell already holds Short Press; the test expects picking that same item to set the condition
// all the same.
TEST_F(TFDALI_AccessTest, PickingTheEventTheCellHoldsSetsTheCondition) {
  Show();
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  Functions().Set_Text(Function_Table::Col_Value, 1, "Short Press");
  Functions().Set_Text(Function_Table::Col_Condition, 1, "No Condition");
  QComboBox *list = Open_List(*window.TS_Functions->ACG(), Function_Table::Col_Value, 1);
  ASSERT_TRUE(list);
  Pick(list, "Short Press");
  EXPECT_EQ(Functions().Text(Function_Table::Col_Condition, 1), "When Equal to Value");
}

TEST_F(TFDALI_AccessTest, AfterARowButtonTheKeysBelongToTheTable) {
  Show();
  // Keyboard focus exists only in the active window, so the test waits for activation before
  // reading focusWidget.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  GridView &view = *window.TS_Functions->ACG();
  view.Set_Current(2, 3);
  // One Yes queued for any confirmation the row buttons raise.
  boxes.answers = {true};
  for (FlatButton *button :
       {window.Btn_InsRow, window.Btn_CopyRow, window.Btn_PasteRow, window.Btn_DelRow}) {
    // Each button gets focus before its click; afterwards focus must be back on the table, with
    // the current cell still at (2, 3).
    button->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &view) << button->text().toStdString();
    EXPECT_EQ(std::make_pair(view.Current_Col(), view.Current_Row()), std::make_pair(2, 3));
  }
}

// The tables are built when their page is first shown: Tab still goes from the page tabs to the
// table, and a table built after a language change shows that language's hints.
TEST_F(TFDALI_AccessTest, ATableBuiltLaterFollowsTheTabsAndShowsTheCurrentTexts) {
  // A translated hint set before Set_Lang and before the Functions table is built; the table must
  // show it as its first column's header tooltip.
  workspace.Message_Table.Set(Function_Table::Hint_Messages[0], "Funzione da eseguire");
  window.Set_Lang();
  Show();
  window.PC_DALI->setCurrentWidget(window.TS_Functions);
  GridView &view = *window.TS_Functions->ACG();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(view.Model().headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
            "Funzione da eseguire");

  QWidget *tabs = window.PC_DALI->findChild<QTabBar *>();
  QWidget *next = tabs->nextInFocusChain();
  // Walks the focus chain from the tab bar to the first visible widget taking Tab focus, stopping
  // if it comes round to the tab bar again.
  while (next != tabs && !(next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
    next = next->nextInFocusChain();
  EXPECT_EQ(next, &view);
}

// The window closed last time with a Space on OK (or Cancel): on the next showing the keys
// belong to the active page's table, so a Space there does not close the window again.
TEST_F(TFDALI_AccessTest, EveryShowingPutsTheKeysInTheActivePagesTable) {
  // Pages in a mixed order, each closed by Space on OK or Cancel; after the next showing the
  // active page's table must hold focus, so Space there presses no button.
  const struct {
    int page;
    bool ok;
  } cases[] = {{1, true}, {2, false}, {0, true}, {2, true}};
  for (const auto &test : cases) {
    Show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.PC_DALI->setCurrentIndex(test.page);
    FlatButton *closing = test.ok ? window.Btn_OK : window.Btn_Cancel;
    closing->setFocus();
    QTest::keyClick(closing, Qt::Key_Space);
    ASSERT_FALSE(window.isVisible()) << test.page;

    Show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Page index to its table: 0 devices, 1 rules, 2 functions.
    GridView *table = test.page == 0   ? window.TS_Select_Device->ACG_DALI_Device()
                      : test.page == 1 ? window.TS_Set_Access->ASG()
                                       : window.TS_Functions->ACG();
    EXPECT_EQ(QApplication::focusWidget(), table) << "page " << test.page;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(window.isVisible()) << "page " << test.page;
    // Cancel closes the window for the next case's Show.
    window.Btn_Cancel->click();
  }
}

// With a list opened by a click, the rest of the row typed with Tab goes into the next cells,
// not into the list's search; Tab and Enter take the highlighted item, however the list opened.
TEST_F(TFDALI_AccessTest, TabAndEnterInAnOpenListTakeTheHighlightedItemAndMoveOn) {
  Show();
  using F = Function_Table;
  workspace.Enable_Jump_Field_Tables = true;
  // typed_first types "Div" on the closed cell, opening the list with its search begun; ends_at
  // holds the expected column and a row offset from the case's row.
  const struct {
    bool typed_first; // keys typed on the closed list before it was opened
    const char *in_list;
    Qt::Key leave;
    const char *after;
    std::pair<int, int> ends_at; // column, with the row of the case
  } cases[] = {
      {false, "Tog", Qt::Key_Tab, "Toggle", {F::Col_Condition, 0}},
      {false, "Dim D", Qt::Key_Return, "Dim Down", {F::Col_Condition, 0}},
      {true, "", Qt::Key_Tab, "Division", {F::Col_Condition, 0}},
      {false, "Set", Qt::Key_Backtab, "Set Out", {F::Col_Mnemonic, -1}},
  };
  // Rows 2, 4, 6 and 8, two apart, so Backtab's move to the row above lands on a row no other case
  // uses.
  int row = 2;
  for (const auto &test : cases) {
    GridView &view = Functions_At(F::Col_Function, row);
    if (test.typed_first)
      Type(view, "Div");
    // After typed keys the key target is the list itself, since the Function list is not editable;
    // otherwise the helper opens it as a double click would.
    QComboBox *list = test.typed_first ? qobject_cast<QComboBox *>(Key_Target(view))
                                       : Open_List(view, F::Col_Function, row);
    ASSERT_TRUE(list);
    // showPopup opens the drop-down, which takes the following keys.
    list->showPopup();
    QWidget *target = Open_List_Target();
    ASSERT_TRUE(target) << "the list is open";
    for (const char *key = test.in_list; *key; ++key)
      QTest::keyClick(target, *key);
    // Tab and Enter take the highlighted item and move right; Backtab takes Set Out and moves to
    // the Mnemonic of the row above.
    QTest::keyClick(target, test.leave);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Functions().Text(F::Col_Function, row), test.after) << test.in_list;
    // The drop-down must be closed afterwards.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(std::make_pair(view.Current_Col(), view.Current_Row()),
              std::make_pair(test.ends_at.first, row + test.ends_at.second))
        << test.in_list;
    row += 2;
  }

  // The user's report: the list opened by a click, then the rest of the row typed with Tab.
  const int last = 20;
  GridView &view = Functions_At(F::Col_Function, last);
  QComboBox *list = Open_List(view, F::Col_Function, last);
  ASSERT_TRUE(list);
  list->showPopup();
  QWidget *target = Open_List_Target();
  ASSERT_TRUE(target);
  // "Toggle" typed into the open drop-down, then Tab takes it and moves on to Condition.
  QTest::keyClicks(target, "Toggle");
  QTest::keyClick(target, Qt::Key_Tab);
  // "When Equal" completes to its list item, the numbers go into text cells, and the final Enter
  // commits the Mnemonic; the row must then read in full as below.
  Type(view, "When Equal\tShort Press\tDALI Group 2\t100\t0\thall\n");
  EXPECT_EQ(Row_Texts(Functions(), last),
            (std::vector<std::string>{"Toggle", "When Equal to Value", "Short Press",
                                      "DALI Group 2", "100", "0", "hall"}));
}

// Delete and Backspace empty the selected cells: text cells, and list cells through the empty
// choice every rule and function list offers; check boxes, read-only cells and the device
// table's Recall Level (which has no empty choice) stay.
TEST_F(TFDALI_AccessTest, DeleteAndBackspaceEmptyTheSelectedCells) {
  Show();
  using R = Rule_Table;
  // Rows 1 to 3 get Sensor in Dev/Sen and "x" elsewhere; Set_Text puts "x" into list columns too,
  // which an edit could not.
  for (int row = 1; row <= 3; ++row)
    for (int col = R::Col_Dev_Sen; col <= R::Col_Mnemonic; ++col)
      Rules().Set_Text(col, row, col == R::Col_Dev_Sen ? "Sensor" : "x");
  Rules().Cell(R::Col_Enable, 2).Ticked = false;
  Rules().Cell(R::Col_Mnemonic, 3).Read_Only = true;
  GridView &view = Rules_At(R::Col_Enable, 2);
  // The selection spans Enable to Mnemonic on rows 2 and 3, with (Enable, 2) current.
  Select(view, R::Col_Enable, 2, R::Col_Mnemonic, 3);
  QTest::keyClick(&view, Qt::Key_Delete);
  // Check boxes keep their state either way: row 2 stays unticked, row 3 ticked.
  EXPECT_FALSE(Rules().Cell(R::Col_Enable, 2).Ticked) << "a check box keeps its tick";
  EXPECT_TRUE(Rules().Cell(R::Col_Enable, 3).Ticked);
  for (int row : {2, 3})
    for (int col = R::Col_Dev_Sen; col < R::Col_Mnemonic; ++col)
      EXPECT_EQ(Rules().Text(col, row), "") << col << ", " << row;
  EXPECT_EQ(Rules().Text(R::Col_Mnemonic, 2), "");
  EXPECT_EQ(Rules().Text(R::Col_Mnemonic, 3), "x") << "read-only";
  EXPECT_EQ(Rules().Text(R::Col_Type, 1), "x") << "row 1 was not selected";

  // Backspace on one cell empties it without opening an editor.
  view.Set_Current(R::Col_Function, 1);
  QTest::keyClick(&view, Qt::Key_Backspace);
  EXPECT_EQ(Rules().Text(R::Col_Function, 1), "");
  EXPECT_EQ(view.indexWidget(view.currentIndex()), nullptr) << "no editor opened";

  window.PC_DALI->setCurrentWidget(window.TS_Select_Device);
  GridView &devices = Devices_View();
  // Recall Level has no empty choice, so Delete leaves row 1 at None.
  Select(devices, Device_Table::Col_Recall_Level, 1, Device_Table::Col_Recall_Level, 2);
  QTest::keyClick(&devices, Qt::Key_Delete);
  EXPECT_EQ(Shown()[0].Recall_Level, "None");

  // The empty choice in an open list, chosen with the keys: Home, then Enter.
  Functions().Set_Text(Function_Table::Col_Function, 1, "Toggle");
  GridView &functions = Functions_At(Function_Table::Col_Function, 1);
  QComboBox *list = Open_List(functions, Function_Table::Col_Function, 1);
  ASSERT_TRUE(list);
  // The list's first item is the empty choice; Home reaches it and Enter takes it.
  EXPECT_EQ(list->itemText(0), "");
  list->showPopup();
  QTest::keyClick(Open_List_Target(), Qt::Key_Home);
  QTest::keyClick(Open_List_Target(), Qt::Key_Return);
  EXPECT_EQ(Functions().Text(Function_Table::Col_Function, 1), "");
}

// Ctrl+C and Ctrl+V copy cells as a spreadsheet does; a paste a cell cannot take changes nothing
// and says why.
TEST_F(TFDALI_AccessTest, CopyAndPasteOfCellsThroughTheClipboard) {
  Show();
  using F = Function_Table;
  using R = Rule_Table;
  // " 100" and "hall " carry a leading and a trailing blank that copy and paste must keep.
  const std::vector<std::string> row1 = {
      "Toggle", "When Equal to Value", "Short Press", "DALI Group 2", " 100", "0", "hall "};
  for (int col = 1; col <= 7; ++col)
    Functions().Set_Text(col, 1, row1[static_cast<size_t>(col - 1)]);
  GridView &view = Functions_At(1, 1);
  Select(view, 1, 1, 7, 1);
  Ctrl(&view, Qt::Key_C);
  // Cells of a row are joined with tabs and the row ends in a newline.
  EXPECT_EQ(QApplication::clipboard()->text(),
            "Toggle\tWhen Equal to Value\tShort Press\tDALI Group 2\t 100\t0\thall \n");
  view.Set_Current(1, 3);
  Ctrl(&view, Qt::Key_V);
  // Pasted at row 3 from column 1, the seven cells come back with their blanks.
  EXPECT_EQ(Row_Texts(Functions(), 3), row1) << "blanks kept";
  EXPECT_TRUE(boxes.shown.empty());

  // One value fills every selected cell; check boxes take Y and N.
  QApplication::clipboard()->setText("Sensor\r\n");
  GridView &rules = Rules_At(R::Col_Dev_Sen, 1);
  Select(rules, R::Col_Dev_Sen, 1, R::Col_Dev_Sen, 3);
  Ctrl(&rules, Qt::Key_V);
  for (int row = 1; row <= 3; ++row)
    EXPECT_EQ(Rules().Text(R::Col_Dev_Sen, row), "Sensor");
  // With no selection the paste starts at the current cell: N unticks Enable, Device goes to
  // Dev/Sen, and Dimmer is accepted because the Type list follows the pasted Device, not the
  // Sensor the row held.
  QApplication::clipboard()->setText("N\tDevice\tDimmer");
  rules.Set_Current(R::Col_Enable, 2);
  Ctrl(&rules, Qt::Key_V);
  EXPECT_FALSE(Rules().Cell(R::Col_Enable, 2).Ticked);
  EXPECT_EQ(Rules().Text(R::Col_Type, 2), "Dimmer") << "the Type list of the pasted Dev/Sen";

  // Each refusal: "Dim Upp" on the second line lands in row 6 and is no Function item; Push Button
  // is refused with Device; "yes" is neither Y nor N; three lines from row 249 pass the table's
  // end; three columns from Next Function pass its last column.
  const struct {
    bool functions;
    int col, row;
    const char *clipboard;
    int message;
    const char *text;
  } refused[] = {
      {true, F::Col_Function, 5, "Toggle\nDim Upp", 2674,
       "Nothing was pasted: Function in row 6 takes only an item of its list (Y or N for a check "
       "box), not \"Dim Upp\"."},
      {false, R::Col_Dev_Sen, 4, "Device\tPush Button", 2674, nullptr},
      {false, R::Col_Enable, 4, "yes", 2674, nullptr},
      {true, F::Col_Mnemonic, 249, "a\nb\nc", 2676,
       "Nothing was pasted: the copied cells (3 rows, 1 columns) reach beyond the end of the "
       "table."},
      {true, F::Col_Next_Function, 1, "1\t2\t3", 2676, nullptr},
  };
  // For each, one box with the expected message, and every row as before: nothing of a partly
  // valid paste lands.
  for (const auto &test : refused) {
    GridView &target =
        test.functions ? Functions_At(test.col, test.row) : Rules_At(test.col, test.row);
    Grid &cells = test.functions ? Functions() : Rules();
    // A copy of the whole grid, compared row by row after the paste.
    const Grid before = cells;
    QApplication::clipboard()->setText(test.clipboard);
    boxes.shown.clear();
    Ctrl(&target, Qt::Key_V);
    ASSERT_EQ(boxes.shown.size(), 1u) << test.clipboard;
    EXPECT_EQ(boxes.shown[0].message, test.message) << test.clipboard;
    if (test.text) {
      EXPECT_EQ(boxes.shown[0].text, test.text);
    }
    for (int row = 1; row < cells.Row_Count(); ++row)
      EXPECT_EQ(Row_Texts(cells, row), Row_Texts(before, row)) << test.clipboard;
  }
  // A read-only cell takes nothing either.
  Rules().Cell(R::Col_Mnemonic, 7).Read_Only = true;
  QApplication::clipboard()->setText("a");
  boxes.shown.clear();
  Ctrl(&Rules_At(R::Col_Mnemonic, 7), Qt::Key_V);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Nothing was pasted: Mnemonic in row 7 cannot be changed.");
  EXPECT_EQ(Rules().Text(R::Col_Mnemonic, 7), "");
}

// Ctrl+Z takes back the last edits one at a time, on whichever page they were made, each as a
// whole: a typed value with the condition it brought, a paste, a row button.
TEST_F(TFDALI_AccessTest, CtrlZTakesBackTheLastEdits) {
  Show();
  // Ctrl+Z goes to whichever widget holds focus, which needs the window active.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  using F = Function_Table;
  using R = Rule_Table;
  Functions().Set_Text(F::Col_Condition, 1, "No Condition");
  GridView &functions = Functions_At(F::Col_Value, 1);
  // Step 1: typing Occupied sets Value and brings the condition AND Logic with Value; both must be
  // taken back together.
  Type(functions, "Occupied\n");
  ASSERT_EQ(Functions().Text(F::Col_Condition, 1), "AND Logic with Value");
  // Step 2, on the Functions page: Mnemonic hall.
  Type(Functions_At(F::Col_Mnemonic, 1), "hall\n");
  QApplication::clipboard()->setText("1\t2");
  GridView &rules = Rules_At(R::Col_Instance, 5);
  // Step 3, on Set Access: a two-cell paste at row 5, Instance 1 and Command 2.
  Ctrl(&rules, Qt::Key_V);
  ASSERT_EQ(Rules().Text(R::Col_Command, 5), "2");
  // Set directly, not an edit, so no undo may touch it.
  Rules().Set_Text(R::Col_Mnemonic, 6, "kept");
  rules.Set_Current(R::Col_Mnemonic, 5);
  // Step 4: a row inserted at row 5 pushes the pasted row and "kept" down one, Instance 1 into row
  // 6.
  window.Btn_InsRow->click();
  ASSERT_EQ(Rules().Text(R::Col_Instance, 6), "1");

  Ctrl(QApplication::focusWidget(), Qt::Key_Z);
  // Undo runs in reverse: the insert first, which brings row 5 and "kept" back to their places.
  EXPECT_EQ(Rules().Text(R::Col_Instance, 5), "1") << "the inserted row is taken back";
  EXPECT_EQ(Rules().Text(R::Col_Mnemonic, 6), "kept");
  Ctrl(QApplication::focusWidget(), Qt::Key_Z);
  EXPECT_EQ(Rules().Text(R::Col_Instance, 5), "");
  EXPECT_EQ(Rules().Text(R::Col_Command, 5), "") << "the paste as a whole";
  // Undoing step 2 returns to the Functions page and its Mnemonic cell.
  Ctrl(QApplication::focusWidget(), Qt::Key_Z);
  EXPECT_EQ(window.PC_DALI->currentWidget(), window.TS_Functions) << "where the edit was";
  EXPECT_EQ(Functions().Text(F::Col_Mnemonic, 1), "");
  EXPECT_EQ(window.TS_Functions->ACG()->Current_Col(), int(F::Col_Mnemonic));
  Ctrl(QApplication::focusWidget(), Qt::Key_Z);
  EXPECT_EQ(Functions().Text(F::Col_Value, 1), "");
  EXPECT_EQ(Functions().Text(F::Col_Condition, 1), "No Condition");
  // A fifth Ctrl+Z finds nothing left.
  Ctrl(QApplication::focusWidget(), Qt::Key_Z);
  EXPECT_EQ(Functions().Text(F::Col_Condition, 1), "No Condition") << "nothing more to undo";

  // A new showing starts with nothing to undo.
  Type(Functions_At(F::Col_Mnemonic, 2), "x\n");
  window.Btn_Cancel->click();
  Show();
  Functions().Set_Text(F::Col_Mnemonic, 2, "set underneath");
  Ctrl(Functions_At(F::Col_Mnemonic, 2).viewport(), Qt::Key_Z);
  EXPECT_EQ(Functions().Text(F::Col_Mnemonic, 2), "set underneath");
}

// Rows after the first empty Dev/Sen (Function) are not saved: OK asks before dropping them.
TEST_F(TFDALI_AccessTest, OkAsksBeforeDroppingRowsAfterAnEmptyRow) {
  Show();
  // Fills a rule row that passes OK's checks, with the given Mnemonic.
  const auto valid_rule = [this](int row, const char *mnemonic) {
    Rules().Set_Text(Rule_Table::Col_Dev_Sen, row, "Sensor");
    Rules().Set_Text(Rule_Table::Col_Type, row, "Push Button");
    for (int col :
         {Rule_Table::Col_Channel_Number, Rule_Table::Col_Instance, Rule_Table::Col_Command,
          Rule_Table::Col_Time_Send, Rule_Table::Col_Time_Out, Rule_Table::Col_Position})
      Rules().Set_Text(col, row, "1");
    Rules().Set_Text(Rule_Table::Col_Function, row, "0 - None");
    Rules().Set_Text(Rule_Table::Col_Mnemonic, row, mnemonic);
  };
  valid_rule(1, "first");
  valid_rule(2, "second");
  window.PC_DALI->setCurrentWidget(window.TS_Set_Access);
  window.TS_Set_Access->ASG()->Set_Current(1, 2);
  // Inserting at row 2 leaves an empty row 2 between first and second, now row 3.
  window.Btn_InsRow->click();
  // Another page made current, so the test can see OK bring Set Access back.
  window.PC_DALI->setCurrentWidget(window.TS_Select_Device);

  boxes.answers = {false};
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, RecordingMessageBoxes::Kind::Confirm);
  // "rows with values: 1" counts the filled rows after the gap, here only second.
  EXPECT_EQ(boxes.shown[0].text,
            "Set Access - Row 2 has no Dev/Sen, so the list ends there: the values from there on "
            "are not saved (rows with values: 1). Save anyway?");
  EXPECT_TRUE(window.isVisible());
  // After No the window shows Set Access with row 2's empty Dev/Sen current, and nothing is
  // written.
  EXPECT_EQ(window.PC_DALI->currentWidget(), window.TS_Set_Access);
  EXPECT_EQ(window.TS_Set_Access->ASG()->Current_Row(), 2);
  EXPECT_EQ(window.TS_Set_Access->ASG()->Current_Col(), int(Rule_Table::Col_Dev_Sen));
  EXPECT_FALSE(std::filesystem::exists(dir / "DALI2_Access.xml")) << "No writes nothing";

  boxes.answers = {true};
  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  Function_Table functions;
  Rule_Table rules;
  ASSERT_FALSE(Load_DALI2_Access(dir / "DALI2_Access.xml", functions, rules));
  // Yes saves the rules up to the gap: one rule.
  EXPECT_EQ(rules.Rule_List_Length(), 1) << "Yes saves the list as it stands";

  // A table without a gap asks nothing.
  Show();
  boxes.shown.clear();
  window.Btn_OK->click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(window.isVisible());
}

} // namespace
