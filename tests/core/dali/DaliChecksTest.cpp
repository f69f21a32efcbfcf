/*
 * Tests the checks on the function and rule tables. Controllo_dati runs the function checks first,
 * then the rule checks, and returns the first Table_Problem (message number, row, column, text) or
 * nothing. Check_Functions and Check_Rules with Check_Scope::All return every failing cell
 * instead. Check_Functions also sets N, the length of the function list, which Check_Rules uses as
 * the upper bound of a rule's function number. The fixture loads the default messages and builds
 * rows that pass, so each test changes one cell and sees the one problem that follows.
 * Compile_Function and SetConditionOnEvent are covered at the end.
 */
#include <gtest/gtest.h>

#include "dali/DaliChecks.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

namespace {

using R = Rule_Table;
using F = Function_Table;

struct DaliChecksTest : testing::Test {
  // The default message table supplies the English texts that some cases compare word for word.
  DaliChecksTest() { Build_Default_Messages(messages); }

  // A function row that passes.
  void Function_Row(int row, const std::string &value = "12.5", const std::string &next = "") {
    // Value "12.5" with condition "When Greater to Value" passes, and so does an empty
    // Next_Function.
    Grid &cells = functions.Cells();
    cells.Set_Text(F::Col_Function, row, "Set Out");
    cells.Set_Text(F::Col_Condition, row, "When Greater to Value");
    cells.Set_Text(F::Col_Value, row, value);
    cells.Set_Text(F::Col_Channel, row, "DALI Channel 4");
    cells.Set_Text(F::Col_Next_Function, row, next);
  }
  // An enabled rule row that passes.
  void Rule_Row(int row) {
    Grid &cells = rules.Cells();
    // One text for each column from Dev_Sen to Position. The last, 1440, is the Position upper
    // bound, and the empty text sits in the Function column, where blank passes.
    const char *texts[] = {"Sensor", "Push Button", "5", "0", "255", "100", "1000", "", "1440"};
    for (int col = R::Col_Dev_Sen; col <= R::Col_Position; ++col)
      cells.Set_Text(col, row, texts[col - R::Col_Dev_Sen]);
  }
  // ',' is passed as the separator argument; with it both "12.5" and "12,5" pass as values.
  std::optional<Table_Problem> First() { return Controllo_dati(functions, rules, ',', messages); }

  MessageTable messages;
  Function_Table functions;
  Rule_Table rules;
};

struct RuleCase {
  int col;
  const char *text;
  // 0 means the case must pass; a non-empty shown is the exact problem text expected.
  int message; // 0: passes
  const char *shown = "";
};

TEST_F(DaliChecksTest, EachRuleTestAtAndBeyondItsBound) {
  const RuleCase cases[] = {
      {R::Col_Channel_Number, "63", 0},
      {R::Col_Channel_Number, "64", 2531,
       "Set Access - Error Row 2!! Channel Number Must be Between 0 and 63"},
      {R::Col_Channel_Number, "-1", 2531},
      {R::Col_Channel_Number, " 5", 0},
      {R::Col_Channel_Number, "5 ", 2531},
      {R::Col_Channel_Number, "", 2531},
      {R::Col_Channel_Number, "x", 2531},
      {R::Col_Instance, "255", 0},
      {R::Col_Instance, "256", 2532},
      {R::Col_Command, "255", 0},
      {R::Col_Command, "256", 2536},
      {R::Col_Time_Send, "100000000", 0},
      {R::Col_Time_Send, "100000001", 2533},
      {R::Col_Time_Out, "100000000", 0},
      {R::Col_Time_Out, "100000001", 2534},
      {R::Col_Position, "1440", 0},
      {R::Col_Position, "1441", 2535,
       "Set Access - Error Row 2!! Position Must be Between 0 and 1440"},
      {R::Col_Position, "0", 0},
      {R::Col_Type, "Dimmer", 2530,
       "Set Access - Error Row 2!! The Type selected is not compatible with the Sensor"},
      {R::Col_Type, " push button ", 0},
      {R::Col_Function, "0 - None", 0},
      {R::Col_Function, "  ", 0},
      {R::Col_Function, "2 - second", 0},
      {R::Col_Function, "3 - third", 2553,
       "Set Access - Error Row 2!! Function Must be between 0 and 2"},
      {R::Col_Function, "3", 2553},
      {R::Col_Function, "x - y", 2553},
  };
  // The function rows are set once, outside the loop, so N stays 2 for every rule case, while the
  // rules are reset each time.
  Function_Row(1);
  Function_Row(2);
  for (const RuleCase &c : cases) {
    rules.Reset();
    Rule_Row(1);
    Rule_Row(2);
    // Only row 2 is altered and row 1 passes, so any problem must name row 2 and the altered
    // column.
    rules.Cells().Set_Text(c.col, 2, c.text);
    const auto problem = First();
    if (c.message == 0) {
      EXPECT_FALSE(problem) << c.col << " \"" << c.text << "\": " << problem->text;
      continue;
    }
    ASSERT_TRUE(problem) << c.col << " \"" << c.text << '"';
    EXPECT_EQ(problem->message, c.message) << c.col << " \"" << c.text << '"';
    EXPECT_EQ(problem->row, 2);
    EXPECT_EQ(problem->col, c.col);
    if (*c.shown) {
      EXPECT_EQ(problem->text, c.shown);
    }
  }
}

TEST_F(DaliChecksTest, DeviceTypesAndSensorTypesAreNotMixed) {
  Rule_Row(1);
  rules.Cells().Set_Text(R::Col_Dev_Sen, 1, "Device");
  // "Push Button" is a sensor type, so a Device row fails with 2529 until it gets a device type.
  EXPECT_EQ(First()->message, 2529);
  rules.Cells().Set_Text(R::Col_Type, 1, "ALOGEN LAMP");
  EXPECT_FALSE(First());
  // Anything but "Device" is checked as a sensor.
  rules.Cells().Set_Text(R::Col_Dev_Sen, 1, "Other");
  EXPECT_EQ(First()->message, 2530);
}

TEST_F(DaliChecksTest, DisabledRulesAndRowsAfterTheFirstEmptyDevSenAreNotChecked) {
  Rule_Row(1);
  rules.Cells().Cell(R::Col_Enable, 1).Ticked = false;
  // Row 1 is disabled, so its empty channel is not checked. Row 4 has a bad channel but lies
  // beyond empty row 3, so it is not checked either.
  rules.Cells().Set_Text(R::Col_Channel_Number, 1, "");
  Rule_Row(2);
  Rule_Row(4);
  rules.Cells().Set_Text(R::Col_Channel_Number, 4, "64");
  EXPECT_EQ(rules.Rule_List_Length(), 2);
  EXPECT_FALSE(First());
  // A Dev_Sen of blanks still ends the list at row 3.
  rules.Cells().Set_Text(R::Col_Dev_Sen, 3, "  ");
  EXPECT_EQ(rules.Rule_List_Length(), 2) << "blanks count as empty";
}

TEST_F(DaliChecksTest, FunctionTestsInOrder) {
  struct Case {
    const char *condition, *value;
    int message;
  } const cases[] = {
      {"", "Short Press", 2550},
      {"  ", "anything", 2550},
      {"When Equal to Value", "Short Press", 0},
      {"AND Logic with Value", "Short Press", 2564},
      {"When Equal to Value", "Vacant", 2565},
      {"NAND Logic with Value", " Vacant ", 0},
      {"When Equal to Value", "Movement", 2566},
      {"AND Logic with Value", "Occupied", 0},
      {"No Condition", "12.5", 0},
      {"No Condition", "12,5", 0},
      {"No Condition", "-3", 0},
      {"No Condition", "abc", 2551},
      {"No Condition", "", 2551},
  };
  for (const Case &c : cases) {
    functions.Reset();
    Function_Row(1);
    Function_Row(2);
    functions.Cells().Set_Text(F::Col_Condition, 2, c.condition);
    functions.Cells().Set_Text(F::Col_Value, 2, c.value);
    const auto problem = First();
    EXPECT_EQ(problem ? problem->message : 0, c.message) << c.condition << " / " << c.value;
    if (problem) {
      EXPECT_EQ(problem->row, 2);
    }
  }
  functions.Cells().Set_Text(F::Col_Condition, 2, "");
  EXPECT_EQ(First()->text, "Functions - Error Row 2!! Condition cannot be empty");
}

TEST_F(DaliChecksTest, NextFunctionIsBoundedByTheFunctionListAndCheckedAfterPassOne) {
  Function_Row(1);
  // Row 2 points to function 4 while the list has 3 rows, so the bound in the text is 3.
  Function_Row(2, "1", "4");
  Function_Row(3);
  auto problem = First();
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->text, "Functions - Error Row 2!! Next Function must be between 0 and 3");
  for (const char *next : {"3", "0", "", " 2", "2"}) {
    functions.Cells().Set_Text(F::Col_Next_Function, 2, next);
    EXPECT_FALSE(First()) << '"' << next << '"';
  }
  // A trailing blank fails where a leading blank passed.
  functions.Cells().Set_Text(F::Col_Next_Function, 2, "2 ");
  EXPECT_EQ(First()->message, 2552);
  // A pass-1 failure further down comes first.
  functions.Cells().Set_Text(F::Col_Value, 3, "x");
  EXPECT_EQ(First()->message, 2551);
}

TEST_F(DaliChecksTest, NComesFromTheFunctionListAndFunctionsComeBeforeRules) {
  Function_Row(1);
  Function_Row(3);
  Rule_Row(1);
  rules.Cells().Set_Text(R::Col_Function, 1, "3 - third");
  int N = -1;
  EXPECT_TRUE(Check_Functions(functions, ',', messages, N, Check_Scope::All).empty());
  // Row 2 is empty, so the list ends after row 1, N is 1 and "3 - third" fails.
  EXPECT_EQ(N, 1) << "row 2 is empty, so row 3 is no function";
  EXPECT_EQ(First()->message, 2553);
  functions.Cells().Set_Text(F::Col_Value, 1, "bad");
  EXPECT_EQ(First()->message, 2551) << "the functions are checked first";
}

TEST_F(DaliChecksTest, AllScopeListsEveryFailingCell) {
  Function_Row(1, "bad", "9");
  Function_Row(2, "also bad");
  Rule_Row(1);
  Rule_Row(2);
  rules.Cells().Set_Text(R::Col_Channel_Number, 1, "64");
  rules.Cells().Set_Text(R::Col_Position, 1, "2000");
  rules.Cells().Set_Text(R::Col_Command, 2, "300");
  int N = 0;
  const auto function_problems = Check_Functions(functions, ',', messages, N, Check_Scope::All);
  std::vector<std::pair<int, int>> found;
  for (const Table_Problem &p : function_problems)
    found.emplace_back(p.message, p.row);
  // Order of the problems: the value failures of rows 1 and 2 come first, then the Next_Function
  // failure of row 1.
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{2551, 1}, {2551, 2}, {2552, 1}}));
  found.clear();
  for (const Table_Problem &p : Check_Rules(rules, N, messages, Check_Scope::All))
    found.emplace_back(p.message, p.row);
  // Rule problems come in row order, and within row 1 in column order.
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{2531, 1}, {2535, 1}, {2536, 2}}));
}

TEST_F(DaliChecksTest, SelFunctHas251EntriesNamedByTheMnemonics) {
  functions.Cells().Set_Text(F::Col_Mnemonic, 4, "Hall lights");
  // 251 entries numbered 0 to 250: entry 0 is "0 - None", and every other entry is the number, " -
  // " and that row's mnemonic.
  const std::vector<std::string> SelFunct = Compile_Function(functions);
  ASSERT_EQ(SelFunct.size(), 251u);
  EXPECT_EQ(SelFunct[0], "0 - None");
  EXPECT_EQ(SelFunct[1], "1 - ");
  EXPECT_EQ(SelFunct[4], "4 - Hall lights");
  EXPECT_EQ(SelFunct[250], "250 - ");
}

// A typed name is the event whatever its letter case: the cell takes the event's own text, which
// the checks and the compiler know, and the condition it requires. A number stays as typed.
TEST_F(DaliChecksTest, PickingOrTypingAnEventSetsItsCondition) {
  struct Case {
    const char *typed, *value, *condition;
  };
  const Case cases[] = {{"Short Press", "Short Press", "When Equal to Value"},
                        {"Vacant", "Vacant", "NAND Logic with Value"},
                        {"Occupied", "Occupied", "AND Logic with Value"},
                        {"12", "12", "No Condition"},
                        {"short press", "Short Press", "When Equal to Value"},
                        {" STILL vacant ", "Still Vacant", "AND Logic with Value"},
                        {"short pres", "short pres", "No Condition"}};
  for (const Case &c : cases) {
    // The condition is reset to "No Condition" each time, since SetConditionOnEvent overwrites it.
    functions.Cells().Set_Text(F::Col_Condition, 7, "No Condition");
    functions.Cells().Set_Text(F::Col_Value, 7, c.typed);
    functions.SetConditionOnEvent(c.typed, 7);
    EXPECT_EQ(functions.Cells().Text(F::Col_Value, 7), c.value) << c.typed;
    EXPECT_EQ(functions.Cells().Text(F::Col_Condition, 7), c.condition) << c.typed;
  }
  // Typed into a row that passes otherwise, the lower-case name passes OK's checks; as typed it
  // failed with 2551 ("Value must be a valid float value").
  Function_Row(1, "short press");
  EXPECT_EQ(First()->message, 2551);
  functions.SetConditionOnEvent("short press", 1);
  EXPECT_FALSE(First());
}

} // namespace
