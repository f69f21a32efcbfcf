/*
 * Tests Project_Check on in-memory Project_Tables. The fixture builds a project with no findings;
 * each test adds or changes rows to provoke one kind of finding and compares Finding_Line texts or
 * the findings' fields. Other tests check the DALI line load arithmetic, loading tables back from
 * saved files, and that every finding code is written through a message table.
 */
#include <gtest/gtest.h>

#include <set>

#include "check/CheckMessages.h"
#include "check/ProjectCheck.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "support/core/PrefixedMessages.h"
#include "support/core/TempDir.h"

namespace {

using R = Rule_Table;
using F = Function_Table;

// A small project that has none of the findings: device 5 selected and asked by rule 1, a
// sensor rule 2; both start the chain 1 -> 2.
class ProjectCheckTest : public testing::Test {
protected:
  ProjectCheckTest() {
    tables.Devices[5].Enable = "Y";
    Rule(1, "Device", "Led Lamp", "5", "0", "160", "1000", "1 - first", "0");
    Rule(2, "Sensor", "Push Button", "7", "1", "140", "2000", "1 - first", "1");
    Function(1, "2");
    Function(2, "0");
  }
  // Fills every rule column except Enable and Mnemonic. The time-out is always 5000, and the
  // function text starts with the row number of the function it names.
  void Rule(int row, const char *dev_sen, const char *type, const char *channel,
            const char *instance, const char *command, const char *time_send, const char *function,
            const char *position) {
    Grid &r = tables.Rules.Cells();
    r.Set_Text(R::Col_Dev_Sen, row, dev_sen);
    r.Set_Text(R::Col_Type, row, type);
    r.Set_Text(R::Col_Channel_Number, row, channel);
    r.Set_Text(R::Col_Instance, row, instance);
    r.Set_Text(R::Col_Command, row, command);
    r.Set_Text(R::Col_Time_Send, row, time_send);
    r.Set_Text(R::Col_Time_Out, row, "5000");
    r.Set_Text(R::Col_Function, row, function);
    r.Set_Text(R::Col_Position, row, position);
  }
  // Every function row is the same except its Next Function; the fixture's function 2 uses "0" and
  // raises no finding, so "0" ends a chain.
  void Function(int row, const char *next) {
    Grid &f = tables.Functions.Cells();
    f.Set_Text(F::Col_Function, row, "Set Out");
    f.Set_Text(F::Col_Condition, row, "No Condition");
    f.Set_Text(F::Col_Value, row, "1");
    f.Set_Text(F::Col_Next_Function, row, next);
  }
  // One line per finding, in the order Project_Check returns them.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const Project_Finding &finding : Project_Check(tables))
      lines.push_back(Finding_Line(finding));
    return lines;
  }

  Project_Tables tables;
};

TEST_F(ProjectCheckTest, ACleanProjectHasNoFindings) {
  EXPECT_EQ(Lines(), std::vector<std::string>{});
  // A rule that makes no periodic request is nothing to note on a lightly loaded line.
  tables.Rules.Cells().Set_Text(R::Col_Time_Send, 2, "0");
  EXPECT_EQ(Lines(), std::vector<std::string>{});
}

// DALI Access keeps a list only up to its first empty key cell: what follows is named.
TEST_F(ProjectCheckTest, RowsAfterTheEndOfAListAreNamed) {
  // Rule 3 has only a mnemonic, so its Dev/Sen cell is empty and ends the rule list, leaving rule
  // 4 behind it. Function 5 holds just a blank, yet the finding still names it.
  Rule(4, "Sensor", "Push Button", "8", "0", "140", "2000", "1 - first", "2");
  tables.Rules.Cells().Set_Text(R::Col_Mnemonic, 3, "left behind");
  tables.Functions.Cells().Set_Text(F::Col_Mnemonic, 5, " ");
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{
                "list-gap function 5: The list ends at function 3, which has no Function; DALI "
                "Access drops these rows at its next OK.",
                "list-gap rule 3, rule 4: The list ends at rule 3, which has no Dev/Sen; DALI "
                "Access drops these rows at its next OK."}));
}

TEST_F(ProjectCheckTest, LineLoadOfAWorkedExample) {
  // A query of control gear: forward frame 17 bit times, reply window 10.5 ms, backward frame
  // 9 bit times, 13.5 ms before the next forward frame; one bit is 1/1200 s.
  const double gear_ms = 17 / 1.2 + 10.5 + 9 / 1.2 + 13.5;   // 45.67 ms
  // A sensor's forward frame has 25 bit times: 20.83 + 10.5 + 7.5 + 13.5 = 52.33 ms.
  const double sensor_ms = 25 / 1.2 + 10.5 + 9 / 1.2 + 13.5; // 52.33 ms
  // Ten more device rules polled every 500 ms, making 12 polling rules in all.
  for (int row = 3; row <= 12; ++row)
    Rule(row, "Device", "Led Lamp", "5", "0", "160", "500", "", std::to_string(row).c_str());
  const Line_Load load = DALI_Line_Load(tables.Rules);
  EXPECT_EQ(load.Polling_Rules, 12);
  // Share is each request's time divided by its period: 45.67/1000 + 52.33/2000 + 10 × 45.67/500 =
  // 0.0457 + 0.0262 + 0.9133 = 0.9851. The finding rounds this to 99 %.
  EXPECT_NEAR(load.Share, gear_ms / 1000 + sensor_ms / 2000 + 10 * gear_ms / 500, 1e-9);
  EXPECT_NEAR(load.Share, 0.9851, 1e-4);
  const auto findings = Project_Check(tables);
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(Finding_Line(findings[0]),
            "line-load: The periodic requests of 12 rules take 99 % of the DALI line, more "
            "than 70 %; replies and commands will wait.");
}

TEST_F(ProjectCheckTest, OverAHundredPercentTheLineCannotCarryItAndUntimedRulesAreNamed) {
  // At 100 ms, the ten rules alone take 10 × 45.67/100, about 4.57 times the line.
  for (int row = 3; row <= 12; ++row)
    Rule(row, "Device", "Led Lamp", "5", "0", "160", "100", "", std::to_string(row).c_str());
  // Rules with time send 0 make no periodic request; the second finding names them.
  Rule(13, "Device", "Led Lamp", "5", "0", "161", "0", "", "13");
  Rule(14, "Device", "Led Lamp", "5", "0", "162", "0", "", "14");
  const auto findings = Project_Check(tables);
  ASSERT_GE(findings.size(), 2u);
  EXPECT_NE(findings[0].Message.find("the line cannot carry this polling"), std::string::npos)
      << findings[0].Message;
  EXPECT_EQ(findings[1].Places, (std::vector<std::string>{"rule 13", "rule 14"}));
  EXPECT_EQ(findings[1].Code, "line-load");
  // A disabled rule and the rows after the rules count for nothing.
  tables.Rules.Cells().Cell(R::Col_Enable, 13).Ticked = false;
  EXPECT_EQ(DALI_Line_Load(tables.Rules).Untimed_Rows, std::vector<int>{14});
}

TEST_F(ProjectCheckTest, RulesStoringIntoOneElement) {
  // Rules 3 and 4 use position 1, as rule 2 already does, so all three store into element 1.
  Rule(3, "Sensor", "Light Sensor", "9", "0", "140", "1000", "", "1");
  Rule(4, "Sensor", "Light Sensor", "10", "0", "140", "1000", "", "1");
  EXPECT_EQ(Lines(), std::vector<std::string>{
                         "data-overlap rule 2, rule 3, rule 4: These rules store into the same "
                         "element 1 of the internal data array; each overwrites the others' "
                         "data."});
  // Once the two rules are disabled, the overlap is gone.
  tables.Rules.Cells().Cell(R::Col_Enable, 3).Ticked = false;
  tables.Rules.Cells().Cell(R::Col_Enable, 4).Ticked = false;
  EXPECT_EQ(Lines(), std::vector<std::string>{});
}

TEST_F(ProjectCheckTest, ChainsThatLoopDangleOrAreNeverReached) {
  // Rule 1 reaches 1 -> 2 -> 3 -> 2, a loop. Function 4 loops on itself and function 5 points at
  // empty row 9, and no rule reaches either of them.
  Function(2, "3");
  Function(3, "2"); // 2 -> 3 -> 2
  Function(4, "4"); // a loop of its own, reached by no rule
  Function(5, "9"); // row 9 is empty
  Rule(3, "Sensor", "Push Button", "8", "0", "140", "1000", "12 - gone", "2");
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{
                "chain-loop function 2, function 3: Next Function loops (2 -> 3 -> 2): the "
                "chain never ends.",
                "chain-loop function 4: Next Function loops (4 -> 4): the chain never ends.",
                "chain-dangling function 5: Next Function 9 points at an empty row.",
                "chain-dangling rule 3: Function 12 points at an empty row.",
                "function-unreached function 4, function 5: No enabled rule reaches these "
                "functions, directly or through Next Function; they never run.",
            }));
}

TEST_F(ProjectCheckTest, GearNotSelectedAndDuplicateRules) {
  // Deselecting device 5 makes every Device rule on channel 5 a gear-not-enabled finding.
  tables.Devices[5].Enable = "N";
  // Same object and command as rule 2; a different time send and position do not stop it being a
  // duplicate.
  Rule(3, "Sensor", "Push Button", "7", "1", "140", "500", "", "3");
  // The channel " 5" has a leading blank but is still read as 5, so it duplicates rule 1.
  Rule(4, "Device", "Led Lamp", " 5", "0", "160", "800", "", "4");
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{
                "gear-not-enabled rule 1, device 5: The rule asks control gear 5, which is not "
                "selected on the Select Device page.",
                "gear-not-enabled rule 4, device 5: The rule asks control gear 5, which is not "
                "selected on the Select Device page.",
                "duplicate-rule rule 1, rule 4: These rules ask the same object (Device Led "
                "Lamp, channel 5, instance 0) the same command 160.",
                "duplicate-rule rule 2, rule 3: These rules ask the same object (Sensor Push "
                "Button, channel 7, instance 1) the same command 140.",
            }));
}

TEST_F(ProjectCheckTest, LoadsTheProjectFilesAndReportsAnUnreadableOne) {
  TempDir project;
  // The save functions return nothing on success, and ASSERT_FALSE relies on that.
  ASSERT_FALSE(Save_DALI_Access(project / "DALI_Access.xml", tables.Devices));
  ASSERT_FALSE(Save_DALI2_Access(project / "DALI2_Access.xml", tables.Functions, tables.Rules));
  Project_Tables loaded;
  EXPECT_FALSE(Load_Project_Tables(project.Path(), loaded));
  // The saved and reloaded tables must give exactly the findings of the tables they came from.
  EXPECT_EQ(Project_Check(loaded), Project_Check(tables));
  EXPECT_EQ(loaded.Devices[5].Enable, "Y");

  // An unclosed root element makes the file unreadable, and the reason must name the file.
  project.Write("DALI2_Access.xml", "<DALI2_Access>");
  const auto problem = Load_Project_Tables(project.Path(), loaded);
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->Reason.find("DALI2_Access.xml"), std::string::npos) << problem->Reason;
}

// Every kind of note speaks the table's language: its places and its sentence, with the values
// as they are; the English table gives the English text the command-line check prints.
TEST_F(ProjectCheckTest, EveryNoteIsInTheWordsOfTheTable) {
  // 38 sensor rules at 60 ms, all on position 3, overload the line and overlap in one element.
  for (int row = 3; row <= 40; ++row)
    Rule(row, "Sensor", "Push Button", "9", "0", "140", "60", "", "3");
  // Rules 41 and 42 ask device 6, which is not selected, with the same command and no time send.
  // Rule 41 also names function 7, a row that holds only a mnemonic.
  Rule(41, "Device", "Led Lamp", "6", "0", "160", "0", "7 - none", "4");
  Rule(42, "Device", "Led Lamp", "6", "0", "160", "0", "", "5");
  Function(3, "4");
  Function(4, "3");
  Function(5, "9");
  tables.Functions.Cells().Set_Text(F::Col_Mnemonic, 7, "left behind");
  std::vector<Project_Finding> notes = Project_Check(tables);
  // This finding is added by hand with Said, so its code is covered as well.
  notes.push_back(Said("parameters-not-set", {"ParGen.xml"}, Check_Messages::Parameters_Never_Set));
  std::set<std::string> codes;
  // The expected text below is built as if this table puts "DE:" before each place and each
  // message.
  const MessageTable german = Prefixed_Messages();
  for (const Project_Finding &note : notes) {
    codes.insert(note.Code);
    // Finding_Text with no table must give the same text as with the English table.
    EXPECT_EQ(Finding_Text(note, English_Messages()), Finding_Text(note));
    const std::string text = Finding_Text(note, german);
    // "DE:rule 3, DE:rule 4: DE:These rules ..."; a file name stays as it is.
    std::string expected;
    for (const std::string &place : note.Places)
      expected += (expected.empty() ? "" : ", ") + (place == "ParGen.xml" ? place : "DE:" + place);
    expected += (expected.empty() ? "" : ": ") + ("DE:" + note.Message);
    EXPECT_EQ(text, expected) << note.Code;
  }
  // Exactly these nine codes must appear among the notes.
  EXPECT_EQ(codes,
            (std::set<std::string>{"line-load", "data-overlap", "chain-loop", "chain-dangling",
                                   "function-unreached", "gear-not-enabled", "duplicate-rule",
                                   "list-gap", "parameters-not-set"}));
}

} // namespace
