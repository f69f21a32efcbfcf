/*
 * Tests the Overview window, which the main window opens from its link. Open_Plant writes a small
 * project named Plant, with one function rule and two Set Access rows, and records it as the last
 * project before starting the program. With_Overview queues the test's checks on a zero-delay
 * timer, so they run once the window is up, then accepts it. The pictures are checked through each
 * PictureView's Shown() shapes and their Place_Link targets: Shapes_Linked counts the shapes that
 * point at a DALI Access row, and Linked_Point turns a linked box into a point that can be
 * clicked.
 */
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/AppWindows.h"
#include "common/AtomicFile.h"
#include "dali/GridView.h"
#include "dali/SetAccessPage.h"
#include "dali/TFDALI_Access.h"
#include "pictures/PictureView.h"
#include "pictures/TFOverview.h"
#include "support/ProgramFixture.h"
#include "widgets/FlatButton.h"

namespace fs = std::filesystem;

namespace {

// Rule 2 asks control gear 5, which is selected; rule 1 is a sensor rule with a function.
const char *Two_Rules =
    "<DALI2_Access><DALI2_Functions_Rules>"
    "<row Function=\"Toggle\" Condition=\"When Equal to Value\" Value=\"Short Press\" "
    "Channel=\"DALI Channel 5\" Val=\"100\" Next_Function=\"0\" Mnemonic=\"hall\"/>"
    "</DALI2_Functions_Rules><DALI2_SetAccess_Rules>"
    "<row Enable=\"Y\" DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"2\" "
    "Instance=\"0\" Command=\"140\" TimeSend=\"1000\" TimeOut=\"5000\" Function=\"1 - hall\" "
    "Position=\"3\" NumBytes=\"1\" Mnemonic=\"\"/>"
    "<row Enable=\"Y\" DeviceSensor=\"Device\" Type=\"Led Lamp\" ChannelNumber=\"5\" "
    "Instance=\"0\" Command=\"160\" TimeSend=\"1000\" TimeOut=\"5000\" Function=\"\" "
    "Position=\"4\" NumBytes=\"\" Mnemonic=\"\"/>"
    "</DALI2_SetAccess_Rules></DALI2_Access>";

struct OverviewTest : ProgramFixture {
  fs::path Project() { return dir / "PROJECTS/Plant"; }
  void Open_Plant() {
    dir.Write("PROJECTS/Plant/ParGen.xml", "<Par_Gen/>");
    dir.Write("PROJECTS/Plant/DALI_Access.xml",
              "<DALI_Access><DALI_ID_DEVICE_5>1</DALI_ID_DEVICE_5></DALI_Access>");
    dir.Write("PROJECTS/Plant/DALI2_Access.xml", Two_Rules);
    dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>Plant</projectname>"
                             "</lastproj></Conf_Settings>");
    Start();
    Main().show();
  }
  TFOverview &Overview() { return *program->Windows().Overview; }
  // Opens the window from the main window's link; `inside` runs while it shows, then it closes.
  void With_Overview(const std::function<void(TFOverview &)> &inside) {
    bool shown = false;
    // The lambda is queued before the emit below, so it runs inside the window's own event
    // processing. It has to close the window, or the emit would not return.
    QTimer::singleShot(0, &Overview(), [&] {
      shown = Overview().isVisible();
      inside(Overview());
      Overview().accept();
    });
    // The check after this line holds only because the queued lambda has already run and recorded
    // whether the window was visible.
    emit Main().LL_Overview->linkActivated("#overview");
    EXPECT_TRUE(shown) << "the Overview window did not come up";
  }
  // The middle of the first box that links to the place, in the view's (scaled) coordinates.
  static int Shapes_Linked(const PictureView &view, Dali_Page page, int row) {
    // Shapes of every kind count here, not only boxes, so one row can give more than one.
    int count = 0;
    for (const Shape &shape : view.Shown().Shapes)
      count += shape.Link == Place_Link{page, row};
    return count;
  }
  // Shape coordinates are unscaled, so the centre is multiplied by Scale(). For example, a box at
  // X 10 with Width 20 at scale 2 gives x = (10 + 10) * 2 = 40. Empty when no Box-kind shape links
  // to that page and row.
  static std::optional<QPoint> Linked_Point(const PictureView &view, Dali_Page page, int row) {
    for (const Shape &shape : view.Shown().Shapes)
      if (shape.Kind == Shape_Kind::Box && shape.Link == Place_Link{page, row})
        return QPoint(static_cast<int>((shape.X + shape.Width / 2) * view.Scale()),
                      static_cast<int>((shape.Y + shape.Height / 2) * view.Scale()));
    return std::nullopt;
  }
};

TEST_F(OverviewTest, FourPicturesOfTheOpenProjectInPagesOfTheirTitles) {
  Open_Plant();
  ASSERT_TRUE(Main().LL_Overview->isVisible());
  With_Overview([&](TFOverview &window) {
    ASSERT_EQ(window.PC_Pictures->count(), 4);
    EXPECT_EQ(window.PC_Pictures->tabText(0), "Address Map");
    EXPECT_EQ(window.PC_Pictures->tabText(3), "DALI Line Load");
    // The address map: 64 cells, each opening its row of Select Device.
    int cells = 0;
    // Only boxes linked to Select Device are counted, so any other shapes in the map do not raise
    // the count.
    for (const Shape &shape : window.Views[0]->Shown().Shapes)
      cells += shape.Link.Page == Dali_Page::Select_Device && shape.Kind == Shape_Kind::Box;
    EXPECT_GE(cells, 64);
    // Row 6 of Select Device must be the cell whose place names device 5, the one set in the
    // project's DALI_Access.xml. Shape_At then hit-tests the scaled point.
    const auto cell = Linked_Point(*window.Views[0], Dali_Page::Select_Device, 6);
    ASSERT_TRUE(cell);
    const Shape *under = window.Views[0]->Shape_At(*cell);
    ASSERT_NE(under, nullptr);
    EXPECT_NE(under->Place.find("DALI ID Device 5"), std::string::npos) << under->Place;
  });
}

// A click on a rule's box opens DALI Access on Set Access at that row; what it saves is drawn.
TEST_F(OverviewTest, AClickOpensDaliAccessAtTheRowAndTheSavedTablesAreDrawn) {
  Open_Plant();
  int current_row = -1;
  QWidget *current_page = nullptr;
  With_Overview([&](TFOverview &window) {
    // Tab 2 holds the function chains. View 1, the data map, is used below to see the redraw.
    window.PC_Pictures->setCurrentIndex(2);
    PictureView &chains = *window.Views[2];
    const auto rule = Linked_Point(chains, Dali_Page::Set_Access, 1);
    ASSERT_TRUE(rule) << "no box of Rules row 1 in the function chains";
    TFDALI_Access &dali = *program->Windows().DALI_Access;
    // Queued on DALI Access, so it runs once the click below has opened that window. It records
    // where the window opened, deletes a row and saves with OK.
    QTimer::singleShot(0, &dali, [&] {
      current_page = dali.PC_DALI->currentWidget();
      current_row = dali.TS_Set_Access->ASG()->Current_Row();
      // The second rule goes: the chains are drawn again from the saved file.
      dali.TS_Set_Access->ASG()->Set_Current(1, 2);
      dali.Btn_DelRowClick();
      dali.Btn_OK->click();
    });
    // Before the click, the data map must still draw Rules row 2, so that its absence afterwards
    // proves the redraw.
    EXPECT_GT(Shapes_Linked(*window.Views[1], Dali_Page::Set_Access, 2), 0)
        << "the data map has no bar of Rules row 2";
    // Queued yes answers for any confirmations that the delete and the save ask.
    boxes.answers = {true, true, true};
    QTest::mouseClick(&chains, Qt::LeftButton, Qt::NoModifier, *rule);
    EXPECT_EQ(current_page, program->Windows().DALI_Access->TS_Set_Access);
    EXPECT_EQ(current_row, 1);
    // Compares the file's contents with the text written by Open_Plant; any change shows that the
    // save reached the disk.
    EXPECT_NE(Read_Whole_File(Project() / "DALI2_Access.xml"), Two_Rules) << "nothing was saved";
    EXPECT_EQ(Shapes_Linked(*window.Views[1], Dali_Page::Set_Access, 2), 0)
        << "the data map was not drawn again";
  });
}

// Report writes report.html beside the project files and opens it.
TEST_F(OverviewTest, ReportIsWrittenBesideTheProjectAndOpened) {
  Open_Plant();
  std::vector<fs::path> opened;
  // Replaces the opener so the test records the file instead of launching it; returning true
  // reports success.
  Overview().Open_File = [&](const fs::path &file) {
    opened.push_back(file);
    return true;
  };
  With_Overview([&](TFOverview &window) { window.Btn_Report->click(); });
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], Project() / "report.html");
  const auto html = Read_Whole_File(Project() / "report.html");
  ASSERT_TRUE(html);
  EXPECT_NE(html->find("Plant"), std::string::npos);
  // No message box may appear on the way.
  EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
