/*
 * Tests the CSV text layer on its own. Parse_Csv turns text into records, each with its fields and
 * the line it starts on, or a problem with a line, a column and a text. It stops at a record limit
 * and reports the line of the first record past that limit. Csv_Line writes one record with a
 * chosen delimiter, and the tests read it back to check that the two agree. Detect_Delimiter and
 * Without_Byte_Order_Mark handle what a spreadsheet puts around the text.
 */
#include <gtest/gtest.h>

#include "exchange/CsvText.h"

using namespace std::string_literals;

namespace {

using Fields = std::vector<std::string>;

std::vector<Fields> Fields_Of(const Csv_Parse &parse) {
  std::vector<Fields> records;
  for (const Csv_Record &record : parse.Records)
    records.push_back(record.Fields);
  return records;
}

// The third argument is the record limit and the fourth the field limit, as the limit test shows.
Csv_Parse Parse(std::string_view text, char delimiter = ',') {
  return Parse_Csv(text, delimiter, 100, 20);
}

TEST(Csv_Text, ReadsQuotedFieldsLineEndsAndTheLinesRecordsBeginOn) {
  const Csv_Parse parse =
      Parse("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",,x\n\n,,\nlast,\"\",end");
  ASSERT_FALSE(parse.Problem) << parse.Problem->Text;
  EXPECT_EQ(Fields_Of(parse),
            (std::vector<Fields>{
                {"a", "b,c", "say \"hi\""}, {"two\r\nlines", "", "x"}, {"last", "", "end"}}));
  ASSERT_EQ(parse.Records.size(), 3u);
  EXPECT_EQ(parse.Records[0].Line, 1);
  EXPECT_EQ(parse.Records[1].Line, 2);
  // The quoted line break, the empty line and the row of delimiters count as lines; the last
  // two are no records.
  EXPECT_EQ(parse.Records[2].Line, 6);
}

// A lone CR ends a record, and with ';' as the delimiter a comma is plain text.
TEST(Csv_Text, SemicolonsAndALoneCarriageReturn) {
  const Csv_Parse parse = Parse("a;\"b;c\";d,e\rf;g", ';');
  ASSERT_FALSE(parse.Problem);
  EXPECT_EQ(Fields_Of(parse), (std::vector<Fields>{{"a", "b;c", "d,e"}, {"f", "g"}}));
}

TEST(Csv_Text, SyntaxProblemsGiveLineAndField) {
  struct Case {
    std::string text;
    int line;
    int column;
    const char *what;
  };
  // The trailing s makes std::string literals, so the text keeps its NUL byte and goes on past it.
  for (const Case &c : {
           Case{"a,b\nc,\"open\nand on", 2, 2, "is not closed"},
           Case{"a,\"b\"x,c", 1, 2, "after the closing quote"},
           Case{"a,b\"c", 1, 2, "a quote inside a field"},
           Case{"a\nb,c\0d"s, 2, 2, "a NUL byte"},
           Case{"a,\"b\0\""s, 1, 2, "a NUL byte"},
       }) {
    const Csv_Parse parse = Parse(c.text);
    ASSERT_TRUE(parse.Problem) << c.text;
    EXPECT_EQ(parse.Problem->Line, c.line) << c.text;
    EXPECT_EQ(parse.Problem->Column, c.column) << c.text;
    EXPECT_NE(parse.Problem->Text.find(c.what), std::string::npos) << parse.Problem->Text;
  }
}

TEST(Csv_Text, StopsAtTheRecordAndFieldLimits) {
  std::string many;
  for (int i = 0; i < 10000; ++i)
    many += "1,2\r\n";
  // 257 records are kept out of 10000. First_Line_Beyond is 258, the line of the first record the
  // limit refused.
  const Csv_Parse parse = Parse_Csv(many, ',', 257, 20);
  EXPECT_EQ(parse.Records.size(), 257u);
  EXPECT_EQ(parse.First_Line_Beyond, 258);
  // A spreadsheet's empty rows do not count.
  const Csv_Parse padded = Parse_Csv("1,2\r\n,,\r\n\r\n,,\r\n3,4\r\n", ',', 2, 20);
  EXPECT_FALSE(padded.First_Line_Beyond);
  EXPECT_EQ(padded.Records.size(), 2u);
  // 100 commas make 101 fields. With 20 allowed, the problem is at column 21, the first field past
  // the limit.
  const Csv_Parse wide = Parse_Csv(std::string(100, ','), ',', 10, 20);
  ASSERT_TRUE(wide.Problem);
  EXPECT_EQ(wide.Problem->Column, 21);
}

TEST(Csv_Text, WrittenLinesReadBackUnchanged) {
  const Fields fields = {"plain", "com,ma", "semi;colon", "quo\"te",          "cr\rlf\n",
                         " lead", "trail ", "",           "\xC3\xA9t\xC3\xA9"};
  for (const char delimiter : {',', ';'}) {
    // Quoting covers both delimiters, quotes, CR, LF, edge blanks and UTF-8, so every field reads
    // back unchanged.
    const std::string line = Csv_Line(fields, delimiter);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    const Csv_Parse parse = Parse(line, delimiter);
    ASSERT_FALSE(parse.Problem);
    ASSERT_EQ(parse.Records.size(), 1u);
    EXPECT_EQ(parse.Records[0].Fields, fields);
    EXPECT_EQ(Detect_Delimiter(line), delimiter);
  }
  // A blank inside a field needs no quotes, and the default delimiter is a comma.
  EXPECT_EQ(Csv_Line({"a", "b c", "d"}), "a,b c,d\r\n");
}

TEST(Csv_Text, DelimiterAndByteOrderMark) {
  // Semicolons outside quotes decide here, though the quoted field and the next line hold commas.
  EXPECT_EQ(Detect_Delimiter("N;Enable;\"Dev,Sen\"\r\n1,2,3,4,5"), ';');
  EXPECT_EQ(Detect_Delimiter("N,Enable,\"a;b;c\"\r\n"), ',');
  EXPECT_EQ(Without_Byte_Order_Mark("\xEF\xBB\xBFN,Enable"), "N,Enable");
  EXPECT_EQ(Without_Byte_Order_Mark("N,Enable"), "N,Enable");
}

} // namespace
