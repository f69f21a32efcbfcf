// The import's change list and refusals in the words of the message table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/DecimalNumber.h"
#include "exchange/ExchangeWords.h"
#include "exchange/ProjectExchange.h"
#include "localisation/Language.h"
#include "support/core/PrefixedMessages.h"
#include "support/core/TempDir.h"

namespace {

TEST(ExchangeWordsTest, ChangesNamePlacesAndColumnsAsTheWindowDoes) {
  // This table's translations carry a "DE:" prefix, so the expected texts show which words pass
  // through it.
  const MessageTable german = Prefixed_Messages();
  // Each part of a place is translated by itself, and values stay quoted as they are. A missing
  // old value reads "not in the file" and a missing new one "not kept by the tables". The two
  // extra fields add a translated reason in brackets.
  const struct {
    Value_Change change;
    const char *words;
  } cases[] = {
      {{"Rules row 12", "Time Send", "100", "2500"},
       "DE:Rules row 12, DE:Time Send: \"100\" -> \"2500\""},
      {{"Devices, DALI ID Device 3", "Enable", "N", "Y"},
       "DE:Devices, DE:DALI ID Device 3, DE:Enable: \"N\" -> \"Y\""},
      {{"Devices, DALI ID Device 3", "dimming mode", "Start Break", std::nullopt},
       "DE:Devices, DE:DALI ID Device 3, DE:dimming mode: \"Start Break\" -> DE:not kept by the "
       "tables"},
      {{"Rules row 3", "Enable", std::nullopt, "Y"},
       "DE:Rules row 3, DE:Enable: DE:not in the file -> \"Y\""},
      {{"Functions row 251", "whole row", "no values", std::nullopt, true,
        "the table holds 250 functions"},
       "DE:Functions row 251, DE:whole row: DE:no values -> DE:not kept by the tables (DE:the "
       "table holds 250 functions)"},
  };
  for (const auto &test : cases) {
    EXPECT_EQ(Change_Text(test.change, german), test.words);
    // The English table must give the same text as the overload without a table.
    EXPECT_EQ(Change_Text(test.change, English_Messages()), Change_Text(test.change));
  }
  // One change takes the singular sentence and seven the plural.
  EXPECT_EQ(Change_Count_Text(1, german), "DE:1 value changes.");
  EXPECT_EQ(Change_Count_Text(7, german), "DE:7 values change.");
  EXPECT_EQ(Change_Count_Text(7, English_Messages()), Change_Count_Text(7));
}

// A refusal read from real files: the place in the table's words, the file name and the
// column's title as the file holds them.
TEST(ExchangeWordsTest, RefusalsOfAnImportAreTranslated) {
  TempDir folder;
  // "Nonsense" is an unknown title. The other two files are empty.
  std::ofstream(folder.Path() / "devices.csv") << "Nonsense\n";
  std::ofstream(folder.Path() / "rules.csv") << "";
  std::ofstream(folder.Path() / "functions.csv") << "";
  const Exchange_Read read = Read_Exchange(folder.Path(), English_Messages(), '.');
  ASSERT_FALSE(read.Problems.empty());
  const MessageTable german = Prefixed_Messages();
  // Every problem comes out in the table's words after its untranslated place. With English it
  // equals the default text.
  for (const Exchange_Problem &problem : read.Problems) {
    const std::string english = Problem_Text(problem);
    const std::string words = Problem_Text(problem, german);
    EXPECT_EQ(Problem_Text(problem, English_Messages()), english);
    // "devices.csv:1:1: DE:unknown column title ..." - the sentence after the place.
    EXPECT_NE(words.find(": DE:"), std::string::npos) << english;
  }
  // The true field makes the place a sheet cell: column 3 becomes letter C, so row 5 reads "cell
  // C5".
  const Exchange_Problem in_sheet{"Rules", 5, 3, "Enable must be Y or N", true};
  EXPECT_EQ(Problem_Text(in_sheet, german), "DE:Rules, cell C5: DE:Enable must be Y or N");
  EXPECT_EQ(Problem_Text(in_sheet, English_Messages()), Problem_Text(in_sheet));
}

} // namespace
