/*
 * Feeds each entry of Odd_Files, where make creates something at a path that is no readable file
 * and reason is the text expected in a report, to the program start and to the Set Communication
 * and DALI Access windows. A bad settings file must give a silent start with defaults, while each
 * project window reports every bad file once and still works. The project tests build the windows
 * directly over a bare Workspace pointed at the temporary folder, without a whole program.
 */
#include <QLineEdit>
#include <filesystem>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/TFDALI_Access.h"
#include "localisation/Language.h"
#include "parameters/ParGenFile.h"
#include "parameters/TFParGen.h"
#include "support/ProgramFixture.h"
#include "support/core/OddFiles.h"
#include "widgets/FlatButton.h"

namespace fs = std::filesystem;

namespace {

// The start-up and the windows read through the same reader as the tool: what is no readable
// file never blocks them, and gives the same verdict as `validate` and `compile`.

struct OddSettingsFile : ProgramFixture {};

// remove_all clears the path after each case because some odd entries are folders.
TEST_F(OddSettingsFile, TheProgramStartsWithTheDefaults) {
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    odd.make(dir / "Sorvane.xml");
    Start();
    EXPECT_EQ(ws.Language_Name, "English");
    EXPECT_EQ(ws.Last_IP_Address, "192.168.2.205");
    EXPECT_FALSE(ws.Project_Open());
    EXPECT_TRUE(boxes.shown.empty());
    program.reset();
    fs::remove_all(dir / "Sorvane.xml");
  }
}

struct OddProjectFile : testing::Test {
  TempDir dir;
  Workspace workspace;
  RecordingMessageBoxes boxes;
  OddProjectFile() {
    // The default message table is loaded so the recorded boxes carry real texts to search.
    Build_Default_Messages(workspace.Message_Table);
    workspace.Project_Dir = dir.Path();
    workspace.Files.File_ParGen = dir / "ParGen.xml";
    workspace.Files.File_DALI_Access = dir / "DALI_Access.xml";
    workspace.Files.File_DALI2_Access = dir / "DALI2_Access.xml";
  }
};

TEST_F(OddProjectFile, SetCommunicationReportsItShowsTheDefaultsAndSavesOverIt) {
  for (const Odd_File &odd : Odd_Files()) {
    if (std::string(odd.name) == "folder")
      continue; // a folder cannot be saved over; tested with the window itself
    SCOPED_TRACE(odd.name);
    odd.make(dir / "ParGen.xml");
    boxes.shown.clear();
    // A null parent builds the window alone, with no main window behind it.
    TFParGen window{workspace, boxes, nullptr};
    window.show();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(odd.reason), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(window.E_IP1->text(), "192");
    window.Btn_OK->click();
    EXPECT_FALSE(window.isVisible());
    // OK replaces the odd file with the document of a default ParameterSet, keeps no copy of it,
    // and leaves a regular file that others cannot write.
    EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml"), ParGen_Document(ParameterSet{}));
    EXPECT_FALSE(fs::exists(dir / "ParGen.xml.unreadable")) << "nothing to keep";
    EXPECT_EQ(fs::symlink_status(dir / "ParGen.xml").type(), fs::file_type::regular);
    EXPECT_EQ(fs::status(dir / "ParGen.xml").permissions() & fs::perms::others_write,
              fs::perms::none);
    fs::remove(dir / "ParGen.xml");
  }
}

TEST_F(OddProjectFile, DaliAccessReportsEachFileThatIsNoReadableFile) {
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    odd.make(dir / "DALI_Access.xml");
    odd.make(dir / "DALI2_Access.xml");
    boxes.shown.clear();
    TFDALI_Access window{workspace, boxes, nullptr};
    window.show();
    // One report for each of the two files, in the order DALI_Access.xml then DALI2_Access.xml.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_NE(boxes.shown[0].text.find("DALI_Access.xml\""), std::string::npos)
        << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find(odd.reason), std::string::npos) << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[1].text.find("DALI2_Access.xml"), std::string::npos);
    EXPECT_NE(boxes.shown[1].text.find(odd.reason), std::string::npos) << boxes.shown[1].text;
    window.Btn_Cancel->click();
    fs::remove_all(dir / "DALI_Access.xml");
    fs::remove_all(dir / "DALI2_Access.xml");
  }
}

} // namespace
