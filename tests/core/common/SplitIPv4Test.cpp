/*
 * Checks Split_IPv4, which takes a text and four output strings and returns whether the text is an
 * IPv4 address. The first test feeds valid addresses and compares the trimmed parts it hands back.
 * The second feeds texts that must be refused. The last shows that the parts are still filled when
 * a five-part text is refused.
 */
#include <gtest/gtest.h>

#include "common/SplitIPv4.h"

namespace {

struct SplitCase {
  const char *text;
  bool valid;
  const char *parts[4];
};

TEST(SplitIPv4, AcceptsFourBytesAndDeliversTheTrimmedParts) {
  const SplitCase cases[] = {
      {"192.168.2.205", true, {"192", "168", "2", "205"}},
      {"  10 . 0 .\t0 . 1  ", true, {"10", "0", "0", "1"}},
      {"0.0.0.0", true, {"0", "0", "0", "0"}},
      {"255.255.255.255", true, {"255", "255", "255", "255"}},
      // Read as decimal whole numbers: a leading zero is no octal mark, a sign is allowed.
      {"010.001.2.+3", true, {"010", "001", "2", "+3"}},
  };
  for (const SplitCase &c : cases) {
    // Fresh strings for each case, so no part can match through a value left over from an earlier
    // case.
    std::string p[4];
    EXPECT_EQ(Split_IPv4(c.text, p[0], p[1], p[2], p[3]), c.valid) << c.text;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(p[i], c.parts[i]) << c.text << " part " << i + 1;
  }
}

TEST(SplitIPv4, RefusesWhatIsNoAddress) {
  const char *const refused[] = {
      "",
      "192",
      "192.168.2",
      "192.168.2.205.7",
      "192.168.2.256",
      "192.168.2.-1",
      "a.b.c.d",
      "192.168..205",
      "192.168.2.",
      "1 2.168.2.205",
      "192.168.2.2x",
      "99999999999.1.1.1",
      "192,168,2,205",
  };
  for (const char *text : refused) {
    std::string p1, p2, p3, p4;
    EXPECT_FALSE(Split_IPv4(text, p1, p2, p3, p4)) << '"' << text << '"';
  }
}

TEST(SplitIPv4, FiveParts_TheFourthHoldsTheRest) {
  std::string p1, p2, p3, p4;
  // The text is split at the first three dots only, so the fourth part gets "4.5", which is no
  // whole number, and the call returns false.
  EXPECT_FALSE(Split_IPv4("1.2.3.4.5", p1, p2, p3, p4));
  EXPECT_EQ(p4, "4.5");
}

} // namespace
