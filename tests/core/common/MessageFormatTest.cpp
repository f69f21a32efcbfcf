/*
 * Checks that Format_Message fills each %d in turn with the next number, leaving a surplus %d or
 * number unused. It also checks that Fill_Texts then fills %s the same way with texts.
 */
#include <gtest/gtest.h>

#include "common/MessageFormat.h"

namespace {

// In "%%d", %% is no escape: the % before %d is kept and %d is filled, giving "%5".
TEST(MessageFormat, FillsPlaceholdersInOrderAndLeavesEverythingElse) {
  struct Case {
    std::string message;
    std::initializer_list<long long> values;
    std::string expected;
  } cases[] = {
      {"Are you sure to delete the Row number %d", {7}, "Are you sure to delete the Row number 7"},
      {"Row %d Column %d", {3, 4}, "Row 3 Column 4"},
      {"Row %d Column %d", {3}, "Row 3 Column %d"},
      {"no placeholder", {1, 2}, "no placeholder"},
      {"%s %n %x %%d %", {5}, "%s %n %x %5 %"},
      {"%d%d", {-1, 2}, "-12"},
      {"", {1}, ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Format_Message(c.message, c.values), c.expected) << c.message;
}

TEST(MessageFormat, FillsTextPlaceholdersAfterTheNumbers) {
  // A text holding "%s" or "%d" is put in as it stands, never read as a placeholder.
  EXPECT_EQ(Fill_Texts(Format_Message("Updated %s to %s (%d changes)", {3}), {"12/12", "%s%d"}),
            "Updated 12/12 to %s%d (3 changes)");
  // A missing text leaves its %s in place, as a missing number leaves its %d.
  EXPECT_EQ(Fill_Texts("%s and %s", {"one"}), "one and %s");
  EXPECT_EQ(Fill_Texts("%n %x %", {"a"}), "%n %x %");
}

} // namespace
