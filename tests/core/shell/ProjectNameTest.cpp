/*
 * Feeds a table of names through Is_Valid_New_Project_Name, each with its expected verdict. The
 * cases cover path parts, hidden names, blanks at the ends, refused characters and device names.
 */
#include <gtest/gtest.h>

#include "shell/ProjectName.h"

namespace {

struct NameCase {
  std::string name;
  bool valid;
};

// Lets gtest print a failing case as its quoted name.
void PrintTo(const NameCase &c, std::ostream *out) {
  *out << '"' << c.name << '"';
}

class NewProjectName : public testing::TestWithParam<NameCase> {};

TEST_P(NewProjectName, FollowsTheRule) {
  EXPECT_EQ(Is_Valid_New_Project_Name(GetParam().name), GetParam().valid);
}

// Device names are refused alone or before a dot, as in "Nul.txt" and "AUX .x". They pass when
// longer ("CONSOLE"), numbered 0 or 10, or after a dot ("Plant.CON"). std::string("a\0b", 3) keeps
// the embedded NUL that a plain literal would cut off.
INSTANTIATE_TEST_SUITE_P(
    Table, NewProjectName,
    testing::Values(
        // Ordinary names, inner blanks and dots, letters beyond ASCII.
        NameCase{"Plant", true}, NameCase{"Line 7", true}, NameCase{"v1.2", true},
        NameCase{"a..b", true}, NameCase{"Z\xC3\xBCrich", true}, NameCase{"x", true},
        NameCase{"#1 (old) & new", true}, NameCase{"Plant_A-3", true},
        // Not one folder directly under PROJECTS.
        NameCase{"", false}, NameCase{".", false}, NameCase{"..", false}, NameCase{"a/b", false},
        NameCase{"a\\b", false}, NameCase{"/tmp", false},
        // Hidden from the Open list.
        NameCase{".hidden", false}, NameCase{"..x", false},
        // Blanks only, or at either end: empty-looking names and look-alikes.
        NameCase{" ", false}, NameCase{"   ", false}, NameCase{" Plant", false},
        NameCase{"Plant ", false}, NameCase{"\tPlant", false},
        // Names Windows cannot hold.
        NameCase{"Plant.", false}, NameCase{"Plant. ", false}, NameCase{"a<b", false},
        NameCase{"a>b", false}, NameCase{"a:b", false}, NameCase{"a\"b", false},
        NameCase{"a|b", false}, NameCase{"Plant?", false}, NameCase{"a*b", false},
        NameCase{"a\tb", false}, NameCase{std::string("a\0b", 3), false}, NameCase{"CON", false},
        NameCase{"con", false}, NameCase{"Nul.txt", false}, NameCase{"COM1", false},
        NameCase{"lpt9.old", false}, NameCase{"AUX .x", false}, NameCase{"CONSOLE", true},
        NameCase{"COM0", true}, NameCase{"COM10", true}, NameCase{"Plant.CON", true},
        NameCase{"a\x1F"
                 "b",
                 false}));

} // namespace
