/*
 * Tests the DALI2 access file, which holds a Function_Table and a Rule_Table.
 * DALI2_Access_Document renders both tables as one XML text, and Save_DALI2_Access writes that
 * text to a file. Load_DALI2_Access fills the tables from a file and returns an empty optional on
 * success or a problem text on failure. The tests pin the exact document and show that each list
 * ends at its first row with an empty first column. They also check that every cell and character
 * survives a round trip, and that loading accepts loose layouts, caps rows at 250 functions and
 * 256 rules, and reports unreadable files.
 */
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "dali/Dali2AccessFile.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"
#include "support/core/ValueCharacters.h"

namespace {

using R = Rule_Table;
using F = Function_Table;

// The fixture's Load writes the given text as DALI2_Access.xml in its temporary folder and loads
// it into the fixture's own tables, so each test inspects functions and rules afterwards.
struct Dali2AccessFileTest : testing::Test {
  std::optional<std::string> Load(const std::string &text) {
    return Load_DALI2_Access(dir.Write("DALI2_Access.xml", text), functions, rules);
  }
  TempDir dir;
  Function_Table functions;
  Rule_Table rules;
};

TEST_F(Dali2AccessFileTest, DocumentOfOneFunctionAndTwoRules) {
  Grid &f = functions.Cells();
  // Columns from 1 up take these texts in order, matching the attribute order Function, Condition,
  // Value, Channel, Val, Next_Function, Mnemonic of the expected document.
  const char *function[] = {"Set Out", "No Condition", "1,5", "DALI Group 3", "200", "0", "a&b"};
  for (int col = 1; col < F::Col_Count; ++col)
    f.Set_Text(col, 1, function[col - 1]);
  Grid &r = rules.Cells();
  r.Set_Text(R::Col_Dev_Sen, 1, "Sensor");
  r.Set_Text(R::Col_Type, 1, "Push Button");
  // The leading blank appears unchanged as ChannelNumber=" 5", so cells are written untrimmed.
  r.Set_Text(R::Col_Channel_Number, 1, " 5");
  r.Set_Text(R::Col_Mnemonic, 1, "say \"hi\"");
  // Row 2 is written with Enable="N", while row 1 keeps its default tick and is written as "Y".
  // Row 2 is still saved because its Dev_Sen cell is not empty.
  r.Cell(R::Col_Enable, 2).Ticked = false;
  r.Set_Text(R::Col_Dev_Sen, 2, "Device");
  // "&" and '"' come out as &amp; and &quot;, empty cells still appear as empty attributes, and a
  // version comment follows the root element.
  EXPECT_EQ(DALI2_Access_Document(functions, rules),
            "<DALI2_Access><DALI2_Functions_Rules><row Function=\"Set Out\" Condition=\"No "
            "Condition\" Value=\"1,5\" Channel=\"DALI Group 3\" Val=\"200\" Next_Function=\"0\" "
            "Mnemonic=\"a&amp;b\"/></DALI2_Functions_Rules><DALI2_SetAccess_Rules><row "
            "Enable=\"Y\" DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\" 5\" "
            "Instance=\"\" Command=\"\" TimeSend=\"\" TimeOut=\"\" Function=\"\" Position=\"\" "
            "NumBytes=\"\" Mnemonic=\"say &quot;hi&quot;\"/><row Enable=\"N\" "
            "DeviceSensor=\"Device\" Type=\"\" ChannelNumber=\"\" Instance=\"\" Command=\"\" "
            "TimeSend=\"\" TimeOut=\"\" Function=\"\" Position=\"\" NumBytes=\"\" Mnemonic=\"\"/>"
            "</DALI2_SetAccess_Rules></DALI2_Access><!--SW_VERSION = 1.401-->");
}

TEST_F(Dali2AccessFileTest, RowsAfterTheFirstEmptyRowAreNotSavedAndGoneAfterReopening) {
  Grid &r = rules.Cells();
  // Row 3 stays empty, so the rule list is two rows long and row 4 lies beyond its end.
  for (int row : {1, 2, 4}) {
    r.Set_Text(R::Col_Dev_Sen, row, "Sensor");
    r.Set_Text(R::Col_Mnemonic, row, "rule " + std::to_string(row));
  }
  functions.Cells().Set_Text(F::Col_Function, 1, "Toggle");
  // With function row 2 empty, the function list is one row long and row 3 is not part of it.
  functions.Cells().Set_Text(F::Col_Function, 3, "Toggle");
  const auto file = dir / "DALI2_Access.xml";
  ASSERT_FALSE(Save_DALI2_Access(file, functions, rules));
  Function_Table functions_again;
  Rule_Table rules_again;
  ASSERT_FALSE(Load_DALI2_Access(file, functions_again, rules_again));
  EXPECT_EQ(rules_again.Rule_List_Length(), 2);
  // Row 4 comes back empty, which shows it never reached the file.
  EXPECT_EQ(rules_again.Cells().Text(R::Col_Mnemonic, 4), "");
  EXPECT_EQ(functions_again.Function_List_Length(), 1);
  EXPECT_EQ(functions_again.Cells().Text(F::Col_Function, 3), "");
}

TEST_F(Dali2AccessFileTest, RoundTripKeepsEveryCellAsTyped) {
  Grid &f = functions.Cells();
  Grid &r = rules.Cells();
  // 250 function rows and 256 rule rows, the row counts that the loader keeps.
  for (int row = 1; row <= 250; ++row)
    for (int col = 1; col < F::Col_Count; ++col)
      f.Set_Text(col, row, "f" + std::to_string(col) + " <&>' " + std::to_string(row));
  for (int row = 1; row <= 256; ++row) {
    // Every third rule is unticked, so both Enable values make the trip.
    r.Cell(R::Col_Enable, row).Ticked = row % 3 != 0;
    for (int col = R::Col_Dev_Sen; col < R::Col_Count; ++col)
      r.Set_Text(col, row, " r" + std::to_string(col) + "\t\"" + std::to_string(row) + " ");
  }
  const auto file = dir / "DALI2_Access.xml";
  ASSERT_FALSE(Save_DALI2_Access(file, functions, rules));
  Function_Table functions_again;
  Rule_Table rules_again;
  ASSERT_FALSE(Load_DALI2_Access(file, functions_again, rules_again));
  for (int row = 1; row <= 256; ++row)
    for (int col = 1; col < R::Col_Count; ++col) {
      EXPECT_EQ(rules_again.Cells().Cell(col, row).Text, r.Cell(col, row).Text);
      EXPECT_EQ(rules_again.Cells().Cell(col, row).Ticked, r.Cell(col, row).Ticked);
    }
  for (int row = 1; row <= 250; ++row)
    for (int col = 1; col < F::Col_Count; ++col)
      EXPECT_EQ(functions_again.Cells().Text(col, row), f.Text(col, row));
  // Saving the reloaded tables must give the very bytes on disk, so loading loses nothing that
  // saving wrote.
  EXPECT_EQ(Read_Whole_File(file), DALI2_Access_Document(functions_again, rules_again));
}

TEST_F(Dali2AccessFileTest, ReadingRules) {
  // Sections in any order, rows by position whatever their name, unknown attributes ignored,
  // Enable unticked only for exactly "N".
  ASSERT_FALSE(Load("<?xml version=\"1.0\"?><!-- c --><DALI2_Access>"
                    "<DALI2_SetAccess_Rules><row DeviceSensor=\"Sensor\"/>"
                    "<x Enable=\"n\" DeviceSensor=\"Device\" Other=\"1\"/>"
                    "<row Enable=\"N\" Mnemonic=\"m\"/></DALI2_SetAccess_Rules>"
                    "<DALI2_Functions_Rules><any Function=\"Toggle\"/></DALI2_Functions_Rules>"
                    "</DALI2_Access>"));
  const Grid &r = rules.Cells();
  // A row without an Enable attribute loads as ticked.
  EXPECT_TRUE(r.Cell(R::Col_Enable, 1).Ticked) << "missing Enable";
  EXPECT_TRUE(r.Cell(R::Col_Enable, 2).Ticked) << "lower-case n";
  EXPECT_FALSE(r.Cell(R::Col_Enable, 3).Ticked);
  EXPECT_EQ(r.Text(R::Col_Dev_Sen, 2), "Device");
  EXPECT_EQ(r.Text(R::Col_Mnemonic, 3), "m");
  EXPECT_EQ(r.Text(R::Col_Type, 1), "");
  EXPECT_EQ(functions.Cells().Text(F::Col_Function, 1), "Toggle");
}

TEST_F(Dali2AccessFileTest, ExtraRowsAreIgnoredAndMissingPartsLeaveTheTablesEmpty) {
  // 300 rows in each section, more than either table holds; the load must still succeed and fill
  // the rows up to the limits checked below.
  std::string many = "<DALI2_Access><DALI2_Functions_Rules>";
  for (int i = 1; i <= 300; ++i)
    many += "<row Function=\"f" + std::to_string(i) + "\"/>";
  many += "</DALI2_Functions_Rules><DALI2_SetAccess_Rules>";
  for (int i = 1; i <= 300; ++i)
    many += "<row DeviceSensor=\"s" + std::to_string(i) + "\"/>";
  many += "</DALI2_SetAccess_Rules></DALI2_Access>";
  ASSERT_FALSE(Load(many));
  EXPECT_EQ(functions.Cells().Text(F::Col_Function, 250), "f250");
  EXPECT_EQ(rules.Cells().Text(R::Col_Dev_Sen, 256), "s256");

  // Documents without the two sections load without a problem and leave both lists empty, even
  // right after the full load above.
  for (const char *text : {"<Other/>", "<DALI2_Access/>", "<DALI2_Access><x/></DALI2_Access>"}) {
    ASSERT_FALSE(Load(text));
    EXPECT_EQ(functions.Function_List_Length(), 0) << text;
    EXPECT_EQ(rules.Rule_List_Length(), 0) << text;
    EXPECT_TRUE(rules.Cells().Cell(R::Col_Enable, 256).Ticked);
  }
}

TEST_F(Dali2AccessFileTest, UnreadableFileIsReportedAndKeptBeforeItIsReplaced) {
  // Elements that are never closed make the document unreadable.
  const std::string broken = "<DALI2_Access><DALI2_Functions_Rules>";
  const auto problem = Load(broken);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("DALI2_Access.xml"), std::string::npos);
  // Saving over a file that failed to load first keeps its bytes beside it as
  // DALI2_Access.xml.unreadable.
  ASSERT_FALSE(Save_DALI2_Access(dir / "DALI2_Access.xml", functions, rules));
  EXPECT_EQ(Read_Whole_File(dir / "DALI2_Access.xml.unreadable"), broken);
}

TEST_F(Dali2AccessFileTest, WhatIsNoReadableFileIsReportedWithItsReason) {
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    // A fresh folder for each kind of odd file, so one case leaves nothing behind for the next.
    TempDir other;
    odd.make(other / "DALI2_Access.xml");
    const auto problem = Load_DALI2_Access(other / "DALI2_Access.xml", functions, rules);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(odd.reason), std::string::npos) << *problem;
    EXPECT_EQ(functions.Function_List_Length(), 0);
    EXPECT_EQ(rules.Rule_List_Length(), 0);
  }
}

// Attributes keep every character across a save: TAB, LF and CR are written as references, so
// reading neither turns them into blanks nor a CR LF into one LF.
TEST_F(Dali2AccessFileTest, EveryCharacterOfACellReadsBackUnchanged) {
  const auto file = dir / "DALI2_Access.xml";
  for (const std::string &value : Every_Value_Character()) {
    functions.Reset();
    rules.Reset();
    // The first column of a row must not be blank, or the row is the end of the list.
    for (int col = 1; col < F::Col_Count; ++col)
      functions.Cells().Set_Text(col, 1, col == F::Col_Function ? "f" + value : value);
    // Unticked, so Enable="N" is carried through for every character as well.
    rules.Cells().Cell(R::Col_Enable, 1).Ticked = false;
    for (int col = R::Col_Dev_Sen; col < R::Col_Count; ++col)
      rules.Cells().Set_Text(col, 1, col == R::Col_Dev_Sen ? value + "r" : value);
    ASSERT_FALSE(Save_DALI2_Access(file, functions, rules));
    Function_Table functions_again;
    Rule_Table rules_again;
    ASSERT_FALSE(Load_DALI2_Access(file, functions_again, rules_again));
    ASSERT_EQ(functions_again.Function_List_Length(), 1) << Describe_Value(value);
    ASSERT_EQ(rules_again.Rule_List_Length(), 1) << Describe_Value(value);
    for (int col = 1; col < F::Col_Count; ++col)
      EXPECT_TRUE(functions_again.Cells().Text(col, 1) == functions.Cells().Text(col, 1))
          << col << ": " << Describe_Value(value);
    EXPECT_FALSE(rules_again.Cells().Cell(R::Col_Enable, 1).Ticked);
    for (int col = R::Col_Dev_Sen; col < R::Col_Count; ++col)
      EXPECT_TRUE(rules_again.Cells().Text(col, 1) == rules.Cells().Text(col, 1))
          << col << ": " << Describe_Value(value);
  }
}

} // namespace
