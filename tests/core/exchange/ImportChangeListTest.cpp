// What the import lists and what its dry run refuses, on small projects written as another tool
// writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "common/AtomicFile.h"
#include "dali/Dali2AccessFile.h"
#include "exchange/ChangeList.h"
#include "exchange/NotKeptQuestion.h"
#include "exchange/ProjectExchange.h"
#include "image/CompileProject.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"
#include "support/core/SystemWords.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

using R = Rule_Table;
using F = Function_Table;

const std::string Function_Row =
    R"(<row Function="Toggle" Condition="No Condition" Value="1" Channel="DALI Broadcast" )"
    R"(Val="" Next_Function="0" Mnemonic="f"/>)";

std::string Rule_Row(const std::string &enable, const std::string &extra = "",
                     const std::string &mnemonic = "r") {
  return "<row " + enable +
         R"( DeviceSensor="Sensor" Type="Push Button" ChannelNumber="5" Instance="0" )"
         R"(Command="0" TimeSend="100" TimeOut="1000" Function="1 - f" Position="3" )"
         R"(NumBytes="1" Mnemonic=")" +
         mnemonic + "\" " + extra + "/>";
}

std::string Rules_File(const std::string &rules) {
  return "<DALI2_Access><DALI2_Functions_Rules>" + Function_Row +
         "</DALI2_Functions_Rules><DALI2_SetAccess_Rules>" + rules +
         "</DALI2_SetAccess_Rules></DALI2_Access>";
}

Image_Buffers Image_Of(const fs::path &dir) {
  Workspace workspace;
  workspace.Project_Dir = dir;
  Set_Files(workspace);
  Image_Records image;
  EXPECT_TRUE(Read_Project_Image(workspace.Files, image).Ok());
  return Build_Image_Buffers(image);
}

std::vector<std::string> Lines(const std::vector<Value_Change> &changes) {
  std::vector<std::string> lines;
  for (const Value_Change &change : changes)
    lines.push_back(Change_Text(change));
  return lines;
}

// The project exported and imported back unchanged: what the write alone makes of it.
Import_Result Round_Trip(const fs::path &project, bool dry_run) {
  TempDir csv;
  EXPECT_FALSE(Export_Project(project, csv.Path() / ""));
  return Import_Project(project, csv.Path() / "", English_Messages(), '.', dry_run);
}

// Each value the tables do not keep is named, and the images after the write show why it
// matters: the dimming mode, the Event, a rule without "Y" that the write enables, the rows
// after the first row without Dev/Sen.
TEST(Import_Change_List, NamesWhatTheTablesDoNotKeepAndTheWriteDrops) {
  TempDir project;
  project.Write("DALI_Access.xml", "<DALI_Access><DALI_ID_DEVICE_3>1</DALI_ID_DEVICE_3>"
                                   "<DALI_ID_DEVICE_3_DIMMING_MODE>Start Break"
                                   "</DALI_ID_DEVICE_3_DIMMING_MODE></DALI_Access>");
  project.Write("DALI2_Access.xml",
                Rules_File(Rule_Row(R"(Enable="Y")", R"(Event="Short Press")") + Rule_Row("") +
                           R"(<row Enable="N" DeviceSensor="" Mnemonic="gap"/>)" +
                           Rule_Row(R"(Enable="Y")", "", "lost")));
  const Image_Buffers before = Image_Of(project.Path());
  const Import_Result dry = Round_Trip(project.Path(), true);
  ASSERT_TRUE(dry.Ok()) << Problem_Text(dry.Problems.front());
  EXPECT_EQ(Lines(dry.Changes),
            (std::vector<std::string>{
                "Devices, DALI ID Device 3, dimming mode: \"Start Break\" -> not kept by the "
                "tables",
                "Rules row 1, Event: \"Short Press\" -> not kept by the tables",
                "Rules row 2, Enable: not in the file -> \"Y\"",
                "Rules row 3, whole row: Enable \"N\", Mnemonic \"gap\" -> not kept by the tables "
                "(the rule list ends at the first row without Dev/Sen)",
                "Rules row 4, whole row: Enable \"Y\", Dev/Sen \"Sensor\", Type \"Push Button\", "
                "Ch. Number \"5\", Instance \"0\", Command \"0\", Time Send \"100\", TimeOut "
                "\"1000\", Function \"1 - f\", Position \"3\", Num Bytes \"1\", Mnemonic \"lost\" "
                "-> not kept by the tables (the rule list ends at the first row without "
                "Dev/Sen)"}));
  const Import_Result import = Round_Trip(project.Path(), false);
  ASSERT_TRUE(import.Written);
  EXPECT_EQ(import.Changes, dry.Changes);
  EXPECT_NE(Image_Of(project.Path()).Bank, before.Bank);
}

TEST(Import_Change_List, RowsPastTheTableAreNamedWithTheTablesSize) {
  TempDir project;
  std::string rules;
  for (int row = 1; row <= 256; ++row)
    rules += Rule_Row(R"(Enable="N")");
  rules += Rule_Row(R"(Enable="Y")", "", "257th");
  project.Write("DALI2_Access.xml", Rules_File(rules));
  const Import_Result dry = Round_Trip(project.Path(), true);
  ASSERT_TRUE(dry.Ok()) << Problem_Text(dry.Problems.front());
  ASSERT_EQ(dry.Changes.size(), 1u);
  EXPECT_EQ(dry.Changes[0].Place, "Rules row 257");
  EXPECT_EQ(dry.Changes[0].Why, "the table holds 256 rules");
  // The compiler took the 257th row, the only enabled one; the write leaves it out.
  const Image_Buffers before = Image_Of(project.Path());
  ASSERT_TRUE(Round_Trip(project.Path(), false).Written);
  EXPECT_NE(Image_Of(project.Path()).Bank, before.Bank);
}

// A project the window wrote (or any project holding only what the tables keep) round-trips
// with nothing listed and the same bytes, choices in another letter case included: OK's checks
// and the compiler take them, so the import does too.
TEST(Import_Change_List, ChoicesInAnotherLetterCaseImportAsTheyStand) {
  TempDir project;
  Function_Table functions;
  Rule_Table rules;
  const std::vector<std::vector<std::string>> function_rows = {
      {"Function null", "When Equal To Value", "5", "dali broadcast", "", "0", ""},
      {"Dim up", "no condition", "7", "DALI Group 2", "1", "", ""},
      {" Toggle ", "When Equal to Value", "Short Press", "", "", "", ""}};
  for (size_t row = 0; row < function_rows.size(); ++row)
    for (size_t col = 0; col < function_rows[row].size(); ++col)
      functions.Cells().Set_Text(static_cast<int>(col) + 1, static_cast<int>(row) + 1,
                                 function_rows[row][col]);
  const std::vector<std::string> rule = {"",  "Device", "dimmer",   "1", "0", "0",
                                         "0", "0",      "0 - None", "0", "1", ""};
  for (size_t col = 1; col < rule.size(); ++col)
    rules.Cells().Set_Text(static_cast<int>(col) + 1, 1, rule[col]);
  ASSERT_FALSE(Save_DALI2_Access(project / "DALI2_Access.xml", functions, rules));
  const std::string bytes = Read_Whole_File(project / "DALI2_Access.xml").value();

  const Import_Result import = Round_Trip(project.Path(), false);
  ASSERT_TRUE(import.Ok()) << Problem_Text(import.Problems.front());
  EXPECT_EQ(Lines(import.Changes), std::vector<std::string>{});
  EXPECT_EQ(Read_Whole_File(project / "DALI2_Access.xml"), bytes);

  // A change of letter case alone is a change, and listed.
  TempDir csv;
  ASSERT_FALSE(Export_Project(project.Path(), csv.Path() / ""));
  std::string text = Read_Whole_File(csv / "functions.csv").value();
  text.replace(text.find("Dim up"), 6, "Dim Up");
  csv.Write("functions.csv", text);
  const Import_Result edited =
      Import_Project(project.Path(), csv.Path() / "", English_Messages(), '.', true);
  ASSERT_TRUE(edited.Ok()) << Problem_Text(edited.Problems.front());
  EXPECT_EQ(Lines(edited.Changes),
            std::vector<std::string>{"Functions row 2, Function: \"Dim up\" -> \"Dim Up\""});
}

// Named as the window names them, and only what the user can change: no N column, and a new
// rule row's Enable, which the window shows ticked, only when it is unticked.
TEST(Import_Change_List, PlacesAreNamedAsTheWindowNamesThem) {
  Project_Tables before, after;
  after.Devices[5].Enable = "Y";
  after.Rules.Cells().Set_Text(R::Col_Dev_Sen, 1, "Device");
  after.Rules.Cells().Set_Text(R::Col_Dev_Sen, 2, "Sensor");
  after.Rules.Cells().Cell(R::Col_Enable, 2).Ticked = false;
  after.Functions.Cells().Set_Text(F::Col_Function, 1, "Toggle");
  EXPECT_EQ(Lines(List_Changes(before, after)),
            (std::vector<std::string>{"Devices, DALI ID Device 5, Enable: \"N\" -> \"Y\"",
                                      "Rules row 1, Dev/Sen: \"\" -> \"Device\"",
                                      "Rules row 2, Enable: \"Y\" -> \"N\"",
                                      "Rules row 2, Dev/Sen: \"\" -> \"Sensor\"",
                                      "Functions row 1, Function: \"\" -> \"Toggle\""}));
}

// The dry run passes exactly when the write would: it makes the write's checks, the size of the
// files and a read-only file included, and writes nothing.
TEST(Import_Dry_Run, RefusesWhatTheWriteRefuses) {
  struct Case {
    const char *what;
    bool oversize;
    bool read_only;
    std::string problem_part;
  };
  const Case cases[] = {
      {"labels making DALI2_Access.xml larger than the readers take", true, false,
       "more than the 8388608 a project file may have"},
      {"a read-only DALI2_Access.xml", false, true, System_Words::Denied()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempDir project, csv;
    project.Write("DALI2_Access.xml", Rules_File(Rule_Row(R"(Enable="Y")")));
    ASSERT_FALSE(Export_Project(project.Path(), csv.Path() / ""));
    if (c.oversize) {
      // 60 labels at the cell maximum: 2 MB in the sheet, five times that as XML.
      std::string rules = Read_Whole_File(csv / "rules.csv").value();
      const std::string label = "\"" + std::string(32767, '&') + "\"";
      const size_t line_end = rules.find("\r\n", rules.find("\r\n") + 2);
      const std::string row =
          rules.substr(rules.find("\r\n") + 2, line_end - rules.find("\r\n") - 2);
      const std::string stem = row.substr(row.find(','));
      for (int n = 2; n <= 60; ++n)
        rules += std::to_string(n) + stem.substr(0, stem.rfind(',') + 1) + label + "\r\n";
      csv.Write("rules.csv", rules);
    }
    if (c.read_only) {
      fs::permissions(project / "DALI2_Access.xml",
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const std::string bytes = Read_Whole_File(project / "DALI2_Access.xml").value();
    const Import_Result dry =
        Import_Project(project.Path(), csv.Path() / "", English_Messages(), '.', true);
    const Import_Result write =
        Import_Project(project.Path(), csv.Path() / "", English_Messages(), '.', false);
    ASSERT_FALSE(write.Ok());
    EXPECT_FALSE(dry.Ok());
    EXPECT_EQ(dry.Problems, write.Problems);
    EXPECT_NE(Problem_Text(write.Problems.front()).find(c.problem_part), std::string::npos)
        << Problem_Text(write.Problems.front());
    EXPECT_EQ(Read_Whole_File(project / "DALI2_Access.xml"), bytes);
  }
}

// The DALI Access window's OK asks before it drops what the files hold beyond the tables.
TEST(Not_Kept_Question, ListsWhatASaveDropsAndNothingForAFileTheWindowWrote) {
  TempDir project;
  project.Write("DALI_Access.xml", "<DALI_Access><DALI_ID_DEVICE_7_DIMMING_MODE>Start Break"
                                   "</DALI_ID_DEVICE_7_DIMMING_MODE></DALI_Access>");
  project.Write("DALI2_Access.xml", Rules_File(Rule_Row(R"(Enable="Y")", R"(Event="9")")));
  MessageTable messages;
  Build_Default_Messages(messages);
  EXPECT_EQ(Not_Kept_Question(project.Path(), messages),
            "The project files hold values these tables do not keep; saving drops them:\n"
            "Devices, DALI ID Device 7, dimming mode: \"Start Break\" -> not kept by the tables\n"
            "Rules row 1, Event: \"9\" -> not kept by the tables\n\nSave anyway?");
  project.Write("DALI_Access.xml", "<DALI_Access/>");
  project.Write("DALI2_Access.xml", Rules_File(Rule_Row(R"(Enable="Y")")));
  EXPECT_FALSE(Not_Kept_Question(project.Path(), messages));
}

} // namespace
