/*
 * Table-driven tests pin down the number readers. Whole_Number must accept only leading blanks, an
 * optional sign and decimal digits that fit in int32_t. Text_To_Float must read the same number
 * whichever separator it is given, and must refuse any text it cannot read whole.
 * Decimal_Separator is checked under a chosen locale, and a fixture puts LC_ALL back afterwards.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "common/DecimalNumber.h"
#include "common/WholeNumber.h"

namespace {

TEST(WholeNumber, LeadingBlanksSignAndDigitsOnly) {
  const struct {
    const char *text;
    // An empty optional means the text must be refused. The minimum is written as -2147483647 - 1
    // because the literal 2147483648 does not fit in int and would be negated as a wider type.
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"63", 63},
      {"   5", 5},
      {"-1", -1},
      {"+7", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"5 ", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"- 5", std::nullopt},
      {"\t5", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
      {"\xEF\xBC\x95", std::nullopt}, // a full-width digit
  };
  // The quotes around the text keep blanks and empty input visible in a failure message.
  for (const auto &c : cases)
    EXPECT_EQ(Whole_Number(c.text), c.value) << '"' << c.text << '"';
}

// Every case runs once with ',' and once with '.', so '3,5' and '3.5' must both give 3.5 either
// way. '1,000.5' and '1.2.3' are refused. '1e-50' underflows to 0 and is accepted, while '1e39'
// exceeds the float range and is refused.
TEST(TextToFloat, EitherSeparatorReadsTheSameNumber) {
  const struct {
    const char *text;
    bool ok;
    // This is the output expected after the call. Every refused case expects 1.0, so the function
    // writes its output even when it fails.
    float value;
  } cases[] = {
      {"3.5", true, 3.5f},
      {"3,5", true, 3.5f},
      {"-12", true, -12.0f},
      {" 12.5 ", true, 12.5f},
      {".5", true, 0.5f},
      {"5.", true, 5.0f},
      {"2.5e-2", true, 0.025f},
      {"1E3", true, 1000.0f},
      {"+4", true, 4.0f},
      {"1e-50", true, 0.0f},
      {"3.4e38", true, 3.4e38f},
      {"abc", false, 1.0f},
      {"", false, 1.0f},
      {"1.2.3", false, 1.0f},
      {"1,000.5", false, 1.0f},
      {"1 000", false, 1.0f},
      {"1e", false, 1.0f},
      {"inf", false, 1.0f},
      {"nan", false, 1.0f},
      {"0x10", false, 1.0f},
      {"1e39", false, 1.0f},
      {"-1e39", false, 1.0f},
      {"1e99999999999", false, 1.0f},
  };
  for (const char separator : {',', '.'})
    for (const auto &c : cases) {
      // Starting from -7 shows that each case really writes the output: a call that left it alone
      // fails the value check.
      float value = -7.0f;
      EXPECT_EQ(Text_To_Float(c.text, separator, value), c.ok) << c.text;
      EXPECT_EQ(value, c.value) << c.text;
    }
}

#ifndef _WIN32

// SetUp records whether LC_ALL was set and to what. TearDown restores that value, or unsets LC_ALL
// if it was absent, so a locale chosen inside a test never reaches the next one.
class Numeric_Locale : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char *old = std::getenv("LC_ALL"))
      saved_ = old;
  }
  void TearDown() override {
    if (saved_)
      ::setenv("LC_ALL", saved_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
  }

private:
  std::optional<std::string> saved_;
};

TEST_F(Numeric_Locale, DecimalSeparatorFollowsTheLocale) {
  ::setenv("LC_ALL", "C", 1);
  // The C locale is set first, which gives '.'.
  EXPECT_EQ(Decimal_Separator(), '.');
  // A locale that cannot be loaded gives the comma.
  ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  EXPECT_EQ(Decimal_Separator(), ',');
}

#else

// On Windows a test of the same name reports a skip instead of leaving the run.
TEST(Numeric_Locale, DecimalSeparatorFollowsTheLocale) {
  GTEST_SKIP() << "Windows takes the separator from the user's regional settings, which a test "
                  "cannot set for its own process as LC_ALL does";
}

#endif

} // namespace
