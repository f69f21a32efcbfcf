/*
 * Drives Update Device UDP from the main window with the project Plant open. Pressing the button
 * first compiles the project into image files under PROJECTS/Plant/bin and only then opens the
 * TFBoot update window modally; a project file that cannot be read or an image that cannot be
 * written shows one box and no window. Update_Device runs the test's checks from a zero-delay
 * timer inside the modal window and then rejects it. Boot's Ping and Tick can be replaced by a
 * ScriptedEcho so sending runs with no network.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/TFSorvaneFirmWare.h"
#include "common/AtomicFile.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceLanguage.h"
#include "support/ProgramFixture.h"
#include "support/core/ScriptedEcho.h"
#include "support/core/SystemWords.h"
#include "update/TFBoot.h"
#include "widgets/FlatButton.h"

namespace fs = std::filesystem;

namespace {

struct UpdateDeviceTest : ProgramFixture {
  // Starts the program with the project Plant open.
  void Start_With_Project() {
    fs::create_directories(dir / "PROJECTS/Plant/bin");
    // Set Communication confirmed: the update window asks nothing before it sends.
    dir.Write("PROJECTS/Plant/ParGen.xml", "<Par_Gen/>");
    dir.Write("Sorvane.xml", "<Conf_Settings><lastproj><projectname>Plant</projectname>"
                             "</lastproj></Conf_Settings>");
    Start();
    ASSERT_TRUE(ws.Project_Open());
  }
  TFBoot &Boot() { return *program->Windows().Boot; }
  // Presses Update Device UDP; `inside` runs if the update window comes up, which then closes.
  // Returns whether it came up.
  bool Update_Device(std::function<void()> inside = [] {}) {
    bool shown = false;
    // `inside` is captured by value; if the click opened no window the lambda returns at once and
    // `shown` stays false.
    QTimer::singleShot(0, &Boot(), [&, inside] {
      if (!Boot().isVisible())
        return;
      shown = Boot().isModal();
      inside();
      Boot().reject();
    });
    QTest::mouseClick(Main().Btn_CreateBin, Qt::LeftButton);
    return shown;
  }
  fs::path Bin() const { return dir / "PROJECTS/Plant/bin"; }
};

TEST_F(UpdateDeviceTest, CompilesTheImagesThenShowsTheUpdateWindowInItsEthernetMode) {
  Start_With_Project();
  // Form_Type is set to 0 first, so reading 1 inside the window proves the button chose the
  // Ethernet mode.
  Boot().Form_Type = 0;
  std::vector<uintmax_t> sizes_when_shown;
  EXPECT_TRUE(Update_Device([&] {
    for (const char *name : {"bank.bin", "bank_ESP32_1.bin", "bank_ESP32_2.bin"})
      sizes_when_shown.push_back(fs::exists(Bin() / name) ? fs::file_size(Bin() / name) : 0);
    EXPECT_EQ(Boot().Form_Type, 1);
  }));
  EXPECT_EQ(sizes_when_shown, (std::vector<uintmax_t>{10496, 2048, 8448}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UpdateDeviceTest, NotWellFormedProjectFileShowsTheParsersMessageAndNoWindow) {
  Start_With_Project();
  dir.Write("PROJECTS/Plant/ParGen.xml", "<Par_Gen>\n  <MTCPs_IP1>1</MTCPs_IP2>\n</Par_Gen>");
  EXPECT_FALSE(Update_Device());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, RecordingMessageBoxes::Kind::Error);
  EXPECT_EQ(boxes.shown[0].message, MessageBoxes::Platform_Text);
  EXPECT_NE(boxes.shown[0].text.find("ParGen.xml"), std::string::npos) << boxes.shown[0].text;
  EXPECT_NE(boxes.shown[0].text.find("line 2"), std::string::npos) << boxes.shown[0].text;
  EXPECT_FALSE(fs::exists(Bin() / "bank.bin"));
}

// Without this, the updater would be started on old or missing images.
TEST_F(UpdateDeviceTest, ImageFileThatCannotBeWrittenShowsTheSystemsReasonAndNoWindow) {
  struct Case {
    const char *what;
    std::function<void(const fs::path &bin)> block;
    std::string reason;
  } cases[] = {
      {"a folder in place of bank.bin",
       [](const fs::path &bin) { fs::create_directories(bin / "bank.bin" / "x"); },
       System_Words::Folder_In_The_Way()},
      {"a file in place of the bin folder",
       [](const fs::path &bin) {
         // The bin folder is removed first so a plain file can take its path.
         fs::remove_all(bin);
         std::ofstream(bin) << "in the way";
       },
       System_Words::File_In_The_Way()},
  };
  Start_With_Project();
  for (const Case &c : cases) {
    boxes.shown.clear();
    // Each case starts from an empty bin folder so the previous block does not linger.
    fs::remove_all(Bin());
    fs::create_directories(Bin());
    c.block(Bin());
    EXPECT_FALSE(Update_Device()) << c.what;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
    EXPECT_EQ(boxes.shown[0].message, MessageBoxes::Platform_Text);
    EXPECT_NE(boxes.shown[0].text.find("bank.bin"), std::string::npos) << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find(c.reason), std::string::npos) << boxes.shown[0].text;
  }
}

TEST_F(UpdateDeviceTest, MissingUpdaterIsReportedWithItsReasonTheWindowStaysOpenAndTheJobWritten) {
  Start_With_Project();
  // Boot takes ownership of the echo; the reference keeps access to the script for the checks
  // afterwards.
  auto echo = std::make_unique<ScriptedEcho>();
  ScriptedEcho &script = *echo;
  Boot().Ping = std::move(echo);
  // The update window reads the script's clock instead of the real one.
  Boot().Tick = [&script] { return script.Now(); };
  bool open_after = false;
  EXPECT_TRUE(Update_Device([&] {
    Boot().E_IP1->setText("10");
    Boot().E_IP2->setText("9");
    Boot().E_IP3->setText("8");
    Boot().E_IP4->setText("7");
    QTest::mouseClick(Boot().Btn_Update, Qt::LeftButton);
    open_after = Boot().isVisible();
  }));
  EXPECT_TRUE(open_after);
  // The missing updater gives message 2681 with the system's reason, yet the window stays open and
  // the job file is still written.
  ASSERT_EQ(boxes.Messages(), std::vector<int>{2681});
  EXPECT_NE(boxes.shown[0].text.find(System_Words::Missing_File()), std::string::npos)
      << boxes.shown[0].text;
  EXPECT_EQ(script.hosts.front(), "10.9.8.7");
  EXPECT_TRUE(fs::exists(dir / "Ethernet_Update.xml"));
  // The address sent to is remembered in the workspace and saved with the settings on close.
  EXPECT_EQ(ws.Last_IP_Address, "10.9.8.7");

  Main().close();
  const auto saved = Read_Whole_File(dir / "Sorvane.xml");
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("<ipaddress>10.9.8.7</ipaddress>"), std::string::npos) << *saved;
}

TEST_F(UpdateDeviceTest, LanguageChangeReachesTheUpdateWindow) {
  dir.Write("LANGUAGE/Italiano.lng", "STR0802 = Aggiorna\nSTR0815 = Tutto\nSTR0820 = Esegui\n");
  Start();
  Boot().Build_Controls(); // as after the window's first showing
  // Index 2 is chosen before the change to show that relabelling resets the selection to 0.
  Boot().CB_Update_Options->setCurrentIndex(2);
  ws.Language_Name = "Italiano";
  Load_Language(ws);
  Main().Change_Language();
  EXPECT_EQ(Boot().windowTitle(), "Aggiorna");
  EXPECT_EQ(Boot().CB_Update_Options->itemText(0), "Tutto");
  EXPECT_EQ(Boot().CB_Update_Options->currentIndex(), 0);
  EXPECT_EQ(Boot().Btn_Update->text(), "Esegui");
}

} // namespace
