/*
 * Checks the report's text escaping: Html_Text against pairs of input and expected output, and
 * Url_Segment against three names.
 */
#include <gtest/gtest.h>
#include <string>

#include "report/HtmlText.h"

namespace {

struct Text_Case {
  std::string Text;
  std::string Html;
};

// Markup characters become references; what XML cannot carry becomes U+FFFD, one per bad byte
// or character, and everything else passes unchanged.
TEST(HtmlText, EscapesMarkupAndReplacesWhatXmlCannotCarry) {
  const std::string fffd = "\xEF\xBF\xBD";
  // The case holding a nul is built with an explicit length of 9, since a literal stops at its
  // first nul byte.
  const Text_Case cases[] = {
      {"plain Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA1",
       "plain Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA1"},
      {"</script><b>&amp;", "&lt;/script&gt;&lt;b&gt;&amp;amp;"},
      {"\"double\" 'single'", "&quot;double&quot; &#39;single&#39;"},
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},
      {std::string("nul\0bell\x07", 9), "nul" + fffd + "bell" + fffd},
      {"lone \xFF byte", "lone " + fffd + " byte"},
      {"cut \xE2\x82", "cut " + fffd + fffd},
      {"overlong \xC0\xAF", "overlong " + fffd + fffd},
      {"surrogate \xED\xA0\x80", "surrogate " + fffd + fffd + fffd},
      {"above \xF4\x90\x80\x80", "above " + fffd + fffd + fffd + fffd},
      {"not a character \xEF\xBF\xBE", "not a character " + fffd},
  };
  // A failing case prints its input, so the broken row can be told apart from the others.
  for (const Text_Case &c : cases)
    EXPECT_EQ(Html_Text(c.Text), c.Html) << c.Text;
}

TEST(HtmlText, UrlSegmentKeepsOnlyUnreservedBytes) {
  // Letters, digits and _-.~ pass through. Every other byte, including each byte of a multi-byte
  // character, becomes % followed by two uppercase hex digits.
  EXPECT_EQ(Url_Segment("Plant_1-a.b~c"), "Plant_1-a.b~c");
  EXPECT_EQ(Url_Segment("Hall #2/?x y.html"), "Hall%20%232%2F%3Fx%20y.html");
  EXPECT_EQ(Url_Segment("Caf\xC3\xA9\"<&"), "Caf%C3%A9%22%3C%26");
}

} // namespace
