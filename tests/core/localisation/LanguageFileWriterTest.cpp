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

} // namespace
