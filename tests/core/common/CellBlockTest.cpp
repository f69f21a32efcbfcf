/*
 * Checks that clipboard text splits into rows at LF or CRLF and into cells at tabs, keeping spaces
 * and empty cells. It also checks that a block written out as text parses back to itself.
 */
#include <gtest/gtest.h>

#include "common/CellBlock.h"

namespace {

// Clipboard texts as spreadsheets and this program write them.
TEST(CellBlock, ParsesRowsAndCellsKeepingEveryBlank) {
  const struct {
    const char *text;
    Cell_Block block;
  } cases[] = {
      {"", {}},
      {"\n", {}},
      {"a", {{"a"}}},
      {"a\n", {{"a"}}},
      {"a\r\n", {{"a"}}},
      {" a \tb\n", {{" a ", "b"}}},
      {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
      {"\t\n", {{"", ""}}},
      {"a\n\nb", {{"a"}, {""}, {"b"}}},
      {"a\nb\n\n", {{"a"}, {"b"}, {""}}},
  };
  for (const auto &test : cases)
    EXPECT_EQ(Parse_Cell_Block(test.text), test.block) << '"' << test.text << '"';
}

TEST(CellBlock, TextReadsBackAsTheSameBlock) {
  const Cell_Block block = {{"Toggle", "", " 100 "}, {"", "", ""}, {"x", "y", "z"}};
  // Each row, even an all-blank one, ends with a newline, so the blank middle row is written as
  // two tabs and a newline and survives the read back.
  EXPECT_EQ(Cell_Block_Text(block), "Toggle\t\t 100 \n\t\t\nx\ty\tz\n");
  EXPECT_EQ(Parse_Cell_Block(Cell_Block_Text(block)), block);
}

} // namespace
