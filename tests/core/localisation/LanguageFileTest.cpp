/*
 * Tests cover reading language files into a MessageTable of 2800 texts. They check the parsing of
 * one STR line and the applying of a whole file over the built-in defaults. They also check the
 * recognition of UTF-8, UTF-16 and Windows-1252 text, the handling of junk input, and
 * Load_Language switching a Workspace between files with English as the fallback. Defaults builds
 * a fresh table for every check, so each result is compared with the built-in texts and not with
 * what an earlier parse left.
 */
#include <gtest/gtest.h>

#include "localisation/Language.h"
#include "localisation/LanguageFile.h"
#include "localisation/MessageTable.h"
#include "localisation/TextDecoding.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"
#include "shell/WorkspaceLanguage.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"

namespace {

// In the line format, a pair of these marks encloses a text so that blanks at its ends survive.
// The parser drops the marks and keeps what lies between them.
const std::string Pilcrow = "\xC2\xB6";

MessageTable Defaults() {
  MessageTable table;
  Build_Default_Messages(table);
  return table;
}

TEST(MessageTable, DefaultsFillAllEntriesWithBlankWhereNoTextIsBuiltIn) {
  const MessageTable table = Defaults();
  // A size of 2800 makes 0 to 2799 the valid indices. Entries 5 and 2799 have no built-in text and
  // read as a single blank, and so do -1 and 2800, which lie outside the table.
  ASSERT_EQ(table.Size(), 2800);
  EXPECT_EQ(table.Text(0), "Begin");
  EXPECT_EQ(table.Text(9), "None Configuration Opened ");
  EXPECT_EQ(table.Text(5), " ");
  EXPECT_EQ(table.Text(2799), " ");
  EXPECT_EQ(table.Text(-1), " ") << "outside the table reads as the blank";
  EXPECT_EQ(table.Text(2800), " ");
}

// index and text are only compared when valid is true; for refused lines they are not checked.
struct LineCase {
  std::string line;
  bool valid;
  int index;
  std::string text;
};

// The test's name shows the line, never the bytes of the string, which hold a pointer.
void PrintTo(const LineCase &c, std::ostream *out) {
  *out << '"' << c.line << '"';
}

class LanguageLine : public testing::TestWithParam<LineCase> {};

TEST_P(LanguageLine, ParsesAsTheFileFormatSays) {
  const LineCase &c = GetParam();
  // -99 and "unchanged" differ from every expected result, so a valid line that fails to write
  // either output is caught.
  int index = -99;
  std::string text = "unchanged";
  ASSERT_EQ(Parse_Language_Line(c.line, index, text), c.valid);
  if (c.valid) {
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(text, c.text);
  }
}

// The cases fix these rules. Blanks and tabs before STR are skipped, and a lower-case prefix is
// refused. Indices above 2799, negative indices and indices too large to read are refused. The
// first '=' ends the index, and any later '=' belongs to the text. Text from "/#/" onwards is a
// remark and is cut away together with the blanks before it. A blank or remark-only text is
// refused, but a lone pilcrow gives an accepted empty text. Anything after a closing pilcrow is
// dropped. '%' sequences are kept as plain text.
INSTANTIATE_TEST_SUITE_P(
    Lines, LanguageLine,
    testing::Values(
        LineCase{"STR0000 = Inizio", true, 0, "Inizio"},
        LineCase{"  \tSTR0011 = Opened Configuration of the Converter : " + Pilcrow + "  ", true,
                 11, "Opened Configuration of the Converter : "},
        LineCase{"STR0009 = None Configuration Opened " + Pilcrow, true, 9,
                 "None Configuration Opened "},
        LineCase{"STR12=x", true, 1, "x"}, LineCase{"STR12 =x", true, 12, "x"},
        LineCase{"STR  0012   =   spaced out  ", true, 12, "spaced out"},
        LineCase{"STR0012 = Information /#/ hint of the information button", true, 12,
                 "Information"},
        LineCase{"STR0012 = /#/ remark only", false, 0, ""}, LineCase{"STR0012 =", false, 0, ""},
        LineCase{"STR0012 =    ", false, 0, ""}, LineCase{"STR0012 = " + Pilcrow, true, 12, ""},
        LineCase{"STR0012 = " + Pilcrow + " word " + Pilcrow, true, 12, " word "},
        LineCase{"STR0012 = word" + Pilcrow + "tail", true, 12, "word"},
        LineCase{"STR0012 = a = b == c", true, 12, "a = b == c"},
        LineCase{"STR0012 = 100% %s %n no number", true, 12, "100% %s %n no number"},
        LineCase{"str0012 = lower case", false, 0, ""},
        LineCase{"STR2799 = last", true, 2799, "last"}, LineCase{"STR2800 = past", false, 0, ""},
        LineCase{"STR-001 = negative", false, 0, ""},
        LineCase{"STR0012 x = junk in index", false, 0, ""},
        LineCase{"STR99999999999999999999 = huge", false, 0, ""},
        LineCase{"STR = no index", false, 0, ""}, LineCase{"STR0012 no equals", false, 0, ""},
        LineCase{"STR=", false, 0, ""}, LineCase{"[Italiano]", false, 0, ""},
        LineCase{"", false, 0, ""}));

// Only entry 0 is named, so every other entry must still equal a fresh default table, checked
// index by index.
TEST(LanguageFile, OnlyTheNamedEntriesChange) {
  MessageTable table = Defaults();
  Parse_Language_Text(table, "STR0000 = Inizio\r\n");
  const MessageTable defaults = Defaults();
  EXPECT_EQ(table.Text(0), "Inizio");
  for (int i = 1; i < MessageTable::Message_Count; ++i)
    ASSERT_EQ(table.Text(i), defaults.Text(i)) << i;
}

// CR, LF and CR LF each end a line, and the empty lines between them are skipped. STR0001 appears
// twice, and the later "uno" replaces "one".
TEST(LanguageFile, EveryLineEndingSplitsLinesAndTheLaterLineWins) {
  MessageTable table = Defaults();
  Parse_Language_Text(table, "STR0001 = one\rSTR0002 = two\nSTR0003 = three\r\nSTR0001 = uno\r"
                             "\r\n\nSTR0004 = four");
  EXPECT_EQ(table.Text(1), "uno");
  EXPECT_EQ(table.Text(2), "two");
  EXPECT_EQ(table.Text(3), "three");
  EXPECT_EQ(table.Text(4), "four");
}

// Builds UTF-16 file bytes: the byte-order mark first, then each code unit as two bytes, high byte
// first for big-endian and low byte first otherwise. A character outside the 16-bit range is
// already split into a surrogate pair by the u16string, so it is written as two units.
std::string Utf16(const std::u16string &text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

TEST(LanguageFile, EncodingsAreRecognised) {
  const std::u16string line =
      u"STR0000 = Z\u00FCrich \u20AC \U0001F600\r\nSTR0001 = \u00B6 x \u00B6";
  // expected is the UTF-8 form of the first line's text. All four encodings must decode to these
  // identical bytes, and the pilcrow-wrapped " x " must keep both of its blanks.
  const std::string expected = "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80";
  struct Case {
    const char *name;
    std::string bytes;
  } cases[] = {
      {"UTF-16 LE", Utf16(line, false)},
      {"UTF-16 BE", Utf16(line, true)},
      {"UTF-8 with mark",
       "\xEF\xBB\xBFSTR0000 = " + expected + "\nSTR0001 = " + Pilcrow + " x " + Pilcrow},
      {"UTF-8 without mark", "STR0000 = " + expected + "\nSTR0001 = " + Pilcrow + " x " + Pilcrow},
  };
  for (const Case &c : cases) {
    MessageTable table = Defaults();
    Parse_Language_Text(table, c.bytes);
    EXPECT_EQ(table.Text(0), expected) << c.name;
    EXPECT_EQ(table.Text(1), " x ") << c.name;
  }
}

TEST(LanguageFile, InvalidUtf8IsReadAsWindows1252) {
  MessageTable table = Defaults();
  // 0xE0 "a grave", 0x80 euro sign, 0xB6 pilcrow in Windows-1252.
  Parse_Language_Text(table, "STR0000 = Citt\xE0 \x80\nSTR0001 = \xB6 padded \xB6\n");
  // The bytes are no valid UTF-8, so the whole file is read as Windows-1252. That is also why 0xB6
  // acts as the pilcrow here.
  EXPECT_EQ(table.Text(0), "Citt\xC3\xA0 \xE2\x82\xAC");
  EXPECT_EQ(table.Text(1), " padded ");
}

// With a UTF-8 mark the file is not reread as Windows-1252. Each broken sequence becomes one
// replacement character: the stray byte, and the lead byte cut off at the end. The mark itself is
// dropped.
TEST(LanguageFile, BrokenSequencesInAMarkedUtf8FileBecomeReplacementCharacters) {
  const std::string decoded = Decode_Text_File("\xEF\xBB\xBF"
                                               "a\xFF"
                                               "b\xC3");
  EXPECT_EQ(decoded, "a\xEF\xBF\xBD"
                     "b\xEF\xBF\xBD");
  EXPECT_TRUE(Is_Valid_Utf8(decoded));
}

// None of these inputs may stop later lines from being read, or leave an entry that is no valid
// UTF-8. The junk comes from a fixed formula, so every run sees the same bytes. The 10 MiB line of
// 'x' has no STR prefix and is skipped whole.
TEST(LanguageFile, JunkAndHugeFilesAreHarmless) {
  std::string junk;
  for (unsigned i = 0; i < 300000; ++i)
    junk += static_cast<char>((i * 7919u) % 256u);
  junk += "\nSTR0005 = survives\n";
  std::string huge(10 * 1024 * 1024, 'x');
  huge += "\r\nSTR0006 = after ten megabytes\r\n";
  MessageTable table = Defaults();
  Parse_Language_Text(table, junk);
  Parse_Language_Text(table, huge);
  Parse_Language_Text(table, "\xFF\xFE\x53");                     // odd-length UTF-16
  Parse_Language_Text(table, std::string("\xFF\xFE\x00\xD8", 4)); // lone surrogate
  EXPECT_EQ(table.Text(5), "survives");
  EXPECT_EQ(table.Text(6), "after ten megabytes");
  // The broken UTF-16 inputs must neither add nor remove entries.
  EXPECT_EQ(table.Size(), 2800);
  for (int i = 0; i < table.Size(); ++i)
    ASSERT_TRUE(Is_Valid_Utf8(table.Text(i))) << i;
}

// Each test gets its own temporary folder, laid out by Setup_Folders. Language_File writes
// NAME.lng under the folder's LANGUAGE directory.
struct LoadLanguageTest : testing::Test {
  TempDir dir;
  Workspace ws;
  LoadLanguageTest() { Setup_Folders(ws, dir.Path()); }
  void Language_File(const std::string &name, const std::string &bytes) {
    dir.Write("LANGUAGE/" + name + ".lng", bytes);
  }
};

// Deutsch sets only entry 0, so entry 1 must go back to the built-in "Step 1" and not keep "Passo
// 1". Each load therefore starts again from the defaults.
TEST_F(LoadLanguageTest, SwitchingLanguagesLeavesNothingOfTheFirstBehind) {
  Language_File("Italiano", "STR0000 = Inizio\nSTR0001 = Passo 1\n");
  Language_File("Deutsch", "STR0000 = Anfang\n");
  ws.Language_Name = "Italiano";
  Load_Language(ws);
  EXPECT_EQ(ws.Message(1), "Passo 1");
  ws.Language_Name = "Deutsch";
  Load_Language(ws);
  EXPECT_EQ(ws.Message(0), "Anfang");
  EXPECT_EQ(ws.Message(1), "Step 1");
}

// The extension is matched whatever its letter case, and Language_Name keeps the name as it was
// given.
TEST_F(LoadLanguageTest, AFileNamedWithCapitalLngIsLoaded) {
  dir.Write("LANGUAGE/Greek.LNG", "STR0000 = \xCE\x91\xCF\x81\xCF\x87\xCE\xAE\n");
  ws.Language_Name = "Greek";
  Load_Language(ws);
  EXPECT_EQ(ws.Language_Name, "Greek");
  EXPECT_EQ(ws.Message(0), "\xCE\x91\xCF\x81\xCF\x87\xCE\xAE");
}

// A text no window can show whole is cut for the windows, at a character boundary, with an
// ellipsis; the others stay as they are.
TEST_F(LoadLanguageTest, AHugeTextIsCutForTheWindows) {
  // huge is Max_Shown_Text_Bytes + 2 bytes long. Its first Max_Shown_Text_Bytes bytes end between
  // two 'W's, so the cut keeps exactly that many bytes and then appends the ellipsis.
  const std::string huge = "\xC3\xA9" + std::string(Max_Shown_Text_Bytes, 'W');
  Language_File("Huge", "STR0000 = " + huge + "\nSTR0001 = Passo 1\n");
  ws.Language_Name = "Huge";
  Load_Language(ws);
  EXPECT_EQ(ws.Message(0), huge.substr(0, Max_Shown_Text_Bytes) + "\xE2\x80\xA6");
  EXPECT_EQ(ws.Message(1), "Passo 1");
  // The cut would fall inside a character: it moves before it.
  Language_File("Huge",
                "STR0000 = " + std::string(Max_Shown_Text_Bytes - 1, 'W') + "\xC3\xA9 and more\n");
  Load_Language(ws);
  // Here the two-byte character starts at byte Max_Shown_Text_Bytes - 1, so keeping
  // Max_Shown_Text_Bytes bytes would split it. Only the Max_Shown_Text_Bytes - 1 'W's are kept.
  EXPECT_EQ(ws.Message(0), std::string(Max_Shown_Text_Bytes - 1, 'W') + "\xE2\x80\xA6");
}

// Without Klingon.lng the name falls back to English. With no English.lng either, the built-in
// texts stay. Once English.lng exists, its texts are used instead.
TEST_F(LoadLanguageTest, MissingFileFallsBackToEnglish) {
  ws.Language_Name = "Klingon";
  Load_Language(ws);
  EXPECT_EQ(ws.Language_Name, "English");
  EXPECT_EQ(ws.Message(0), "Begin");

  Language_File("English", "STR0000 = Start here\n");
  ws.Language_Name = "Klingon";
  Load_Language(ws);
  EXPECT_EQ(ws.Language_Name, "English");
  EXPECT_EQ(ws.Message(0), "Start here");
}

// A directory named Odd.lng is not taken as a language file.
TEST_F(LoadLanguageTest, AFolderNamedLikeTheFileIsNoLanguageFile) {
  std::filesystem::create_directories(ws.Language_Dir / "Odd.lng");
  ws.Language_Name = "Odd";
  Load_Language(ws);
  EXPECT_EQ(ws.Language_Name, "English");
}

// Each kind of unreadable file gets a fresh name, so earlier kinds cannot interfere. Load_Language
// must fall back to English. Parse_Language_File must return Refused, with a reason that contains
// the kind's expected phrase.
TEST_F(LoadLanguageTest, AFileThatCannotBeReadFallsBackToEnglish) {
  Language_File("English", "STR0000 = Start here\n");
  int n = 0;
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    const std::string name = "Odd" + std::to_string(n++);
    const auto file = ws.Language_Dir / (name + ".lng");
    odd.make(file);
    ws.Language_Name = name;
    Load_Language(ws);
    EXPECT_EQ(ws.Language_Name, "English");
    EXPECT_EQ(ws.Message(0), "Start here");
    MessageTable table = Defaults();
    const Input_File read = Parse_Language_File(table, file);
    EXPECT_EQ(read.Status, Input_Status::Refused);
    EXPECT_NE(read.Reason.find(odd.reason), std::string::npos) << read.Reason;
  }
}

// A file one byte over Language_Input.Max_Bytes is refused on its size alone, and the name falls
// back to English.
TEST_F(LoadLanguageTest, AFileLargerThanALanguageFileMayBeIsNotRead) {
  Make_Sparse_File(ws.Language_Dir / "Huge.lng", Language_Input.Max_Bytes + 1);
  ws.Language_Name = "Huge";
  Load_Language(ws);
  EXPECT_EQ(ws.Language_Name, "English");
}

} // namespace
