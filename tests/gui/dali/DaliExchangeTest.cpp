/*
 * Drives the DALI Access window's Export and Import buttons against a project holding one function
 * row and one rule row, with a message-box recorder in place of real boxes and Choose_Path
 * replaced so no file dialog opens. The constructor writes both project files, keeps the rules
 * file's bytes in stored and shows the window. Tests then check where the two buttons sit on each
 * page, that an export followed by an import lists the changes and fills the tables only on Yes
 * while OK alone saves, how bad or unchanged sheets are reported, how the picked name and filter
 * decide what is read, and that an export asks before replacing files.
 */
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/DaliExchange.h"
#include "dali/FunctionsPage.h"
#include "dali/SelectDevicePage.h"
#include "dali/SetAccessPage.h"
#include "dali/TFDALI_Access.h"
#include "exchange/ProjectExchange.h"
#include "localisation/Language.h"
#include "shell/Workspace.h"
#include "support/core/RecordingMessageBoxes.h"
#include "support/core/TempDir.h"
#include "widgets/FlatButton.h"

namespace fs = std::filesystem;

namespace {

using R = Rule_Table;
using Kind = RecordingMessageBoxes::Kind;

// A project with one function and one rule, open in a DALI Access window.
class DaliExchangeTest : public testing::Test {
protected:
  // Builds one function row and one rule row in memory, saves both project files and shows the
  // window, so every test starts from a known loaded project; a false result from a save is what
  // these tests treat as success.
  DaliExchangeTest() {
    Function_Table functions;
    // Range-for with an initialiser: col starts at 1 and steps once per text, so the seven texts
    // fill columns 1 to 7 of row 1.
    for (int col = 1; const char *text : {"Toggle", "When Equal to Value", "Short Press",
                                          "DALI Group 2", "", "0", "hall"})
      functions.Cells().Set_Text(col++, 1, text);
    Rule_Table rules;
    // The eleven texts fill consecutive rule columns from Dev/Sen on; later checks read 140 back
    // from Command, 1000 from Time Send and 007 from Mnemonic.
    for (int col = R::Col_Dev_Sen; const char *text : {"Sensor", "Push Button", "3", "1", "140",
                                                       "1000", "5000", "1 - hall", "4", "1", "007"})
      rules.Cells().Set_Text(col++, 1, text);
    EXPECT_FALSE(Save_DALI2_Access(dir / "DALI2_Access.xml", functions, rules));
    EXPECT_FALSE(Save_DALI_Access(dir / "DALI_Access.xml", Device_Records{}));
    // Bytes of the rules file as saved, used to show that an import by itself writes nothing.
    stored = *Read_Whole_File(dir / "DALI2_Access.xml");
    window.show();
  }
  Grid &Rules() { return window.TS_Set_Access->Rules().Cells(); }
  DaliExchange &Exchange() { return *window.Exchange; }

  // Static so the workspace member's initialiser can call it; workspace is declared before window,
  // so the window is constructed over a workspace already pointing into dir.
  static Workspace Test_Workspace(const TempDir &dir) {
    Workspace workspace;
    Build_Default_Messages(workspace.Message_Table);
    workspace.SW_Code = "CF20431";
    workspace.Project_Dir = dir.Path();
    workspace.Files.File_DALI_Access = dir / "DALI_Access.xml";
    workspace.Files.File_DALI2_Access = dir / "DALI2_Access.xml";
    return workspace;
  }

  // sheets receives exported workbooks and CSV files, apart from the project folder.
  TempDir dir, sheets;
  Workspace workspace = Test_Workspace(dir);
  RecordingMessageBoxes boxes;
  TFDALI_Access window{workspace, boxes, nullptr};
  std::string stored;
};

TEST_F(DaliExchangeTest, TheButtonsSitRightOfEveryOtherButtonOnEveryPage) {
  EXPECT_EQ(Exchange().Btn_Export->text(), "Export");
  EXPECT_EQ(Exchange().Btn_Import->text(), "Import");
  // Pages 0 to 2: on each, both exchange buttons show and every visible window button ends left of
  // Export.
  for (int page = 0; page < 3; ++page) {
    window.PC_DALI->setCurrentIndex(page);
    EXPECT_TRUE(Exchange().Btn_Export->isVisible()) << page;
    EXPECT_TRUE(Exchange().Btn_Import->isVisible()) << page;
    for (FlatButton *other :
         {window.Btn_OK, window.Btn_Cancel, window.Btn_SelectAll, window.Btn_ClearAll,
          window.Btn_DelRow, window.Btn_InsRow, window.Btn_CopyRow, window.Btn_PasteRow}) {
      if (other->isVisible()) {
        EXPECT_LT(other->geometry().right(), Exchange().Btn_Export->geometry().left()) << page;
      }
    }
  }
  // Import sits right of Export and still ends inside the window.
  EXPECT_LT(Exchange().Btn_Export->geometry().right(), Exchange().Btn_Import->geometry().left());
  EXPECT_LE(Exchange().Btn_Import->geometry().right(), window.width());
}

// Export writes the tables as shown, an unsaved edit included; import shows the changes, and
// only Yes puts them into the tables; OK then saves them.
TEST_F(DaliExchangeTest, ExportThenImportThroughTheChangeListAndOk) {
  // Changed in the table only, not saved, so the export must take what is shown.
  Rules().Set_Text(R::Col_Time_Send, 1, "2500");
  const QString book = QString::fromStdString((sheets / "dali.xlsx").string());
  // Choose_Path takes the place of the file dialog; its argument tells an export from an import,
  // and each lambda checks it is called for the right one.
  Exchange().Choose_Path = [&](bool export_path) {
    EXPECT_TRUE(export_path);
    return DaliExchange::Chosen_Path{book};
  };
  Exchange().Btn_Export->click();
  ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
  ASSERT_TRUE(fs::exists(sheets / "dali.xlsx"));

  // Cancel and a new showing bring back the saved 1000, so the workbook is now the only place
  // holding 2500.
  window.Btn_Cancel->click();
  window.show();
  EXPECT_EQ(Rules().Text(R::Col_Time_Send, 1), "1000");
  Exchange().Choose_Path = [&](bool export_path) {
    EXPECT_FALSE(export_path);
    return DaliExchange::Chosen_Path{book};
  };
  // The box lists each changed cell with old and new text and a count; No leaves the table as it
  // was.
  boxes.answers = {false};
  Exchange().Btn_Import->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, Kind::Confirm);
  EXPECT_EQ(boxes.shown[0].message, 2711);
  EXPECT_EQ(boxes.shown[0].text, "These values change in the tables:\n"
                                 "Rules row 1, Time Send: \"1000\" -> \"2500\"\n"
                                 "1 value changes.\n\n"
                                 "Put them into the tables? OK then checks and saves them.");
  EXPECT_EQ(Rules().Text(R::Col_Time_Send, 1), "1000");

  boxes.answers = {true};
  // Import_From takes the path directly, without Choose_Path; after Yes, 2500 is in and other
  // cells, such as Mnemonic 007, stay as exported.
  Exchange().Import_From(book);
  EXPECT_EQ(Rules().Text(R::Col_Time_Send, 1), "2500");
  EXPECT_EQ(Rules().Text(R::Col_Mnemonic, 1), "007");
  // The project file keeps the constructor's bytes until OK saves.
  EXPECT_EQ(*Read_Whole_File(dir / "DALI2_Access.xml"), stored);
  window.Btn_OK->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_NE(Read_Whole_File(dir / "DALI2_Access.xml")->find("TimeSend=\"2500\""),
            std::string::npos);
}

TEST_F(DaliExchangeTest, ABadFileOrOneWithoutChangesLeavesTheTablesAsTheyAre) {
  // Export_Csv writes the project in dir as CSV files into sheets; importing that unchanged folder
  // must raise a single warning box.
  ASSERT_FALSE(Export_Csv(dir.Path(), sheets.Path()));
  const QString folder = QString::fromStdString(sheets.Path().string());
  Exchange().Import_From(folder);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, Kind::Warning);
  EXPECT_EQ(boxes.shown[0].message, 2712);

  std::string rules = *Read_Whole_File(sheets / "rules.csv");
  // Command becomes 256 and Time Send 2500; the lengths 5 and 6 are those of ",140," and ",1000,",
  // so the commas stay. The test expects the bad Command to reject the whole file, the valid 2500
  // included.
  rules.replace(rules.find(",140,"), 5, ",256,");
  rules.replace(rules.find(",1000,"), 6, ",2500,");
  sheets.Write("rules.csv", rules);
  Exchange().Import_From(folder);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].kind, Kind::Error);
  EXPECT_EQ(boxes.shown[1].message, 2709);
  // The first 64 characters are the heading line, 53 with its newline, then "rules.csv:2", 11
  // more: the place the error box names for the bad row.
  EXPECT_EQ(boxes.shown[1].text.substr(0, 64),
            "The file was not imported; the tables are unchanged:\nrules.csv:2");
  EXPECT_NE(boxes.shown[1].text.find("Command Must be Between 0 and 255"), std::string::npos)
      << boxes.shown[1].text;
  EXPECT_EQ(Rules().Text(R::Col_Time_Send, 1), "1000");
  EXPECT_EQ(Rules().Text(R::Col_Command, 1), "140");
}

// The picked file decides what is read, whatever filter the dialog showed: a .csv file picked
// under the workbook filter is its folder's three CSV files.
TEST_F(DaliExchangeTest, ThePickedFileDecidesWhatIsImported) {
  // A CSV set and a workbook both exist in sheets, so each recognised pick finds something to
  // read, and none of it differs from the tables.
  ASSERT_FALSE(Export_Csv(dir.Path(), sheets.Path()));
  ASSERT_FALSE(Export_Project(dir.Path(), sheets / "dali.xlsx"));
  const auto file = [&](const char *name) {
    return QString::fromStdString((sheets / name).string());
  };
  // The picked name's extension decides, not the filter: rules.csv under the workbook filter and
  // dali.xlsx under the CSV filter both end in 2712, the warning the unchanged import gave above.
  // DALI.XLSX names no file where names keep letter case, hence the error 2709 there; a name that
  // is neither gets 2716 whatever the filter.
  const struct {
    const char *picked;
    bool csv_filter;
    int message;
  } cases[] = {
      {"rules.csv", false, 2712},
      {"devices.csv", true, 2712},
      {"dali.xlsx", true, 2712},
#ifdef _WIN32
      // File names ignore letter case there: the picked name is the workbook.
      {"DALI.XLSX", false, 2712},
#else
      {"DALI.XLSX", false, 2709},
#endif
      {"notes.txt", false, 2716},
      {"rules", true, 2716},
  };
  for (const auto &test : cases) {
    Exchange().Choose_Path = [&](bool) {
      return DaliExchange::Chosen_Path{file(test.picked), test.csv_filter};
    };
    boxes.shown.clear();
    Exchange().Btn_Import->click();
    ASSERT_EQ(boxes.shown.size(), 1u) << test.picked;
    EXPECT_EQ(boxes.shown[0].message, test.message) << test.picked << ": " << boxes.shown[0].text;
  }
  // shown is cleared in each pass, so shown[0] here comes from the last case, "rules".
  EXPECT_EQ(boxes.shown[0].text, "Choose a workbook (.xlsx) or one of the CSV files devices.csv, "
                                 "rules.csv, functions.csv: \"rules\" is neither.");
}

// An export asks before it replaces files, naming them; No leaves them as they were.
TEST_F(DaliExchangeTest, ExportAsksBeforeReplacingFilesAndNamesThem) {
  const std::string folder = sheets.Path().string();
  // devices.csv, functions.csv and dali.xlsx exist beforehand and rules.csv does not, so the
  // question can name only the files actually there.
  sheets.Write("devices.csv", "old devices");
  sheets.Write("functions.csv", "old functions");
  sheets.Write("dali.xlsx", "old book");
  // A .csv pick, or a bare name under the CSV filter, means the CSV set and asks 2715 naming the
  // existing files; a .xlsx pick, or a bare name under the workbook filter, means the workbook and
  // asks 2714. An empty text checks the message only.
  const struct {
    const char *picked;
    bool csv_filter;
    int message;
    std::string text;
  } cases[] = {
      {"devices.csv", false, 2715,
       "These files exist already in " + folder +
           ": devices.csv, functions.csv. Do you want to replace them?"},
      {"DALI", true, 2715, ""},
      {"dali.xlsx", true, 2714,
       (sheets / "dali.xlsx").string() + " exists already. Do you want to replace it?"},
      {"dali", false, 2714, ""},
  };
  for (const auto &test : cases) {
    Exchange().Choose_Path = [&](bool) {
      return DaliExchange::Chosen_Path{QString::fromStdString((sheets / test.picked).string()),
                                       test.csv_filter};
    };
    boxes.shown.clear();
    boxes.answers = {false};
    Exchange().Btn_Export->click();
    ASSERT_EQ(boxes.shown.size(), 1u) << test.picked;
    EXPECT_EQ(boxes.shown[0].kind, Kind::Confirm);
    EXPECT_EQ(boxes.shown[0].message, test.message) << test.picked;
    if (!test.text.empty()) {
      EXPECT_EQ(boxes.shown[0].text, test.text);
    }
    // After each No the old files keep their bytes and rules.csv is not created.
    EXPECT_EQ(Read_Whole_File(sheets / "devices.csv"), "old devices");
    EXPECT_EQ(Read_Whole_File(sheets / "dali.xlsx"), "old book");
    EXPECT_FALSE(fs::exists(sheets / "rules.csv"));
  }

  boxes.shown.clear();
  // One queued Yes: the CSV set is written, replacing devices.csv and creating rules.csv.
  boxes.answers = {true};
  Exchange().Choose_Path = [&](bool) {
    return DaliExchange::Chosen_Path{QString::fromStdString((sheets / "rules.csv").string())};
  };
  Exchange().Btn_Export->click();
  EXPECT_EQ(boxes.Messages(), std::vector<int>{2715});
  EXPECT_NE(Read_Whole_File(sheets / "devices.csv"), "old devices");
  EXPECT_TRUE(fs::exists(sheets / "rules.csv"));

  // Nothing there: no question.
  TempDir fresh;
  boxes.shown.clear();
  // A new empty folder: nothing is replaced, so no box shows, and the CSV set lands in the picked
  // file's folder; functions.csv is checked as one of them.
  Exchange().Choose_Path = [&](bool) {
    return DaliExchange::Chosen_Path{QString::fromStdString((fresh / "x.csv").string())};
  };
  Exchange().Btn_Export->click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(fs::exists(fresh / "functions.csv"));
}

} // namespace
