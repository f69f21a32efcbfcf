#include <gtest/gtest.h>
#include <set>

#include "check/ProjectCheck.h"
#include "common/MessageFormat.h"
#include "core/pictures/SvgShapes.h"
#include "localisation/DefaultMessages.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "pictures/ProjectPictures.h"
#include "pictures/XmlEscape.h"

namespace {

using R = Rule_Table;
using F = Function_Table;

// A project with a device asked, a rule into a chain with a loop, a dangling end and a shared
// position: every picture draws every kind of text it has.
Project_Tables Busy_Project(const std::string &mnemonic, const std::string &type = "Led Lamp") {
  Project_Tables tables;
  tables.Devices[2].Enable = "Y";
  Grid &r = tables.Rules.Cells();
  for (int row = 1; row <= 20; ++row) {
    r.Set_Text(R::Col_Dev_Sen, row, "Device");
    r.Set_Text(R::Col_Type, row, type);
    r.Set_Text(R::Col_Channel_Number, row, std::to_string(row % 4));
    r.Set_Text(R::Col_Time_Send, row, row == 20 ? "0" : "1000");
    r.Set_Text(R::Col_Function, row, row == 3 ? "9 - x" : "1 - " + mnemonic);
    r.Set_Text(R::Col_Position, row, std::to_string(row % 5));
    r.Set_Text(R::Col_Mnemonic, row, mnemonic);
  }
  Grid &f = tables.Functions.Cells();
  for (int row = 1; row <= 3; ++row) {
    f.Set_Text(F::Col_Function, row, "Set Out");
    f.Set_Text(F::Col_Channel, row, "DALI Channel 2");
    f.Set_Text(F::Col_Mnemonic, row, mnemonic);
  }
  f.Set_Text(F::Col_Next_Function, 1, "2");
  f.Set_Text(F::Col_Next_Function, 2, "1");
  f.Set_Text(F::Col_Next_Function, 3, "7");
  return tables;
}

std::vector<Picture> Pictures(const Project_Tables &tables, const MessageTable &messages) {
  return Project_Pictures(tables, Project_Check(tables), messages);
}

struct Hostile {
  const char *text;
  const char *shown; // as a reader of the SVG gets it back
};

const Hostile Hostile_Texts[] = {
    {"</script><script>alert(1)</script>", "</script><script>alert(1)</script>"},
    {"a & b < c > d", "a & b < c > d"},
    {"\"quoted\" 'single'", "\"quoted\" 'single'"},
    {"]]><!-- -->", "]]><!-- -->"},
    {"&amp; &#x41;", "&amp; &#x41;"},
    {"bell\a and \x1b escape", "bell\xEF\xBF\xBD and \xEF\xBF\xBD escape"},
    {"latin-1 \xE9t\xE9", "latin-1 \xEF\xBF\xBDt\xEF\xBF\xBD"},
    {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    {"not a char \xEF\xBF\xBF", "not a char \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"Grüße 日本 \xF0\x9F\x92\xA1", "Grüße 日本 \xF0\x9F\x92\xA1"},
};

class HostileTextTest : public testing::TestWithParam<Hostile> {};

// A rule's and a function's Mnemonic, a rule's Type and a translated title holding markup, entity
// text, control characters or bytes that are no UTF-8: every SVG stays well-formed, holds no
// script element, and shows the text as text.
TEST_P(HostileTextTest, ComesOutAsTextInWellFormedSvg) {
  const Hostile &h = GetParam();
  MessageTable messages = English_Messages();
  messages.Set(1000, h.text);
  const Project_Tables tables = Busy_Project(h.text, h.text);
  std::multiset<std::string> texts;
  for (const Picture &picture : Pictures(tables, messages))
    for (const Svg_Shape &text : Of(Svg_Shapes(Svg_Of(picture)), "text"))
      texts.insert(text.Text);
  EXPECT_TRUE(texts.count(h.shown) > 0) << "the title";
  EXPECT_EQ(Xml_Escaped(h.text).find('<'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileTextTest, testing::ValuesIn(Hostile_Texts));

TEST(PictureTexts, APlaceHoldingMarkupIsAnAttributeAndATitleAsWritten) {
  MessageTable messages = English_Messages();
  messages.Set(2785, "Regel \"%d\" <&>");
  const Project_Tables tables = Busy_Project("m");
  for (const Picture &picture : Pictures(tables, messages)) {
    const std::string svg = Svg_Of(picture);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(svg.c_str()));
    const pugi::xpath_node title = doc.select_node("//g[contains(@data-place, '\" <&>')]/title");
    ASSERT_TRUE(title) << picture.Title;
    EXPECT_STREQ(title.node().child_value(), title.node().parent().attribute("data-place").value());
  }
}

// Every text of the pictures is a message or what the tables hold: with each message replaced by
// a marked one (its placeholders kept), no text is left in English.
TEST(PictureTexts, EveryTextComesFromTheMessageTable) {
  MessageTable marked = English_Messages();
  for (const DefaultMessage &m : Default_Message_Texts()) {
    std::string text = "\xC2\xAB" + std::to_string(m.index);
    for (const std::string_view placeholder : {"%d", "%s"})
      for (size_t at = std::string_view(m.text).find(placeholder); at != std::string::npos;
           at = std::string_view(m.text).find(placeholder, at + 2))
        text += " " + std::string(placeholder);
    marked.Set(m.index, text);
  }
  for (int n = 0; n < DALI_Device_Count; ++n)
    marked.Set(610 + n, "\xC2\xAB" + std::to_string(610 + n));
  const Project_Tables tables = Busy_Project("m");
  const std::set<std::string> table_texts = {
      "m", "Led Lamp", "Device 0", "Device 1", "Device 2", "Device 3", "Set Out, DALI Channel 2"};
  for (const Picture &picture : Pictures(tables, marked)) {
    EXPECT_EQ(picture.Title.rfind("\xC2\xAB", 0), 0u);
    for (const Svg_Shape &text : Of(Svg_Shapes(Svg_Of(picture)), "text")) {
      const bool message = text.Text.rfind("\xC2\xAB", 0) == 0;
      const bool number = text.Text.find_first_not_of("0123456789") == std::string::npos;
      const bool glyph = text.Text == "!" || text.Text == "?" || text.Text == "\xE2\x86\xBB";
      EXPECT_TRUE(message || number || glyph || table_texts.count(text.Text))
          << picture.Title << ": \"" << text.Text << "\"";
    }
  }
}

} // namespace
