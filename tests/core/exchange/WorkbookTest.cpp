/*
 * Round-trips a small DALI project through an .xlsx workbook and checks that nothing is lost or
 * silently changed. The fixture writes both access files from awkward texts, keeps their bytes,
 * and exports them to book_. Tests import that workbook, or a copy with one zip part edited
 * through Changed, into the same or a fresh project directory. They check the listed changes, the
 * first problem's text, and that the project files stay byte-identical unless a write is expected.
 * Other tests cover the workbook's sheet layout, the export's refusal of over-long texts, the
 * change-list wording, and a round trip through soffice when it is installed.
 */
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

#include "common/AtomicFile.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "exchange/ProjectExchange.h"
#include "exchange/WorkbookWriter.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "support/core/TempDir.h"
#include "support/core/ZipParts.h"

namespace fs = std::filesystem;

namespace {

using R = Rule_Table;
using F = Function_Table;

// Writes the texts into consecutive grid columns starting at 1, so each vector must follow the
// table's column order; an empty string is still passed to Set_Text.
void Set_Row(Grid &cells, int row, const std::vector<std::string> &texts) {
  for (size_t i = 0; i < texts.size(); ++i)
    cells.Set_Text(static_cast<int>(i) + 1, row, texts[i]);
}

// Texts a spreadsheet likes to "correct": leading zeros, decimal commas and points, a formula,
// a fraction, a long number, a trailing blank, CR LF, tab, an escape look-alike, CJK letters.
void Write_Project(const fs::path &dir) {
  Device_Records devices;
  // Devices 5 and 63 get opposite Y/N pairs and different recall modes, so a swapped column or a
  // lost record shows in the byte comparison.
  devices[5] = {"Y", "N", Recall_Old_Value};
  devices[63] = {"N", "Y", Recall_Min_Max};
  // The save and load functions return a failure value that tests false on success, hence
  // ASSERT_FALSE throughout.
  ASSERT_FALSE(Save_DALI_Access(dir / "DALI_Access.xml", devices));
  Function_Table functions;
  // Column 7 is the function's Mnemonic; row 1's formula-like text with CR LF and a tab is the one
  // value the soffice round trip expects to change.
  Set_Row(functions.Cells(), 1,
          {"Dim Up", "When Equal to Value", "Short Press", "DALI Group 3", "200", "2",
           "=1+1\r\nline\ttwo"});
  Set_Row(functions.Cells(), 2,
          {"Set Out", "No Condition", "1.250", "DALI Channel 7", "", "3", "12345678901234567890"});
  Set_Row(functions.Cells(), 3,
          {"Toggle", "AND Logic with Value", "Occupied", "DALI Broadcast", "", "0",
           "\xE7\x81\xAF 2 _x0041_ 1/2 "});
  Rule_Table rules;
  // Grid column c lands in sheet column c+1 and grid row r in sheet row r+1 under the header, so
  // this rule's Time Send "100" is cell H2 and its Position "3" is K2.
  Set_Row(
      rules.Cells(), 1,
      {"", "Sensor", "Push Button", "007", "2", "9", "100", "500", "1 - =1+1", "3", "2", "true"});
  Set_Row(rules.Cells(), 2, {"", "Device", "Dimmer", "", "", "", "", "", "", "", "", "  2.50"});
  // The Enable cell is a tick box, so an unticked rule also has to survive the round trip, not
  // only texts.
  rules.Cells().Cell(R::Col_Enable, 2).Ticked = false;
  ASSERT_FALSE(Save_DALI2_Access(dir / "DALI2_Access.xml", functions, rules));
}

std::string Read(const fs::path &path) {
  // An unreadable file yields a fixed marker, so a comparison fails showing a value instead of
  // throwing on an empty optional.
  return Read_Whole_File(path).value_or("(cannot read)");
}

// Replaces only the first occurrence; when `from` is absent the ASSERT fails, prints it and
// returns before replace could use npos.
void Replace(std::string &text, const std::string &from, const std::string &to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Every test gets fresh project and work directories; book_ is declared after work_ so its
// initialiser reads an already constructed work_.
class Workbook_Exchange : public ::testing::Test {
protected:
  // The access files must exist before the export, and their bytes are kept before any import so
  // later comparisons are byte for byte.
  void SetUp() override {
    Write_Project(project_.Path());
    dali_ = Read(project_ / "DALI_Access.xml");
    dali2_ = Read(project_ / "DALI2_Access.xml");
    ASSERT_FALSE(Export_Project(project_.Path(), book_)) << *Export_Project(project_.Path(), book_);
  }

  // Uses the English message table, so the problem and change texts the tests expect are English.
  Import_Result Import(const fs::path &project, const fs::path &book, bool dry_run = false) {
    return Import_Project(project, book, English_Messages(), '.', dry_run);
  }

  // The exported workbook with one part changed.
  fs::path Changed(const std::string &part, const std::function<void(std::string &)> &change) {
    // Reads every part, lets change edit the named one in place (at throws if it does not exist),
    // and writes all parts to work_/changed.xlsx. Each call overwrites that same file.
    Zip_Parts parts = Read_Zip(book_);
    change(parts.at(part));
    const fs::path changed = work_ / "changed.xlsx";
    Write_Zip(changed, parts);
    return changed;
  }

  // Compares against the bytes kept in SetUp, so any write by a refused or dry-run import fails
  // here.
  void Expect_Project_Unchanged() const {
    EXPECT_EQ(Read(project_ / "DALI_Access.xml"), dali_);
    EXPECT_EQ(Read(project_ / "DALI2_Access.xml"), dali2_);
  }

  TempDir project_;
  TempDir work_;
  fs::path book_ = work_ / "dali.xlsx";
  std::string dali_;
  std::string dali2_;
};

// The Rules table is the workbook's second worksheet part; the third is Functions.
constexpr const char *Rules_Sheet = "xl/worksheets/sheet2.xml";

TEST_F(Workbook_Exchange, TextCellsComeBackUnchanged) {
  // A dry run into the source project must find nothing to change. The real import into an empty
  // directory must then rebuild both files byte for byte, showing the workbook alone carries every
  // value.
  const Import_Result same = Import(project_.Path(), book_, true);
  ASSERT_TRUE(same.Ok()) << Problem_Text(same.Problems.front());
  EXPECT_TRUE(same.Changes.empty()) << Change_Text(same.Changes.front());
  TempDir other;
  const Import_Result result = Import(other.Path(), book_);
  ASSERT_TRUE(result.Ok()) << Problem_Text(result.Problems.front());
  EXPECT_TRUE(result.Written);
  EXPECT_EQ(Read(other / "DALI_Access.xml"), dali_);
  EXPECT_EQ(Read(other / "DALI2_Access.xml"), dali2_);
}

TEST_F(Workbook_Exchange, EveryCellIsTextWithTheListsAsDropDownsOnAHiddenSheet) {
  const Zip_Parts parts = Read_Zip(book_);
  const std::string &book = parts.at("xl/workbook.xml");
  for (const char *sheet : {"\"Devices\"", "\"Rules\"", "\"Functions\"", "\"Lists\""})
    EXPECT_NE(book.find(sheet), std::string::npos) << sheet;
  EXPECT_NE(book.find("state=\"hidden\""), std::string::npos);
  const std::regex number_cell("<c [^>]*>(?!<v>)|<c (?![^>]*t=\"s\")[^>]*><v>");
  // Only the three table sheets; the hidden Lists sheet holds the drop-down entries and is not
  // checked here.
  for (int n = 1; n <= 3; ++n) {
    const std::string &sheet = parts.at("xl/worksheets/sheet" + std::to_string(n) + ".xml");
    // Any cell holding a <v> without t="s" would be stored as a number; every value must be shared
    // text.
    EXPECT_FALSE(std::regex_search(sheet, std::regex("<c (?![^>]*t=\"s\")[^>]*><v>"))) << n;
    EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos) << n;
    EXPECT_NE(sheet.find("<dataValidation type=\"list\""), std::string::npos) << n;
  }
  const std::string &rules = parts.at(Rules_Sheet);
  // Rules' Function column offers the 251 entries of the function drop-down.
  EXPECT_NE(rules.find("<formula1>Lists!$G$1:$G$251</formula1>"), std::string::npos);
  // Event / Value offers its list and takes typed numbers.
  const std::string &functions = parts.at("xl/worksheets/sheet3.xml");
  // The D2:D251 drop-down must accept typed values. showErrorMessage="0" may stand before or after
  // sqref, or be left out entirely, since its default in the format is off.
  EXPECT_TRUE(
      std::regex_search(functions, std::regex("showErrorMessage=\"0\"[^>]*sqref=\"D2:D251\"|"
                                              "sqref=\"D2:D251\"[^>]*showErrorMessage=\"0\"|"
                                              "<dataValidation type=\"list\" allowBlank=\"1\" "
                                              "showInputMessage=\"1\" sqref=\"D2:D251\"")));
  EXPECT_NE(parts.at("xl/styles.xml").find("<b/>"), std::string::npos);
}

TEST_F(Workbook_Exchange, TypedNumbersReadAsTheirShortestDecimalAndTheChangesAreListed) {
  // The rule's Time Send (H2) and Position (K2) typed as numbers.
  const fs::path changed = Changed(Rules_Sheet, [](std::string &xml) {
    // The cell is rewritten with no t attribute, which a spreadsheet reads as a number; the lazy
    // .*? stops at the first </c> so the neighbouring cells stay.
    xml = std::regex_replace(xml, std::regex("<c r=\"H2\"[^>]*>.*?</c>"),
                             "<c r=\"H2\"><v>2500</v></c>");
    // An explicit number in exponent form must come back as its shortest decimal: 1.2E1 becomes
    // "12", not "12.0" or "1.2E1".
    xml = std::regex_replace(xml, std::regex("<c r=\"K2\"[^>]*>.*?</c>"),
                             "<c r=\"K2\" t=\"n\"><v>1.2E1</v></c>");
  });
  const Import_Result dry = Import(project_.Path(), changed, true);
  ASSERT_TRUE(dry.Ok()) << Problem_Text(dry.Problems.front());
  // Exactly the two edited cells differ, listed in sheet order and named by rule row 1, the row
  // under the header.
  ASSERT_EQ(dry.Changes.size(), 2u);
  EXPECT_EQ(Change_Text(dry.Changes[0]), "Rules row 1, Time Send: \"100\" -> \"2500\"");
  EXPECT_EQ(Change_Text(dry.Changes[1]), "Rules row 1, Position: \"3\" -> \"12\"");
  EXPECT_FALSE(dry.Written);
  Expect_Project_Unchanged();
  const Import_Result done = Import(project_.Path(), changed);
  ASSERT_TRUE(done.Ok());
  EXPECT_TRUE(done.Written);
  Function_Table functions;
  Rule_Table rules;
  ASSERT_FALSE(Load_DALI2_Access(project_ / "DALI2_Access.xml", functions, rules));
  EXPECT_EQ(rules.Cells().Text(R::Col_Time_Send, 1), "2500");
  EXPECT_EQ(rules.Cells().Text(R::Col_Position, 1), "12");
}

TEST_F(Workbook_Exchange, BadWorkbooksAreRefusedWithTheirPlaceAndChangeNothing) {
  // One refused workbook: make builds the file when the loop runs, and expected is compared with
  // the first problem only.
  struct Case {
    const char *what;
    std::function<fs::path()> make;
    const char *expected; // the first problem's text
  };
  // Returns a maker that swaps H2 for the given cell XML; cell is captured by value because the
  // maker runs after rules_cell has returned.
  const auto rules_cell = [&](const std::string &cell) {
    return [this, cell] {
      return Changed(Rules_Sheet, [&](std::string &xml) {
        xml = std::regex_replace(xml, std::regex("<c r=\"H2\"[^>]*>.*?</c>"), cell);
      });
    };
  };
  const auto write = [this](const std::string &bytes) {
    return [this, bytes] { return work_.Write("odd.xlsx", bytes); };
  };
  // Rows 2 to 100000 each hold one inline-text cell. With the header in row 1, rows 2 to 257 are
  // the 256 rules that fit, so row 258 is the first refused.
  std::string many_rows;
  for (int row = 2; row <= 100000; ++row)
    many_rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
                 "\" t=\"inlineStr\"><is><t>1</t></is></c></row>";
  const Case cases[] = {
      {"date type", rules_cell("<c r=\"H2\" t=\"d\"><v>2024-01-02</v></c>"),
       "Rules, cell H2: a date or time; format the cell as text and type the value"},
      {"date format",
       [&] {
         // Puts an xf with numFmtId 14 first in cellXfs, so style s="0" carries that format and
         // the plain number 45000 in H2 must be refused as a date.
         Changed("xl/styles.xml", [](std::string &xml) {
           xml = std::regex_replace(xml, std::regex("<cellXfs count=\"(\\d+)\">"),
                                    "<cellXfs count=\"$1\"><xf numFmtId=\"14\"/>");
         });
         // Changed writes changed.xlsx again, so the styled workbook is moved aside and made book_
         // before rules_cell's Changed reads it; the loop resets book_ afterwards.
         fs::rename(work_ / "changed.xlsx", work_ / "styled.xlsx");
         book_ = work_ / "styled.xlsx";
         return rules_cell("<c r=\"H2\" s=\"0\"><v>45000</v></c>")();
       },
       "Rules, cell H2: a date or time; format the cell as text and type the value"},
      {"formula without value", rules_cell("<c r=\"H2\"><f>1+1</f></c>"),
       "Rules, cell H2: a formula without a computed value; open and save the workbook in the "
       "spreadsheet again, or type the value"},
      {"error value", rules_cell("<c r=\"H2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"),
       "Rules, cell H2: the error value #DIV/0!; type the value"},
      {"logical value", rules_cell("<c r=\"H2\" t=\"b\"><v>1</v></c>"),
       "Rules, cell H2: a logical value (TRUE or FALSE); format the cell as text and type the "
       "value"},
      {"shared string out of range", rules_cell("<c r=\"H2\" t=\"s\"><v>99999</v></c>"),
       "Rules, cell H2: the shared text \"99999\" does not exist; the workbook is damaged"},
      {"missing sheet",
       [&] {
         return Changed("xl/workbook.xml",
                        [](std::string &xml) { Replace(xml, "name=\"Rules\"", "name=\"Rulez\""); });
       },
       "changed.xlsx: the workbook has no sheet \"Rules\""},
      {"missing column",
       [&] {
         return Changed(Rules_Sheet, [](std::string &xml) {
           // Removes column I's header as well as both rules' cells, so the header lookup finds no
           // TimeOut column.
           xml = std::regex_replace(xml, std::regex("<c r=\"I1\"[^>]*>.*?</c>"), "");
           xml = std::regex_replace(xml, std::regex("<c r=\"I[23]\"[^>]*>.*?</c>"), "");
         });
       },
       "Rules, row 1: the column \"TimeOut\" is missing"},
      {"100,000 rows",
       [&] {
         return Changed(Rules_Sheet, [&](std::string &xml) {
           // Everything from row 2 up to </sheetData> is swapped for the generated rows, so the
           // header row stays.
           const size_t end = xml.find("</sheetData>");
           const size_t first = xml.find("<row r=\"2\"");
           xml.replace(first, end - first, many_rows);
         });
       },
       "Rules, row 258: more than 256 rules; the table holds 256"},
      {"not a zip", write("N,Enable\r\n1,Y\r\n"),
       "odd.xlsx: the file is not a workbook (.xlsx): Not a zip archive"},
      {"zip of something else",
       [&] {
         // A valid zip that lacks the workbook relationships part must be told apart from a file
         // that is no zip at all.
         Write_Zip(work_ / "odd.xlsx", {{"hello.txt", "hello"}});
         return work_ / "odd.xlsx";
       },
       "odd.xlsx: the file is not a workbook (.xlsx): it has no part "
       "\"xl/_rels/workbook.xml.rels\""},
      {"password-protected",
       write(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(600, '\0')),
       "odd.xlsx: the file is password-protected (encrypted) or an old .xls workbook; save it as "
       ".xlsx without a password"},
      {"zip bomb",
       [&] {
         return Changed(Rules_Sheet, [](std::string &xml) {
           // Adds 40 << 20 = 41943040 blanks, which compress to little but unpack past the
           // 16777216-byte limit named in the expected text.
           Replace(xml, "<sheetData>", "<sheetData>" + std::string(40u << 20, ' '));
         });
       },
       "changed.xlsx: \"xl/worksheets/sheet2.xml\" unpacks to more than 16777216 bytes; no "
       "workbook of a project is that large"},
      {"entity declarations",
       [&] {
         return Changed("xl/sharedStrings.xml", [](std::string &xml) {
           // Entity b expands to four copies of a; the declaration must be refused before any
           // expansion happens.
           Replace(xml, "<sst ",
                   "<!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><sst ");
         });
       },
       "changed.xlsx: \"xl/sharedStrings.xml\" holds a document type declaration, which no "
       "workbook has; it is not read"},
  };
  // Each case must be refused with its own first problem and no changes, and must leave both
  // project files as they were.
  for (const Case &c : cases) {
    const fs::path file = c.make();
    const Import_Result result = Import(project_.Path(), file);
    ASSERT_FALSE(result.Ok()) << c.what;
    EXPECT_EQ(Problem_Text(result.Problems.front()), c.expected) << c.what;
    EXPECT_TRUE(result.Changes.empty()) << c.what;
    Expect_Project_Unchanged();
    book_ = work_ / "dali.xlsx";
  }
}

TEST_F(Workbook_Exchange, ExportRefusesATextNoCellHoldsNamingTheCell) {
  // The exported workbook's bytes are kept to show that a refused export leaves it untouched.
  const std::string before = Read(book_);
  // A function's mnemonic also shows in the rules' Function list; the refusal names its cell.
  for (const auto &[on_rule, cell] :
       {std::pair{true, "Rules, cell M3"}, std::pair{false, "Functions, cell H3"}}) {
    Function_Table functions;
    Rule_Table rules;
    ASSERT_FALSE(Load_DALI2_Access(project_ / "DALI2_Access.xml", functions, rules));
    Grid &cells = on_rule ? rules.Cells() : functions.Cells();
    const int mnemonic = on_rule ? int{R::Col_Mnemonic} : int{F::Col_Mnemonic};
    // Workbook_Cell_Limit + 1 characters: the expected text gives 32768, one over 32767. Grid row
    // 2 is sheet row 3, so the Rules mnemonic lands in M3 and the Functions one in H3.
    cells.Set_Text(mnemonic, 2, std::string(Workbook_Cell_Limit + 1, 'x'));
    ASSERT_FALSE(Save_DALI2_Access(project_ / "DALI2_Access.xml", functions, rules));
    const auto failure = Export_Project(project_.Path(), book_);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, std::string(cell) + ": the text has 32768 characters, more than the "
                                            "32767 a workbook cell holds; change it in DALI "
                                            "Access first");
    EXPECT_EQ(Read(book_), before);
    // The long text is cleared and saved again, so the next pass starts from a project that
    // exports and only its own cell is over the limit.
    cells.Set_Text(mnemonic, 2, "");
    ASSERT_FALSE(Save_DALI2_Access(project_ / "DALI2_Access.xml", functions, rules));
  }
}

// Devices are listed before functions. Quotes, backslashes and control characters are escaped so
// every change stays on one line. An added row lists only its non-empty cells, here Function and
// Next Function.
TEST(Change_List, EveryDifferingValueOnOneLineWithItsPlace) {
  Project_Tables before;
  Project_Tables after;
  Set_Row(before.Functions.Cells(), 1, {"Toggle", "No Condition", "", "", "", "0", "a"});
  Set_Row(after.Functions.Cells(), 1, {"Toggle", "No Condition", "", "", "", "0", "a\"\\\r\n\t"});
  Set_Row(after.Functions.Cells(), 2, {"Set Out", "", "", "", "", "0", ""});
  after.Devices[3].Enable = "Y";
  const std::vector<Value_Change> changes = List_Changes(before, after);
  std::vector<std::string> lines;
  for (const Value_Change &change : changes)
    lines.push_back(Change_Text(change));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Devices, DALI ID Device 3, Enable: \"N\" -> \"Y\"",
                       "Functions row 1, Mnemonic: \"a\" -> \"a\\\"\\\\\\r\\n\\t\"",
                       "Functions row 2, Function: \"\" -> \"Set Out\"",
                       "Functions row 2, Next Function: \"\" -> \"0\"",
                   }));
  // The count text switches between singular and plural wording.
  EXPECT_EQ(Change_Count_Text(changes.size()), "4 values change.");
  EXPECT_EQ(Change_Count_Text(1), "1 value changes.");
}

} // namespace

namespace {

// LibreOffice Calc, headless, converting `file` to `format` into `out_dir`, with a profile of
// its own so parallel tests do not share one. True when the converted file is there.
bool Office_Convert(const fs::path &profile, const fs::path &file, const char *format,
                    const fs::path &out_dir) {
  // Each path is wrapped in single quotes for the shell, and all output is discarded, so a failure
  // shows only as a non-zero status.
  const std::string command = "soffice -env:UserInstallation=file://" + profile.string() +
                              " --headless --convert-to " + format + " --outdir '" +
                              out_dir.string() + "' '" + file.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// command -v succeeds only when soffice can be found on the shell's path.
bool Office_Installed() {
  return std::system("command -v soffice >/dev/null 2>&1") == 0;
}

// Every text comes back as exported (leading zeros, "1.250", "=1+1", "true", "1/2", 20 digits,
// trailing blanks, CJK letters, "_x0041_"), with two exceptions of LibreOffice's own that the
// import lists as changes rather than taking silently: a CR LF inside a cell becomes LF, and a
// tab inside a cell is lost on the way through .ods.
TEST_F(Workbook_Exchange, AWorkbookSavedByLibreOfficeImportsUnchanged) {
  if (!Office_Installed())
    GTEST_SKIP() << "LibreOffice (soffice) is not installed: ./cf office installs it";
  TempDir office;
  const fs::path profile = office / "profile";
  // Two routes: a direct re-save as xlsx, and xlsx made from an ods; the output keeps the input's
  // base name, hence ods/dali.ods.
  ASSERT_TRUE(Office_Convert(profile, book_, "xlsx", office / "xlsx"));
  ASSERT_TRUE(Office_Convert(profile, book_, "ods", office / "ods"));
  ASSERT_TRUE(Office_Convert(profile, office / "ods/dali.ods", "xlsx", office / "ods-xlsx"));
  struct Saved {
    fs::path file;
    const char *mnemonic_change;
    const char *mnemonic_xml;
  };
  for (const Saved &saved :
       {Saved{office / "xlsx/dali.xlsx",
              "Functions row 1, Mnemonic: \"=1+1\\r\\nline\\ttwo\" -> \"=1+1\\nline\\ttwo\"",
              "=1+1&#10;line&#09;two"},
        Saved{office / "ods-xlsx/dali.xlsx",
              "Functions row 1, Mnemonic: \"=1+1\\r\\nline\\ttwo\" -> \"=1+1\\nlinetwo\"",
              "=1+1&#10;linetwo"}}) {
    // The dry run must list exactly one change, the mnemonic, and refuse nothing.
    const Import_Result check = Import(project_.Path(), saved.file, true);
    ASSERT_TRUE(check.Ok()) << saved.file << ": " << Problem_Text(check.Problems.front());
    std::vector<std::string> changes;
    for (const Value_Change &change : check.Changes)
      changes.push_back(Change_Text(change));
    EXPECT_EQ(changes, std::vector<std::string>{saved.mnemonic_change}) << saved.file;
    TempDir other;
    ASSERT_TRUE(Import(other.Path(), saved.file).Ok()) << saved.file;
    EXPECT_EQ(Read(other / "DALI_Access.xml"), dali_) << saved.file;
    std::string expected = dali2_;
    // The rest of DALI2_Access.xml must match byte for byte. Only the mnemonic's escaped form,
    // &#13;&#10; for CR LF and &#09; for the tab, is swapped for what the re-saved workbook holds.
    Replace(expected, "=1+1&#13;&#10;line&#09;two", saved.mnemonic_xml);
    EXPECT_EQ(Read(other / "DALI2_Access.xml"), expected) << saved.file;
  }
}

} // namespace
