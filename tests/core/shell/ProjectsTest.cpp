/*
 * Checks project management in a temporary workspace. Create_Project validates a name, creates
 * PROJECTS/<name>/bin and opens it; List_Projects lists the project folders; Search_Open_Conf
 * picks one by name; Open_Project_Named switches the workspace and its file paths. Every refusal
 * must leave the folder tree as it was, which Tree() compares before and after.
 */
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "common/PathText.h"
#include "shell/Projects.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct ProjectsTest : testing::Test {
  TempDir dir;
  Workspace ws;
  // Setup_Folders gives the workspace its PROJECTS folder under the temporary folder.
  ProjectsTest() { Setup_Folders(ws, dir.Path()); }
  // Everything under the temporary folder, to prove nothing was created elsewhere.
  std::vector<std::string> Tree() {
    // Relative paths, sorted, so two snapshots compare regardless of listing order.
    std::vector<std::string> paths;
    for (const auto &entry : fs::recursive_directory_iterator(dir.Path()))
      paths.push_back(fs::relative(entry.path(), dir.Path()).string());
    std::sort(paths.begin(), paths.end());
    return paths;
  }
};

TEST_F(ProjectsTest, CreatesTheFolderWithBinAndMakesItActive) {
  ASSERT_EQ(Create_Project(ws, "Plant A"), 0);
  EXPECT_TRUE(fs::is_directory(ws.Projects_Dir / "Plant A" / "bin"));
  EXPECT_EQ(ws.Project_Name, "Plant A");
  EXPECT_EQ(ws.Project_Dir, ws.Projects_Dir / "Plant A");
  EXPECT_EQ(ws.Files.File_DALI2_Access, ws.Project_Dir / "DALI2_Access.xml");
}

TEST_F(ProjectsTest, ChecksComeInOrderAndRefusalsCreateNothing) {
  fs::create_directory(ws.Projects_Dir / "Plant");
  const auto before = Tree();
  struct Case {
    std::string name;
    int message;
  } cases[] = {{"", 107},        {"Plant", 106},     {"..", 105},
               {".", 105},       {"../escape", 105}, {"a/b", 105},
               {"a\\b", 105},    {"/tmp", 105},      {std::string(300, 'x'), 105},
               {".hidden", 105}, {"   ", 105},       {"Plant ", 105},
               {" Plant", 105},  {"Plant.", 105},    {"Plant?", 105},
               {"a:b", 105}};
  // The codes, by these cases: 107 for an empty name, 106 for a folder that already exists, 105
  // for every other refusal, the 300-character name included.
  for (const Case &c : cases)
    EXPECT_EQ(Create_Project(ws, c.name), c.message) << c.name;
  EXPECT_EQ(Tree(), before);
  EXPECT_FALSE(ws.Project_Open());
}

TEST_F(ProjectsTest, UnusualButLegalNamesAreTheFileSystemsBusiness) {
  // The names are taken as they are; only creating "PLANT" a second time is refused, with 106.
  for (const std::string name : {"v1.2", "#1 (old) & new", "Z\xC3\xBCrich", "PLANT"})
    EXPECT_EQ(Create_Project(ws, name), 0) << name;
  EXPECT_EQ(Create_Project(ws, "PLANT"), 106);
}

TEST_F(ProjectsTest, MissingProjectsFolderGives105AndNothingOutside) {
  // Without PROJECTS, even a good name gives 105, and no folder is made in its place.
  fs::remove_all(ws.Projects_Dir);
  const auto before = Tree();
  EXPECT_EQ(Create_Project(ws, "Plant"), 105);
  EXPECT_EQ(Tree(), before);
}

// A name is UTF-8 text: the folder made for it is the one listed and opened again, on every
// system (Windows once made "CafÃ© 2" and listed a name that then did not exist).
TEST_F(ProjectsTest, ANonAsciiNameIsTheFolderThatIsListedAndOpened) {
  const std::string name = "Caf\xC3\xA9 2 \xE2\x82\xAC";
  ASSERT_EQ(Create_Project(ws, name), 0);
  // The UTF-8 bytes of the name and the u8 literal must name the same folder on disk.
  EXPECT_TRUE(fs::is_directory(ws.Projects_Dir / fs::path(u8"Caf\u00E9 2 \u20AC") / "bin"));
  EXPECT_EQ(List_Projects(ws.Projects_Dir), std::vector<std::string>{name});
  Open_Project_Named(ws, List_Projects(ws.Projects_Dir).at(0));
  EXPECT_TRUE(fs::is_directory(ws.Project_Dir));
  // A folder made from a u8 path comes back in the listing as UTF-8 text, sorted after the first
  // name.
  fs::create_directory(ws.Projects_Dir / fs::path(u8"Z\u00FCrich"));
  EXPECT_EQ(List_Projects(ws.Projects_Dir), (std::vector<std::string>{name, "Z\xC3\xBCrich"}));
}

TEST_F(ProjectsTest, ListingHoldsFoldersOnlySortedIgnoringCase) {
  for (const char *folder : {"zeta", "PLANT", "alpha", "Beta"})
    fs::create_directory(ws.Projects_Dir / folder);
    // Hidden the way the system hides a folder.
#ifdef _WIN32
  for (const auto &[folder, attribute] :
       {std::pair{"hidden", FILE_ATTRIBUTE_HIDDEN}, std::pair{"system", FILE_ATTRIBUTE_SYSTEM}}) {
    // The hidden folder and the system folder must both be left out of the listing.
    fs::create_directory(ws.Projects_Dir / folder);
    ASSERT_TRUE(SetFileAttributesW((ws.Projects_Dir / folder).c_str(), attribute));
  }
#else
  fs::create_directory(ws.Projects_Dir / ".hidden");
#endif
  // A plain file is left out; a missing folder, or a file in place of PROJECTS, gives an empty
  // list.
  dir.Write("PROJECTS/file.xml", "x");
  EXPECT_EQ(List_Projects(ws.Projects_Dir),
            (std::vector<std::string>{"alpha", "Beta", "PLANT", "zeta"}));
  EXPECT_TRUE(List_Projects(dir / "missing").empty());
  EXPECT_TRUE(List_Projects(dir / "PROJECTS/file.xml").empty());
}

TEST_F(ProjectsTest, SearchPrefersTheExactNameAndOtherwiseIgnoresLetterCase) {
  const std::vector<std::string> SL = {"alpha", "PLANT", "Plant", "plant", "zeta"};
  // An exact match wins even among three case variants: "plant" finds index 3, not the earlier
  // "PLANT". A prefix, an empty name or an empty list gives -1.
  EXPECT_EQ(Search_Open_Conf(SL, "plant"), 3);
  EXPECT_EQ(Search_Open_Conf(SL, "Plant"), 2);
  EXPECT_EQ(Search_Open_Conf(SL, "PLANT"), 1);
  EXPECT_EQ(Search_Open_Conf(SL, "pLaNt"), 1) << "no exact name: the first case-blind match";
  EXPECT_EQ(Search_Open_Conf(SL, "ZETA"), 4);
  EXPECT_EQ(Search_Open_Conf(SL, "plan"), -1);
  EXPECT_EQ(Search_Open_Conf(SL, ""), -1);
  EXPECT_EQ(Search_Open_Conf({}, "x"), -1);
}

TEST_F(ProjectsTest, OpeningAnEmptyNameClosesTheProject) {
  // Opening sets the paths even though no Plant folder was created here.
  Open_Project_Named(ws, "Plant");
  EXPECT_EQ(ws.Project_Dir, ws.Projects_Dir / "Plant");
  Open_Project_Named(ws, "");
  EXPECT_FALSE(ws.Project_Open());
  EXPECT_EQ(ws.Project_Name, "");
  // With no project open, the file paths fall back to bare file names.
  EXPECT_EQ(ws.Files.File_ParGen, "ParGen.xml");
}

} // namespace
