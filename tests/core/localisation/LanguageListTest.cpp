/*
 * Tests cover the language list built from a folder's .lng files, the lookup of a language's file
 * and flag picture, and the count of languages per page, six to a page. The listing rules differ
 * by platform. On Windows the file attributes decide which files are offered. Elsewhere only
 * regular writable files are offered, and symbolic links are followed to their target. On both,
 * the list is sorted ignoring letter case.
 */
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "localisation/LanguageList.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

// The attributes decide: hidden and system files are offered, read-only, temporary, compressed,
// offline and encrypted ones are not, nor folders.
TEST(LanguageList, FilesWhoseAttributesHoldOnlyTheAllowedOnesSortedIgnoringCase) {
  TempDir dir;
  const std::pair<const char *, DWORD> files[] = {
      {"italiano.lng", FILE_ATTRIBUTE_NORMAL},
      {"English.lng", FILE_ATTRIBUTE_ARCHIVE},
      {"Hidden.lng", FILE_ATTRIBUTE_HIDDEN},
      {"System.lng", FILE_ATTRIBUTE_SYSTEM},
      {"Locked.lng", FILE_ATTRIBUTE_READONLY},
      {"Temp.lng", FILE_ATTRIBUTE_TEMPORARY},
      {"Offline.lng", FILE_ATTRIBUTE_OFFLINE},
      {"Upper.LNG", FILE_ATTRIBUTE_NORMAL},
      {"Unindexed.lng", FILE_ATTRIBUTE_NOT_CONTENT_INDEXED}};
  for (const auto &[name, attributes] : files) {
    dir.Write(name, "STR0000 = x\n");
    ASSERT_TRUE(SetFileAttributesW((dir / name).c_str(), attributes)) << name;
  }
  dir.Write("Readme.txt", "x");
  fs::create_directory(dir / "Folder.lng");
  const auto listed = Create_Lang_List(dir.Path());
  // Wine keeps only the attributes a Linux file system can hold (read-only, hidden, system,
  // archive); what it dropped is no test of the list.
  std::vector<std::string> expected{"English.lng", "Hidden.lng",    "italiano.lng",
                                    "System.lng",  "Unindexed.lng", "Upper.LNG"};
  // Temp.lng and Offline.lng belong in the list only when the file system dropped their attribute.
  for (const char *name : {"Temp.lng", "Offline.lng"}) {
    const DWORD kept = GetFileAttributesW((dir / name).c_str());
    if ((kept & (FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE)) == 0)
      expected.push_back(name);
  }
  // Compares lower-cased copies of the names, which is the order the list must have.
  // 'italiano.lng' therefore sorts between 'Hidden.lng' and 'System.lng'.
  std::sort(expected.begin(), expected.end(), [](const std::string &a, const std::string &b) {
    std::string la = a, lb = b;
    for (std::string *text : {&la, &lb})
      for (char &c : *text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return la < lb;
  });
  EXPECT_EQ(listed, expected);
  SetFileAttributesW((dir / "Locked.lng").c_str(), FILE_ATTRIBUTE_NORMAL);
}

#else

// Locked.lng loses owner write permission, and the pipe, the folder and the broken link are not
// regular files, so none of them are listed. Link.lng resolves to a regular file and is listed.
// '.Hidden.lng' sorts first because '.' comes before every letter.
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
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(Create_Lang_List(dir / "missing").empty());
}

#endif

// A system that ignores letter case takes Greek.LNG as a language file: so does this one, once
// a language, and loads it by its real name.
TEST(LanguageList, AnExtensionInOtherLettersIsOfferedOnceAndFoundByItsRealName) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows file names ignore letter case: Polski.Lng and Polski.lng are one file "
                  "and Greek.lng finds Greek.LNG";
#endif
  TempDir dir;
  for (const char *name : {"Greek.LNG", "Polski.Lng", "Polski.lng", "Flag.BMP"})
    dir.Write(name, "STR0000 = x\n");
  // Polski.Lng and Polski.lng are two files here but one language, and the list names it once, by
  // the exact lower-case '.lng' file.
  EXPECT_EQ(Create_Lang_List(dir.Path()), (std::vector<std::string>{"Greek.LNG", "Polski.lng"}));
  // Language_File prefers the exact '.lng' name. It takes another letter case only when such a
  // file exists. Otherwise it returns the lower-case name, even for a file that is not there.
  // Flag.BMP shows the same case-blind match for flag pictures.
  EXPECT_EQ(Language_File(dir.Path(), "Greek"), dir / "Greek.LNG");
  EXPECT_EQ(Language_File(dir.Path(), "Polski"), dir / "Polski.lng") << "the exact name first";
  EXPECT_EQ(Language_File(dir.Path(), "greek"), dir / "greek.lng") << "the name keeps its case";
  EXPECT_EQ(Read_Flag_Picture(dir.Path(), "Flag"), "STR0000 = x\n");
}

// Thirteen languages fill pages of 6, 6 and 1, which is 3 pages. Zero languages give no page and
// no slots.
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

// The flag is the language's own .bmp when that is a readable file, otherwise DefaultFlag.bmp,
// otherwise nothing. A folder named Deutsch.bmp counts as no flag.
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
    // remove_all deletes whatever the odd kind made, file or folder, before the next kind is
    // created under the same name.
    fs::remove_all(dir / "Odd.bmp");
  }
  // A flag one byte above Flag_Picture_Input.Max_Bytes is refused on its size, and the default
  // flag is given instead.
  Make_Sparse_File(dir / "Huge.bmp", Flag_Picture_Input.Max_Bytes + 1);
  EXPECT_EQ(Read_Flag_Picture(dir.Path(), "Huge"), "BM default");
}

} // namespace
