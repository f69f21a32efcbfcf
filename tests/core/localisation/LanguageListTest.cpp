#include <gtest/gtest.h>
#include <sys/stat.h>

#include "localisation/LanguageList.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(LanguageList, RegularWritableLngFilesSortedIgnoringCase) {
  TempDir dir;
  for (const char *name : {"italiano.lng", "English.lng", "Deutsch.lng", ".Hidden.lng",
                           "Readme.txt", "Upper.LNG", "Locked.lng"})
    dir.Write(name, "STR0000 = x\n");
  fs::permissions(dir / "Locked.lng", fs::perms::owner_write, fs::perm_options::remove);
  fs::create_directory(dir / "Folder.lng");
  ASSERT_EQ(mkfifo((dir / "Pipe.lng").c_str(), 0644), 0);
  fs::create_symlink(dir / "Deutsch.lng", dir / "Link.lng");
  fs::create_symlink(dir / "missing.lng", dir / "Broken.lng");
  EXPECT_EQ(Create_Lang_List(dir.Path()),
            (std::vector<std::string>{".Hidden.lng", "Deutsch.lng", "English.lng", "italiano.lng",
                                      "Link.lng", "Upper.LNG"}));
  EXPECT_TRUE(Create_Lang_List(dir / "missing").empty());
}

// A system that ignores letter case takes Greek.LNG as a language file: so does this one, once
// a language, and loads it by its real name.
TEST(LanguageList, AnExtensionInOtherLettersIsOfferedOnceAndFoundByItsRealName) {
  TempDir dir;
  for (const char *name : {"Greek.LNG", "Polski.Lng", "Polski.lng", "Flag.BMP"})
    dir.Write(name, "STR0000 = x\n");
  EXPECT_EQ(Create_Lang_List(dir.Path()), (std::vector<std::string>{"Greek.LNG", "Polski.lng"}));
  EXPECT_EQ(Language_File(dir.Path(), "Greek"), dir / "Greek.LNG");
  EXPECT_EQ(Language_File(dir.Path(), "Polski"), dir / "Polski.lng") << "the exact name first";
  EXPECT_EQ(Language_File(dir.Path(), "greek"), dir / "greek.lng") << "the name keeps its case";
  EXPECT_EQ(Read_Flag_Picture(dir.Path(), "Flag"), "STR0000 = x\n");
}

TEST(LanguageList, PagesOfSix) {
  EXPECT_EQ(Language_Page_Count(0), 0);
  EXPECT_EQ(Language_Page_Count(6), 1);
  EXPECT_EQ(Language_Page_Count(13), 3);
  EXPECT_EQ(Language_Slots_On_Page(13, 1), 6);
  EXPECT_EQ(Language_Slots_On_Page(13, 2), 6);
  EXPECT_EQ(Language_Slots_On_Page(13, 3), 1);
  EXPECT_EQ(Language_Slots_On_Page(0, 1), 0);
  EXPECT_EQ(Language_Of_File("Italiano.lng"), "Italiano");
}

TEST(LanguageList, FlagOfTheLanguageElseTheDefaultElseNone) {
  TempDir dir;
  EXPECT_FALSE(Read_Flag_Picture(dir.Path(), "Italiano"));
  dir.Write("DefaultFlag.bmp", "BM default");
  EXPECT_EQ(Read_Flag_Picture(dir.Path(), "Italiano"), "BM default");
  dir.Write("Italiano.bmp", "BM it");
  EXPECT_EQ(Read_Flag_Picture(dir.Path(), "Italiano"), "BM it");
  fs::create_directory(dir / "Deutsch.bmp");
  EXPECT_EQ(Read_Flag_Picture(dir.Path(), "Deutsch"), "BM default");
}

// A flag that is no readable file never blocks the Options window: the default flag stands in.
TEST(LanguageList, AFlagThatIsNoReadableFileGivesTheDefaultFlag) {
  TempDir dir;
  dir.Write("DefaultFlag.bmp", "BM default");
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    odd.make(dir / "Odd.bmp");
    EXPECT_EQ(Read_Flag_Picture(dir.Path(), "Odd"), "BM default");
    fs::remove_all(dir / "Odd.bmp");
  }
  Make_Sparse_File(dir / "Huge.bmp", Flag_Picture_Input.Max_Bytes + 1);
  EXPECT_EQ(Read_Flag_Picture(dir.Path(), "Huge"), "BM default");
}

} // namespace
