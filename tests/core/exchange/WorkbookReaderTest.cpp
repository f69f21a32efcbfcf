/*
 * Builds a small project with Write_Project (one function row and two rules), exports it as a
 * workbook or a CSV folder, and checks what a dry-run import of an edited copy reports. The
 * Workbook_Reader fixture exports once in SetUp to book_. Changed then reads the zip parts, edits
 * one part and writes a numbered copy under work_, so the n-th copy since changes_ was last reset
 * is "changedN.xlsx". Expected messages that name changed1.xlsx therefore depend on changes_ being
 * reset before each case. The remaining tests check that reordered cells and rows and UTF-16 parts
 * import with no changes, that the export counts a cell's length in UTF-16 units and refuses
 * control characters, and that a CSV import refuses an over-long cell.
 */
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

#include "common/AtomicFile.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "exchange/ProjectExchange.h"
#include "localisation/Language.h"
#include "support/core/TempDir.h"
#include "support/core/ZipParts.h"

namespace fs = std::filesystem;

namespace {

// The part edited as the Rules sheet. The expected messages call its cells "Rules, cell ...".
constexpr const char *Rules_Sheet = "xl/worksheets/sheet2.xml";
// The shared-string table. Cells of type "s" hold an index into it, so editing one entry changes
// every cell that refers to it.
constexpr const char *Strings = "xl/sharedStrings.xml";

// Two rules with a mnemonic each; the first rule's row is sheet row 2.
void Write_Project(const fs::path &dir, const std::string &mnemonic = "hall") {
  // Nothing is saved for the devices, so only the functions and rules carry data. The first rule's
  // mnemonic falls in column M, the 13th column, which the messages name as "cell M2" and
  // "rules.csv:2:13".
  ASSERT_FALSE(Save_DALI_Access(dir / "DALI_Access.xml", Device_Records{}));
  Function_Table functions;
  const std::vector<std::string> function{"Toggle", "No Condition", "0", "DALI Broadcast", "", "0",
                                          "up"};
  for (size_t i = 0; i < function.size(); ++i)
    functions.Cells().Set_Text(Function_Table::Col_Function + static_cast<int>(i), 1, function[i]);
  Rule_Table rules;
  const std::vector<std::string> rows[] = {
      {"Sensor", "Push Button", "5", "2", "9", "100", "500", "1 - up", "3", "2", mnemonic},
      {"Device", "Dimmer", "", "", "", "", "", "", "", "", "stairs"}};
  for (int row = 1; row <= 2; ++row)
    for (size_t i = 0; i < rows[row - 1].size(); ++i)
      rules.Cells().Set_Text(Rule_Table::Col_Dev_Sen + static_cast<int>(i), row, rows[row - 1][i]);
  // Only the second rule is unticked. The first keeps the ticked Enable a new rule row has.
  rules.Cells().Cell(Rule_Table::Col_Enable, 2).Ticked = false;
  ASSERT_FALSE(Save_DALI2_Access(dir / "DALI2_Access.xml", functions, rules));
}

// Writes the bytes FF FE and then each input byte followed by a zero byte. This is valid
// little-endian UTF-16 only for ASCII input: for example, "ab" becomes FF FE 61 00 62 00.
std::string Utf16_Le(std::string_view ascii) {
  std::string out = "\xFF\xFE";
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

class Workbook_Reader : public ::testing::Test {
protected:
  void SetUp() override {
    Write_Project(project_.Path());
    ASSERT_FALSE(Export_Project(project_.Path(), book_));
  }

  Import_Result Dry_Import(const fs::path &book) {
    return Import_Project(project_.Path(), book, English_Messages(), '.', true);
  }

  // parts.at throws if the workbook has no such part. The edited copy goes to a new file each
  // time, so book_ itself stays as SetUp exported it.
  fs::path Changed(const std::string &part, const std::function<void(std::string &)> &change) {
    Zip_Parts parts = Read_Zip(book_);
    change(parts.at(part));
    const fs::path changed = work_ / ("changed" + std::to_string(++changes_) + ".xlsx");
    Write_Zip(changed, parts);
    return changed;
  }

  // The Rules sheet with the cell `reference` replaced by `cell`.
  fs::path With_Cell(const std::string &reference, const std::string &cell) {
    // regex_replace replaces every match. The closing quote in the pattern keeps "H2" from
    // matching "H20". The lazy ".*?" stops at the first "</c>", so a cell written without "</c>"
    // would not match and would be left as it is.
    return Changed(Rules_Sheet, [&](std::string &xml) {
      xml = std::regex_replace(xml, std::regex("<c r=\"" + reference + "\"[^>]*>.*?</c>"), cell);
    });
  }

  TempDir project_;
  TempDir work_;
  fs::path book_ = work_ / "dali.xlsx";
  int changes_ = 0;
};

TEST_F(Workbook_Reader, RefusesWhatWouldOtherwiseChangeAValueSilentlyNamingTheCell) {
  // One character more than the 32767 limit the expected message names.
  const std::string long_text(32768, 'x');
  std::string beyond_bmp;
  // 16384 characters at two UTF-16 units each makes 32768 units, one over the limit, although the
  // character count is only 16384.
  for (int i = 0; i < 16384; ++i)
    beyond_bmp += "\xF0\x9F\x92\xA1"; // U+1F4A1: two UTF-16 units each
  struct Case {
    const char *what;
    std::function<fs::path()> make;
    const char *expected; // the first problem's text
  };
  const Case cases[] = {
      {"formula with an empty value, as openpyxl and pandas write it",
       [&] { return With_Cell("H2", "<c r=\"H2\"><f>1+1</f><v></v></c>"); },
       "Rules, cell H2: a formula without a computed value; open and save the workbook in the "
       "spreadsheet again, or type the value"},
      {"merged cells in a data row",
       [&] {
         return Changed(Rules_Sheet, [](std::string &xml) {
           // 12 is the length of "</sheetData>", so mergeCells is inserted right after the sheet
           // data. Row 3 is the second rule, which holds data.
           xml.insert(xml.find("</sheetData>") + 12,
                      "<mergeCells count=\"1\"><mergeCell ref=\"C3:D3\"/></mergeCells>");
         });
       },
       "Rules, cell C3: the cells C3:D3 are merged, which keeps only the value of the first and "
       "hides the others; unmerge them and check the values"},
      {"a cell whose reference names another row",
       [&] { return With_Cell("H2", "<c r=\"H3\" t=\"inlineStr\"><is><t>1</t></is></c>"); },
       "Rules, row 2: the cell H3 is in row 2; the workbook is damaged"},
      {"two cells at one place",
       [&] {
         return With_Cell("H2", "<c r=\"H2\" t=\"inlineStr\"><is><t>1</t></is></c>"
                                "<c r=\"H2\" t=\"inlineStr\"><is><t>2</t></is></c>");
       },
       "Rules, cell H2: a second cell at this place; the workbook is damaged"},
      {"a text longer than a cell holds",
       [&] {
         return With_Cell("M2",
                          "<c r=\"M2\" t=\"inlineStr\"><is><t>" + long_text + "</t></is></c>");
       },
       "Rules, cell M2: the text has 32768 characters, more than the 32767 a workbook cell holds"},
      {"characters beyond U+FFFF count twice",
       [&] {
         return With_Cell("M2",
                          "<c r=\"M2\" t=\"inlineStr\"><is><t>" + beyond_bmp + "</t></is></c>");
       },
       "Rules, cell M2: the text has 32768 characters, more than the 32767 a workbook cell holds"},
      {"a UTF-16 part with a document type declaration",
       [&] {
         return Changed(Strings, [](std::string &xml) {
           // Replaces everything before "<sst" with the declaration and then re-encodes the part
           // as UTF-16. The check must therefore see the declaration after decoding, not in the
           // raw bytes.
           xml.replace(0, xml.find("<sst"), "<!DOCTYPE sst [<!ENTITY a \"aaaa\">]>");
           xml = Utf16_Le(xml);
         });
       },
       "changed1.xlsx: \"xl/sharedStrings.xml\" holds a document type declaration, which no "
       "workbook has; it is not read"},
      {"one long text in every cell, more than the project files hold",
       [&] {
         return Changed(Rules_Sheet, [&](std::string &xml) {
           std::string rows;
           // Rows 2 to 257 make 256 rows of 13 cells each, with no r attributes. Every cell points
           // at shared string 0, which the loop below makes 32767 characters long: 256 × 13 ×
           // 32767 = 109,048,576 bytes, well above 8388608.
           for (int row = 2; row <= 257; ++row) {
             rows += "<row r=\"" + std::to_string(row) + "\">";
             for (int col = 0; col < 13; ++col)
               rows += "<c t=\"s\"><v>0</v></c>";
             rows += "</row>";
           }
           const size_t first = xml.find("<row r=\"2\"");
           xml.replace(first, xml.find("</sheetData>") - first, rows);
         });
       },
       nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Reset so that each case's first copy is named changed1.xlsx, as the expected texts require.
    changes_ = 0;
    fs::path file;
    if (c.expected) {
      file = c.make();
    } else {
      // The first shared text made as long as a cell holds.
      Zip_Parts parts = Read_Zip(book_);
      std::string &sst = parts.at(Strings);
      // Replaces whatever lies between the first "<t>" and the first "</t>" of the part.
      sst.replace(sst.find("<t>") + 3, sst.find("</t>") - sst.find("<t>") - 3,
                  std::string(32767, 'y'));
      Write_Zip(book_, parts);
      file = c.make();
    }
    const Import_Result result = Dry_Import(file);
    ASSERT_FALSE(result.Ok());
    const std::string expected =
        c.expected ? c.expected
                   : "changed1.xlsx: the sheets hold more than 8388608 bytes of text, more than "
                     "the project files hold";
    EXPECT_EQ(Problem_Text(result.Problems.front()), expected);
  }
}

TEST_F(Workbook_Reader, PlacesCellsAndRowsByTheirReferencesWhateverTheirOrder) {
  const std::vector<fs::path> books = {
      // The cells of the first rule in reverse order.
      Changed(Rules_Sheet,
              [](std::string &xml) {
                // The three groups are the opening tag of sheet row 2, its cells and its closing
                // tag. Inserting each cell at the front of the vector reverses their order.
                const std::regex row("(<row r=\"2\"[^>]*>)(.*?)(</row>)");
                std::smatch found;
                ASSERT_TRUE(std::regex_search(xml, found, row));
                std::vector<std::string> cells;
                const std::string inner = found[2];
                const std::regex cell("<c [^>]*>.*?</c>");
                for (auto it = std::sregex_iterator(inner.begin(), inner.end(), cell);
                     it != std::sregex_iterator(); ++it)
                  cells.insert(cells.begin(), it->str());
                std::string reversed;
                for (const std::string &c : cells)
                  reversed += c;
                // position(2) is the offset of the cells within the whole sheet. The reversed text
                // has the same length, so the rest of the sheet keeps its place.
                xml.replace(static_cast<size_t>(found.position(2)), inner.size(), reversed);
              }),
      // The second rule's row before the first's.
      Changed(Rules_Sheet,
              [](std::string &xml) {
                const size_t second = xml.find("<row r=\"3\"");
                // 6 is the length of "</row>", so the cut takes row 3 whole before it is inserted
                // ahead of row 2.
                const size_t end = xml.find("</row>", second) + 6;
                const std::string row = xml.substr(second, end - second);
                xml.erase(second, end - second);
                xml.insert(xml.find("<row r=\"2\""), row);
              }),
      // A merged range in an empty row hides nothing; a part in UTF-16 reads as in UTF-8.
      Changed(Rules_Sheet,
              [](std::string &xml) {
                // Row 300 lies beyond the two data rows, so this merged range covers no value.
                xml.insert(xml.find("</sheetData>") + 12,
                           "<mergeCells count=\"1\"><mergeCell ref=\"C300:D300\"/></mergeCells>");
                xml = Utf16_Le(xml);
              }),
  };
  // Each book keeps every value of the export, so any listed change or problem means a cell or row
  // was placed by its position rather than by its reference.
  for (const fs::path &book : books) {
    const Import_Result result = Dry_Import(book);
    ASSERT_TRUE(result.Ok()) << book << ": " << Problem_Text(result.Problems.front());
    EXPECT_TRUE(result.Changes.empty()) << book << ": " << Change_Text(result.Changes.front());
  }
}

// A workbook cell holds 32,767 UTF-16 units, not bytes: 11,000 CJK characters (33,000 bytes) go
// out and come back. A control character would not come back: the export names it and writes
// nothing, in either form.
TEST(Workbook_Export, CountsCharactersAndNamesATextTheImportWouldRefuse) {
  std::string cjk;
  for (int i = 0; i < 11000; ++i)
    cjk += "\xE7\x81\xAF";
  {
    TempDir project, work;
    Write_Project(project.Path(), cjk);
    ASSERT_FALSE(Export_Project(project.Path(), work / "dali.xlsx"));
    const Import_Result result =
        Import_Project(project.Path(), work / "dali.xlsx", English_Messages(), '.', true);
    ASSERT_TRUE(result.Ok()) << Problem_Text(result.Problems.front());
    EXPECT_TRUE(result.Changes.empty());
  }
  TempDir project, work;
  // The control character goes into the first rule's mnemonic, cell M2, which is column 13 of row
  // 2 in CSV.
  Write_Project(project.Path(), "bell\x07");
  // A returned text means the export failed. The successful exports above give an empty result.
  const auto book = Export_Project(project.Path(), work / "dali.xlsx");
  ASSERT_TRUE(book);
  EXPECT_EQ(*book, "Rules, cell M2: the text holds the control character 0x07, which an import "
                   "refuses; change it in DALI Access first");
  EXPECT_FALSE(fs::exists(work / "dali.xlsx"));
  // A path ending in a separator exports as a CSV folder. The test checks that the folder is not
  // created when the export fails.
  const auto csv = Export_Project(project.Path(), work / "csv" / "");
  ASSERT_TRUE(csv);
  EXPECT_EQ(*csv, "rules.csv:2:13: the text holds the control character 0x07, which an import "
                  "refuses; change it in DALI Access first");
  EXPECT_FALSE(fs::exists(work / "csv"));
}

TEST(Csv_Import, RefusesACellLongerThanAWorkbookCellHolds) {
  TempDir project, csv;
  Write_Project(project.Path());
  ASSERT_FALSE(Export_Project(project.Path(), csv.Path() / ""));
  std::string rules = Read_Whole_File(csv / "rules.csv").value_or("");
  // "hall" is Write_Project's default mnemonic, so it sits in row 2, column 13 of rules.csv.
  const size_t at = rules.find("hall");
  ASSERT_NE(at, std::string::npos);
  // 32768 single-byte characters, one more than the limit.
  rules.replace(at, 4, std::string(32768, 'x'));
  csv.Write("rules.csv", rules);
  const Import_Result result =
      Import_Project(project.Path(), csv.Path() / "", English_Messages(), '.', true);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(Problem_Text(result.Problems.front()),
            "rules.csv:2:13: the text has 32768 characters, more than the 32767 a workbook cell "
            "holds");
}

} // namespace
