#include <gtest/gtest.h>

#include "localisation/Language.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageFileWriter.h"
#include "localisation/MessageTable.h"

namespace {

TEST(LanguageFileWriter, ReadingTheWrittenFileGivesEveryTextBack) {
  MessageTable defaults;
  Build_Default_Messages(defaults);
  // Texts that need the pilcrows or hold "=": blanks at either end, empty, an equals sign.
  defaults.Set(5, "  two blanks before and after  ");
  defaults.Set(6, "");
  defaults.Set(7, "a = b");
  const std::string file = Language_File_Text(defaults, "English");
  EXPECT_EQ(file.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(file.find("\r\nSTR0011 = \xC2\xB6Opened Configuration of the Converter : \xC2\xB6\r\n"),
            std::string::npos);

  MessageTable read;
  Build_Default_Messages(read);
  for (int index = 0; index < read.Size(); ++index)
    read.Set(index, "stale");
  Parse_Language_Text(read, file);
  ASSERT_EQ(read.Size(), 2800);
  for (int index = 0; index < read.Size(); ++index)
    EXPECT_EQ(read.Text(index), defaults.Text(index)) << index;
}

// English.lng lists what has a text: an index a later version fills is not blanked by it.
TEST(LanguageFileWriter, TheEnglishFileLeavesUnusedIndicesOut) {
  MessageTable defaults;
  Build_Default_Messages(defaults);
  const std::string file = Language_File_Text(defaults, "English", true);
  EXPECT_NE(file.find("\r\nSTR0011 = "), std::string::npos);
  EXPECT_EQ(defaults.Text(2799), " ");
  EXPECT_EQ(file.find("STR2799"), std::string::npos);

  MessageTable later;
  Build_Default_Messages(later);
  later.Set(2799, "a text added later");
  Parse_Language_Text(later, file);
  EXPECT_EQ(later.Text(2799), "a text added later");
  EXPECT_EQ(later.Text(11), defaults.Text(11));
}

} // namespace
