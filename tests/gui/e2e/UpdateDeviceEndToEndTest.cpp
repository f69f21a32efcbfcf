#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/TFSorvaneFirmWare.h"
#include "common/AtomicFile.h"
#include "dali/FunctionsPage.h"
#include "dali/SetAccessPage.h"
#include "dali/TFDALI_Access.h"
#include "history/HistoryLine.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "parameters/TFParGen.h"
#include "shell/TFNew_Project.h"
#include "shell/Workspace.h"
#include "support/ProgramFixture.h"
#include "support/core/ScriptedEcho.h"
#include "support/core/StandInUpdater.h"
#include "update/EchoClient.h"
#include "update/TFBoot.h"
#include "update/UpdateJob.h"
#include "widgets/FlatButton.h"

namespace fs = std::filesystem;

namespace {

struct UpdateDeviceEndToEnd : ProgramFixture {
  // Clicks `button` of the main window; `inside` runs while the modal window it opens is up.
  void Click_With_Modal(QWidget *button, std::function<void()> inside) {
    // A zero-delay timer fires only while an event loop runs. The click below enters the modal
    // window's own loop and returns only when that window closes, so the steps must be queued
    // before the click. Each caller's steps end by pressing OK or Cancel so that the click can
    // return.
    QTimer::singleShot(0, [inside] { inside(); });
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Types each character into whichever control of `window` has the focus at that moment.
  static void Type(QWidget &window, const std::string &keys) {
    // The focused control is looked up again for each character, so the keys follow the focus
    // wherever the window moves it during typing.
    for (const char key : keys)
      QTest::keyClick(window.focusWidget(), key);
  }
};

// New Configuration, Set Communication, DALI Access, Update Device UDP, with the device on
// 127.0.0.1 and a stand-in for the maker's updater beside the program.
TEST_F(UpdateDeviceEndToEnd, FromNewConfigurationToTheUpdater) {
  // The three sizes differ, so a file read from the wrong place or cut short shows up in the sizes
  // the updater recorded.
  const std::map<std::string, long> maker_files = {
      {"Img20431.sim", 1000}, {"Img20431_ESP32.sim", 2000}, {"web_files_dali.bin", 3000}};
  for (const auto &[name, size] : maker_files)
    dir.Write("MASTER/" + name, std::string(static_cast<size_t>(size), 'm'));
  StandInUpdater updater(dir.Path(), 0.2);
  Start();
  const AppWindows &windows = program->Windows();

  std::string why;
  // Without an ICMP socket the loopback device cannot answer a real echo. The scripted echo and
  // its clock replace the update window's ping and tick before that window first opens.
  if (!Icmp_Available(&why)) {
    // Everything else still runs; the echo answers from a script instead of the loopback device.
    std::cout << "[ NOTE     ] no ICMP socket (" << why << "): the device answers from a script\n";
    auto echo = std::make_unique<ScriptedEcho>();
    ScriptedEcho &script = *echo;
    windows.Boot->Ping = std::move(echo);
    // The window's timing reads the script's clock, so waits for an answer follow the script
    // rather than real time.
    windows.Boot->Tick = [&script] { return script.Now(); };
  }

  Click_With_Modal(Main().Btn_New, [&] {
    windows.New_Project->E_New_Proj->setText("Line 7");
    QTest::mouseClick(windows.New_Project->Btn_OK, Qt::LeftButton);
  });
  ASSERT_TRUE(ws.Project_Open());
  const fs::path project = dir / "PROJECTS" / "Line 7";

  Click_With_Modal(Main().Btn_Prm_Gen, [&] {
    windows.ParGen->E_ID_Modbus_Slave->setText("7");
    QTest::mouseClick(windows.ParGen->Btn_OK, Qt::LeftButton);
  });
  ASSERT_TRUE(fs::exists(project / "ParGen.xml")) << "Set Communication did not save";

  // DALI Access step: every control gear selected, one function and one push-button rule
  // that starts it, saved with OK.
  Click_With_Modal(Main().Btn_DALI_Access, [&] {
    TFDALI_Access &dali = *windows.DALI_Access;
    QTest::mouseClick(dali.Btn_SelectAll, Qt::LeftButton);
    Grid &functions = dali.TS_Functions->Functions().Cells();
    functions.Set_Text(Function_Table::Col_Function, 1, "Toggle");
    functions.Set_Text(Function_Table::Col_Condition, 1, "When Equal to Value");
    functions.Set_Text(Function_Table::Col_Value, 1, "Short Press");
    functions.Set_Text(Function_Table::Col_Channel, 1, "DALI Group 2");
    Grid &rules = dali.TS_Set_Access->Rules().Cells();
    const std::pair<int, const char *> rule[] = {
        {Rule_Table::Col_Dev_Sen, "Sensor"},   {Rule_Table::Col_Type, "Push Button"},
        {Rule_Table::Col_Channel_Number, "3"}, {Rule_Table::Col_Instance, "1"},
        {Rule_Table::Col_Command, "140"},      {Rule_Table::Col_Time_Send, "1000"},
        {Rule_Table::Col_Time_Out, "5000"},    {Rule_Table::Col_Function, "1 - "},
        {Rule_Table::Col_Position, "4"}};
    for (const auto &[col, text] : rule)
      rules.Set_Text(col, 1, text);
    QTest::mouseClick(dali.Btn_OK, Qt::LeftButton);
    EXPECT_FALSE(dali.isVisible()) << "DALI Access refused its tables";
  });
  ASSERT_TRUE(fs::exists(project / "DALI_Access.xml")) << "DALI Access did not save";
  ASSERT_TRUE(fs::exists(project / "DALI2_Access.xml")) << "DALI Access did not save the rules";

  TFBoot &boot = *windows.Boot;
  boot.Updater_Limit = std::chrono::milliseconds(10000);
  bool stayed_open = false;
  QStringList prefilled;
  Click_With_Modal(Main().Btn_CreateBin, [&] {
    // Read before anything is typed, to check the address the window proposes on its own.
    prefilled = {boot.E_IP1->text(), boot.E_IP2->text(), boot.E_IP3->text(), boot.E_IP4->text()};
    // Never the pre-filled address: the device is this machine.
    Type(boot, "127.0.0.1");
    boot.CB_Update_Options->setCurrentIndex(Firmware_And_Configuration);
    QTest::mouseClick(boot.Btn_Update, Qt::LeftButton);
    // Read right after Update and before Cancel closes the window: the window stays up once the
    // update has run.
    stayed_open = boot.isVisible();
    QTest::mouseClick(boot.Btn_Cancel, Qt::LeftButton);
  });
  EXPECT_EQ(prefilled, (QStringList{"192", "168", "2", "205"}));
  EXPECT_TRUE(stayed_open);
  // The text after << is built only when the check fails, so front() is read only when at least
  // one box was shown.
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;

  const auto record = updater.Read();
  ASSERT_TRUE(record) << "the updater was not started";
  // The updater gets no arguments. The expected job is built from the address alone, with every
  // other choice field left at its default, and from the same maker folder and project.
  EXPECT_TRUE(record->args.empty());
  Update_Choice choice;
  choice.IP = {"127", "0", "0", "1"};
  const std::string job = Job_Document(choice, dir / "MASTER", project);
  EXPECT_EQ(record->job, job);

  // Every file of the job was there when the updater ran, the images at their full sizes.
  std::map<std::string, long> expected_sizes = {
      {(project / "bin" / "bank.bin").string(), 10496},
      {(project / "bin" / "bank_ESP32_1.bin").string(), 2048},
      {(project / "bin" / "bank_ESP32_2.bin").string(), 8448}};
  for (const auto &[name, size] : maker_files)
    expected_sizes[(dir / "MASTER" / name).string()] = size;
  // Expects the three project images in bin and the three maker files, each at the size it had
  // when the updater started.
  EXPECT_EQ(record->file_sizes, expected_sizes);

  // The images hold what the windows saved.
  Image_Records image;
  ASSERT_TRUE(Read_Project_Image(ws.Files, image).Ok());
  // Rebuilds the images from the project as read back from disk, so equal bytes show that the bin
  // files hold what the windows saved.
  const Image_Buffers fresh = Build_Image_Buffers(image);
  EXPECT_EQ(Read_Whole_File(project / "bin/bank.bin"), fresh.Bank);
  EXPECT_EQ(Read_Whole_File(project / "bin/bank_ESP32_1.bin"), fresh.Esp32_1);
  EXPECT_EQ(Read_Whole_File(project / "bin/bank_ESP32_2.bin"), fresh.Esp32_2);
  EXPECT_NE(Read_Whole_File(project / "ParGen.xml")->find(">7<"), std::string::npos);
  // The one rule entered above, with its send time of 1000, position 4 and function 1, reaches the
  // image's rule table unchanged.
  EXPECT_EQ(image.Parameter_Block.U32(Image_Layout::Param::Rule_Count), 1u);
  EXPECT_EQ(image.Rule_Table[0].Time_Send, 1000u);
  EXPECT_EQ(image.Rule_Table[0].Position, 4);
  EXPECT_EQ(image.Rule_Table[0].Function, 1u);
  EXPECT_EQ(image.Function_Table[1].Target, 65) << "DALI Group 2";

  // The update was recorded: what was sent, the project files, and the main window says so.
  const Update_History history = List_Update_History(project);
  ASSERT_EQ(history.Records.size(), 1u);
  EXPECT_TRUE(history.Skipped.empty());
  const Record_Manifest &manifest = history.Records[0].Manifest;
  EXPECT_EQ(manifest.Device_Address, "127.0.0.1");
  EXPECT_EQ(manifest.Update_Option, Firmware_And_Configuration);
  EXPECT_TRUE(manifest.Read_Back);
  std::string problem;
  // Reads back the files kept in the record, so the images and a project file can be compared with
  // what was sent.
  const auto content = Read_Record(project, history.Records[0], true, problem);
  ASSERT_TRUE(content) << problem;
  EXPECT_EQ(content->Images.Bank, fresh.Bank);
  EXPECT_EQ(content->Images.Esp32_1, fresh.Esp32_1);
  EXPECT_EQ(content->Images.Esp32_2, fresh.Esp32_2);
  EXPECT_EQ(content->Project_Files.at("DALI2_Access.xml"),
            Read_Whole_File(project / "DALI2_Access.xml"));
  // The main window's line names the device just updated and reports that nothing has changed
  // since.
  EXPECT_FALSE(Main().LL_History->isHidden());
  EXPECT_TRUE(Main().LL_History->text().contains("to 127.0.0.1 - unchanged since"))
      << Main().LL_History->text().toStdString();

  // Closing the main window writes Sorvane.xml, which must hold the open project's name and the
  // last device address.
  Main().close();
  const auto saved = Read_Whole_File(dir / "Sorvane.xml");
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("<projectname>Line 7</projectname>"), std::string::npos) << *saved;
  EXPECT_NE(saved->find("<ipaddress>127.0.0.1</ipaddress>"), std::string::npos) << *saved;
}

} // namespace
