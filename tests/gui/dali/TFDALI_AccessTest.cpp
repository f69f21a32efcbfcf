#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/GridModel.h"
#include "dali/GridView.h"
#include "dali/SelectDevicePage.h"
#include "dali/TFDALI_Access.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "support/core/RecordingMessageBoxes.h"
#include "support/core/TempDir.h"
#include "widgets/FlatButton.h"

namespace {

// A project open in `dir`, English texts.
Workspace Test_Workspace(const TempDir &dir) {
  Workspace workspace;
  Build_Default_Messages(workspace.Message_Table);
  workspace.SW_Code = "CF20431";
  workspace.Project_Dir = dir.Path();
  workspace.Files.File_DALI_Access = dir / "DALI_Access.xml";
  workspace.Files.File_DALI2_Access = dir / "DALI2_Access.xml";
  return workspace;
}

class TFDALI_AccessTest : public testing::Test {
protected:
  // Shows the window as the main window does, without blocking.
  void Show() {
    window.show();
    ASSERT_TRUE(window.isVisible());
  }
  GridView &Devices_View() { return *window.TS_Select_Device->ACG_DALI_Device; }
  Device_Records Shown() const { return window.TS_Select_Device->Devices(); }
  std::optional<std::string> Stored() const { return Read_Whole_File(dir / "DALI_Access.xml"); }
  QRect Cell_Rect(int col, int row) {
    GridView &view = Devices_View();
    return view.visualRect(view.Model().index(row - 1, col - 1));
  }

  TempDir dir;
  Workspace workspace = Test_Workspace(dir);
  RecordingMessageBoxes boxes;
  TFDALI_Access window{workspace, boxes, nullptr};
};

Device_Records All(const Device_Record &record) {
  Device_Records devices;
  devices.fill(record);
  return devices;
}

TEST_F(TFDALI_AccessTest, LayoutTextsAndTheDeviceTable) {
  Show();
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
  EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "DALI ID Device 0");
  EXPECT_EQ(model.headerData(63, Qt::Vertical, Qt::DisplayRole).toString(), "DALI ID Device 63");
  const QStringList headers = {"Enable", "Min-Max Value", "Recall Level"};
  const int widths[] = {200, 90, 90, 190};
  for (int col = 0; col < 3; ++col)
    EXPECT_EQ(model.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString(), headers[col]);
  for (int col = 0; col < 4; ++col)
    EXPECT_EQ(Devices_View().Column_Width(col), widths[col]) << col;
  EXPECT_TRUE(model.flags(model.index(5, 0)) & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(model.flags(model.index(5, 2)) & Qt::ItemIsEditable);
}

TEST_F(TFDALI_AccessTest, NewProjectShowsEveryDeviceOffAndOkWritesThe192Elements) {
  Show();
  EXPECT_EQ(Shown(), Device_Records{});
  window.Btn_OK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Stored(), DALI_Access_Document(Device_Records{}));
  EXPECT_FALSE(std::filesystem::exists(dir / "DALI2_Access.xml"))
      << "until the rules page exists, OK leaves the rules file alone";
}

TEST_F(TFDALI_AccessTest, SelectAllThenCancelThenReopenShowsTheStoredSelection) {
  Device_Records stored;
  stored[3] = {"Y", "Y", "Recall Old Value Level for Switch"};
  ASSERT_FALSE(Save_DALI_Access(dir / "DALI_Access.xml", stored));
  const auto bytes = Stored();
  Show();
  EXPECT_EQ(Shown(), stored);
  window.Btn_SelectAll->click();
  Device_Records all_enabled = stored;
  for (Device_Record &device : all_enabled)
    device.Enable = "Y";
  EXPECT_EQ(Shown(), all_enabled);
  window.Btn_Cancel->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(Stored(), bytes);

  Show();
  EXPECT_EQ(Shown(), stored);
  window.Btn_SelectAll->click();
  window.Btn_ClearAll->click();
  window.Btn_OK->click();
  Device_Records cleared = stored;
  cleared[3].Enable = "N";
  EXPECT_EQ(Load_DALI_Access(dir / "DALI_Access.xml").devices, cleared);
}

TEST_F(TFDALI_AccessTest, TheCloseBoxWritesNothing) {
  Show();
  window.Btn_SelectAll->click();
  window.close();
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_FALSE(Stored());
}

TEST_F(TFDALI_AccessTest, AClickTogglesACheckBoxAndTheRecallListOffersTheThreeTexts) {
  Show();
  GridView &view = Devices_View();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Cell_Rect(1, 6).center());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Cell_Rect(2, 6).center());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Cell_Rect(2, 6).center());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Cell_Rect(1, 64).center());
  EXPECT_EQ(Shown()[5], (Device_Record{"Y", "N", "None"}));
  EXPECT_EQ(Shown()[63].Enable, "Y");

  const Grid_Column &recall = view.Model().Column(Device_Table::Col_Recall_Level);
  EXPECT_EQ(recall.Kind, Grid_Column::Editor::List);
  EXPECT_EQ(recall.Items(1), (QStringList{"None", "Recall Min-Max Level for Switch",
                                          "Recall Old Value Level for Switch"}));
}

TEST_F(TFDALI_AccessTest, HeaderMenusSetAWholeColumn) {
  Show();
  QHeaderView *header = Devices_View().horizontalHeader();
  const QPoint min_max(header->sectionViewportPosition(1) + 10, 5);
  emit header->customContextMenuRequested(min_max);
  EXPECT_TRUE(window.TS_Select_Device->PM_MinMax_Value->isVisible());
  QStringList captions;
  for (QAction *action : window.TS_Select_Device->PM_MinMax_Value->actions())
    captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Select All", "Clear All"}));
  window.TS_Select_Device->PM_MinMax_Value->actions()[0]->trigger();
  window.TS_Select_Device->PM_MinMax_Value->hide();

  captions.clear();
  for (QAction *action : window.TS_Select_Device->PM_Recall_Level->actions())
    captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Select All None", "Select All Recall Min-Max Level for Switch",
                                   "Select All Recall Old Value Level for Switch"}));
  window.TS_Select_Device->PM_Recall_Level->actions()[1]->trigger();
  EXPECT_EQ(Shown(), All({"N", "Y", "Recall Min-Max Level for Switch"}));
  window.TS_Select_Device->PM_MinMax_Value->actions()[1]->trigger();
  window.TS_Select_Device->PM_Recall_Level->actions()[0]->trigger();
  EXPECT_EQ(Shown(), All({"N", "N", "None"}));

  // The Enable header has no menu.
  emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(0) + 10, 5));
  EXPECT_FALSE(window.TS_Select_Device->PM_Recall_Level->isVisible());
}

TEST_F(TFDALI_AccessTest, EachPageShowsItsButtonsAndThePageIsKeptBetweenShowings) {
  Show();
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
  window.Btn_Cancel->click();
  Show();
  EXPECT_EQ(window.PC_DALI->currentIndex(), 2);
  EXPECT_EQ(visible_lefts(), rows);
  window.PC_DALI->setCurrentIndex(0);
  EXPECT_EQ(visible_lefts(), select_device);
}

TEST_F(TFDALI_AccessTest, UnreadableFileIsReportedShownAsInitialValuesAndKept) {
  const std::string broken = "<DALI_Access><DALI_ID_DEVICE_0>1</DALI_Access";
  dir.Write("DALI_Access.xml", broken);
  Show();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, RecordingMessageBoxes::Kind::Error);
  EXPECT_NE(boxes.shown[0].text.find("DALI_Access.xml"), std::string::npos);
  EXPECT_EQ(Shown(), Device_Records{});
  window.Btn_OK->click();
  EXPECT_EQ(Read_Whole_File(dir / "DALI_Access.xml.unreadable"), broken);
  EXPECT_EQ(Stored(), DALI_Access_Document(Device_Records{}));
}

TEST_F(TFDALI_AccessTest, AFailedWriteKeepsTheWindowOpenWithTheEdits) {
  workspace.Files.File_DALI_Access = dir / "missing-folder" / "DALI_Access.xml";
  Show();
  window.Btn_SelectAll->click();
  window.Btn_OK->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("No such file or directory"), std::string::npos);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Shown()[10].Enable, "Y");
}

TEST_F(TFDALI_AccessTest, EnterJumpAndHeaderAutoSizeFollowTheTableSwitches) {
  Show();
  GridView &view = Devices_View();
  QHeaderView *header = view.horizontalHeader();
  view.Set_Current(3, 64);
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(view.Current_Col(), 3) << "switch off: Enter does not move";
  emit header->sectionDoubleClicked(2);
  EXPECT_EQ(view.Column_Width(3), 190) << "switch off: no auto-size";

  workspace.Enable_Jump_Field_Tables = true;
  workspace.Enable_Double_Click_Auto_Size = true;
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(std::make_pair(view.Current_Col(), view.Current_Row()), std::make_pair(1, 1));
  QTest::keyClick(&view, Qt::Key_Enter);
  EXPECT_EQ(std::make_pair(view.Current_Col(), view.Current_Row()), std::make_pair(2, 1));
  emit header->sectionDoubleClicked(2);
  EXPECT_LT(view.Column_Width(3), 190) << "sized to its widest content";
  EXPECT_TRUE(window.isVisible()) << "Enter never closes the window";
}

} // namespace
