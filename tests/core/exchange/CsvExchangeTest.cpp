/*
 * Tests that export a project's two XML files into devices.csv, rules.csv and functions.csv and
 * import those files back. SetUp writes a sample project, keeps a copy of both files' bytes and
 * exports them into a second folder. Each test then changes the CSV text or folder and calls
 * Import_Csv, reading problems through Problem_Text. Tests that refuse an import check with
 * Expect_Project_Unchanged that the project files keep their bytes. Round trips import into a
 * fresh folder and compare its files with the kept bytes.
 */
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "common/AtomicFile.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "exchange/ProjectExchange.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using R = Rule_Table;
using F = Function_Table;

// texts[i] goes to column i + 1, so column 0 is never set.
void Set_Row(Grid &cells, int row, const std::vector<std::string> &texts) {
  for (size_t i = 0; i < texts.size(); ++i)
    cells.Set_Text(static_cast<int>(i) + 1, row, texts[i]);
}

// A project as the DALI Access window writes it, with mnemonics that need quoting: a comma,
// quotes, a line break, a semicolon, blanks at the front, letters beyond ASCII.
void Write_Project(const fs::path &dir) {
  // Devices are keyed by address. Addresses not set here export as "N,N,None", and 63 is the last
  // of the 64 rows the export writes.
  Device_Records devices;
  devices[5] = {"Y", "N", Recall_Old_Value};
  devices[63] = {"N", "Y", Recall_Min_Max};
  // An ASSERT inside a void helper only leaves the helper, so SetUp checks nothing more after a
  // failed save. The save returns a falsy value when it succeeds.
  ASSERT_FALSE(Save_DALI_Access(dir / "DALI_Access.xml", devices));
  Function_Table functions;
  // The mnemonic holds a comma, doubled quotes and a CR LF, so the export must quote it and double
  // its quotes.
  Set_Row(functions.Cells(), 1,
          {"Dim Up", "When Equal to Value", "Short Press", "DALI Group 3", "200", "2",
           "up, \"fast\"\r\nline two"});
  Set_Row(functions.Cells(), 2,
          {"Set Out", "No Condition", "12.5", "DALI Channel 7", "", "3", "semi;colon"});
  // The literal is split after \xBC because 'c' and 'e' are hex digits and a single literal would
  // take them into the escape.
  Set_Row(functions.Cells(), 3,
          {"Toggle", "AND Logic with Value", "Occupied", "DALI Broadcast", "", "0",
           "  K\xC3\xBC"
           "che"});
  Rule_Table rules;
  Set_Row(rules.Cells(), 1,
          {"", "Sensor", "Push Button", "5", "2", "9", "100", "500", "1 - up", "3", "2", "a,b"});
  Set_Row(rules.Cells(), 2, {"", "Device", "Dimmer", "", "", "", "", "", "", "", "", ""});
  // An unticked Enable exports as N, as "2,N,Device,Dimmer" in the expected rules.csv shows.
  rules.Cells().Cell(R::Col_Enable, 2).Ticked = false;
  Set_Row(rules.Cells(), 3,
          {"", "Device", "Led Lamp", "7", "0", "160", "0", "0", "0 - None", "10", "1", ""});
  ASSERT_FALSE(Save_DALI2_Access(dir / "DALI2_Access.xml", functions, rules));
}

// An unreadable file gives a fixed text, so comparisons fail with a message and do not stop at an
// empty optional.
std::string Read(const fs::path &path) {
  return Read_Whole_File(path).value_or("(cannot read)");
}

// Only the first match is replaced. A missing match fails the test, so a case can't pass because
// its change did nothing.
void Replace(std::string &text, const std::string &from, const std::string &to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

class Csv_Exchange : public ::testing::Test {
protected:
  // The order matters: the snapshots in dali_ and dali2_ must be taken from the files the export
  // reads.
  void SetUp() override {
    Write_Project(project_.Path());
    dali_ = Read(project_ / "DALI_Access.xml");
    dali2_ = Read(project_ / "DALI2_Access.xml");
    ASSERT_FALSE(Export_Csv(project_.Path(), csv_.Path()));
  }

  std::string Csv(const char *name) const { return Read(csv_ / name); }
  void Write_Csv(const char *name, const std::string &text) const { csv_.Write(name, text); }

  // The project files must be as they were before a failed import.
  void Expect_Project_Unchanged() const {
    EXPECT_EQ(Read(project_ / "DALI_Access.xml"), dali_);
    EXPECT_EQ(Read(project_ / "DALI2_Access.xml"), dali2_);
  }

  TempDir project_;
  TempDir csv_;
  std::string dali_;
  std::string dali2_;
};

TEST_F(Csv_Exchange, ExportWritesOneHeaderRowOfTheEnglishTitlesThenTheRows) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string devices = Csv("devices.csv");
  const std::string start = bom + "DALI ID Device,Enable,Min-Max Value,Recall Level\r\n"
                                  "DALI ID Device 0,N,N,None\r\nDALI ID Device 1,N,N,None\r\n";
  EXPECT_EQ(devices.substr(0, start.size()), start);
  EXPECT_NE(devices.find("\r\nDALI ID Device 5,Y,N,Recall Old Value Level for Switch\r\n"),
            std::string::npos);
  // 65 line feeds are the header plus one row for each of the addresses 0 to 63.
  EXPECT_EQ(std::count(devices.begin(), devices.end(), '\n'), 65);
  // Empty cells stay empty fields, and only the "a,b" mnemonic needs quotes.
  EXPECT_EQ(Csv("rules.csv"),
            bom + "N,Enable,Dev/Sen,Type,Ch. Number,Instance,Command,Time Send,TimeOut,Function,"
                  "Position,Num Bytes,Mnemonic\r\n"
                  "1,Y,Sensor,Push Button,5,2,9,100,500,1 - up,3,2,\"a,b\"\r\n"
                  "2,N,Device,Dimmer,,,,,,,,,\r\n"
                  "3,Y,Device,Led Lamp,7,0,160,0,0,0 - None,10,1,\r\n");
  // Leading blanks and a semicolon also get quotes, so a reader that trims or splits on ';' keeps
  // the value whole.
  EXPECT_EQ(Csv("functions.csv"),
            bom + "N,Function,Condition,Event / Value,Channel,Brightness,Next Function,Mnemonic\r\n"
                  "1,Dim Up,When Equal to Value,Short Press,DALI Group 3,200,2,"
                  "\"up, \"\"fast\"\"\r\nline two\"\r\n"
                  "2,Set Out,No Condition,12.5,DALI Channel 7,,3,\"semi;colon\"\r\n"
                  "3,Toggle,AND Logic with Value,Occupied,DALI Broadcast,,0,\"  K\xC3\xBC"
                  "che\"\r\n");
}

TEST_F(Csv_Exchange, ImportOfTheExportGivesTheProjectFilesByteForByte) {
  TempDir other;
  const Import_Result result = Import_Csv(other.Path(), csv_.Path());
  ASSERT_TRUE(result.Ok()) << Problem_Text(result.Problems.front());
  EXPECT_EQ(Read(other / "DALI_Access.xml"), dali_);
  EXPECT_EQ(Read(other / "DALI2_Access.xml"), dali2_);
  // Lines ended by LF alone read the same.
  std::string rules = Csv("rules.csv");
  // Each pass removes one CR and searches again from the start. rules.csv has no quoted line
  // break, so only line ends change.
  for (size_t at; (at = rules.find("\r\n")) != std::string::npos;)
    rules.erase(at, 1);
  Write_Csv("rules.csv", rules);
  TempDir third;
  ASSERT_TRUE(Import_Csv(third.Path(), csv_.Path()).Ok());
  EXPECT_EQ(Read(third / "DALI2_Access.xml"), dali2_);
}

// The import matches columns by their titles, as the swapped Position and Function columns show.
// It accepts "y" for Enable and writes it as "Y". A row of delimiters alone adds no rule, and
// "12,5" is kept as text.
TEST_F(Csv_Exchange, SpreadsheetStyleSemicolonsWithByteOrderMark) {
  const std::string bom = "\xEF\xBB\xBF";
  std::string devices = bom + "DALI ID Device;Enable;Min-Max Value;Recall Level\r\n";
  for (int n = 0; n < 64; ++n)
    devices += "DALI ID Device " + std::to_string(n) + ";" + (n == 9 ? "y" : "N") + ";N;None\r\n";
  Write_Csv("devices.csv", devices);
  // Columns in another order, a decimal comma, and a spreadsheet's empty rows at the end.
  Write_Csv("rules.csv", bom + "N;Enable;Dev/Sen;Type;Ch. Number;Instance;Command;Time Send;"
                               "TimeOut;Position;Function;Num Bytes;Mnemonic\r\n"
                               "1;Y;Device;Dimmer;9;0;5;1000;0;0;1 - set;1;\"x;y\"\r\n"
                               ";;;;;;;;;;;;\r\n");
  Write_Csv("functions.csv",
            bom + "N;Function;Condition;Event / Value;Channel;Brightness;Next Function;Mnemonic\r\n"
                  "1;Set Out;No Condition;12,5;DALI Channel 9;;0;set\r\n");
  TempDir project;
  const Import_Result result = Import_Csv(project.Path(), csv_.Path());
  ASSERT_TRUE(result.Ok()) << Problem_Text(result.Problems.front());
  const DALI_Access_Load devices_read = Load_DALI_Access(project / "DALI_Access.xml");
  EXPECT_EQ(devices_read.devices[9].Enable, "Y");
  EXPECT_EQ(devices_read.devices[8].Enable, "N");
  Function_Table functions;
  Rule_Table rules;
  ASSERT_FALSE(Load_DALI2_Access(project / "DALI2_Access.xml", functions, rules));
  EXPECT_EQ(rules.Rule_List_Length(), 1);
  EXPECT_EQ(rules.Cells().Text(R::Col_Function, 1), "1 - set");
  EXPECT_EQ(rules.Cells().Text(R::Col_Position, 1), "0");
  EXPECT_EQ(rules.Cells().Text(R::Col_Mnemonic, 1), "x;y");
  EXPECT_EQ(functions.Cells().Text(F::Col_Value, 1), "12,5");
}

// Each case changes one of the three files in a fresh copy and checks the first problem, given as
// file, line, column and text. A 0 stands where the problem has no single line or column.
TEST_F(Csv_Exchange, BadInputIsReportedAtItsPlaceAndChangesNoProjectFile) {
  struct Case {
    const char *what;
    const char *file;
    std::function<void(std::string &)> change;
    Exchange_Problem first;
  };
  const auto rule_rows = [](int count) {
    std::string text = "N,Enable,Dev/Sen,Type,Ch. Number,Instance,Command,Time Send,TimeOut,"
                       "Function,Position,Num Bytes,Mnemonic\r\n";
    for (int row = 1; row <= count; ++row)
      text += std::to_string(row) + ",N,Device,Dimmer,,,,,,,,,\r\n";
    return text;
  };
  const Case cases[] = {
      {"unknown title",
       "rules.csv",
       [](std::string &t) { Replace(t, "TimeOut", "Time Out"); },
       {"rules.csv", 1, 9, "unknown column title \"Time Out\""}},
      {"missing column",
       "rules.csv",
       [](std::string &t) {
         // The TimeOut value is removed from all three rows, so each keeps as many fields as the
         // header. The missing title is then the only problem.
         Replace(t, ",TimeOut", "");
         Replace(t, "100,500", "100");
         Replace(t, "0,0,0 - None", "0,0 - None");
         Replace(t, ",,,,,,,,,", ",,,,,,,,");
       },
       {"rules.csv", 1, 0, "the column \"TimeOut\" is missing"}},
      {"extra column",
       "rules.csv",
       [](std::string &t) { Replace(t, ",,,,,,,,,\r\n", ",,,,,,,,,,x\r\n"); },
       {"rules.csv", 3, 14, "14 fields where the header row has 13"}},
      {"ragged last line",
       "rules.csv",
       [](std::string &t) { Replace(t, "160,0,0,0 - None,10,1,\r\n", "16"); },
       {"rules.csv", 4, 8, "7 fields where the header row has 13"}},
      {"unterminated quote",
       "functions.csv",
       [](std::string &t) { t += "4,\"Toggle,No Condition,1,,,0,\r\n"; },
       {"functions.csv", 6, 2, "the quoted field that begins here is not closed"}},
      {"NUL byte",
       "devices.csv",
       [](std::string &t) { Replace(t, "DALI ID Device 7,", "DALI ID\0Device 7,"s); },
       {"devices.csv", 9, 1, "a NUL byte"}},
      {"10,000 rows",
       "rules.csv",
       [&](std::string &t) { t = rule_rows(10000); },
       {"rules.csv", 258, 0, "more than 256 rules; the table holds 256"}},
      {"50 MB",
       "rules.csv",
       [](std::string &t) { t = std::string(50 * 1000 * 1000, '\n'); },
       {"rules.csv", 0, 0, "the file is 50000000 bytes; at most 4194304 are read"}},
      {"not UTF-8",
       "rules.csv",
       [](std::string &t) {
         Replace(t, "a,b",
                 "K\xFC"
                 "che");
       },
       {"rules.csv", 2, 13, "the text is not UTF-8; save the file as CSV in UTF-8"}},
      {"rows out of order",
       "rules.csv",
       [](std::string &t) { Replace(t, "\r\n2,N", "\r\n7,N"); },
       {"rules.csv", 3, 1, "N must be 2: rows are numbered 1, 2, 3 ... from the top"}},
      {"Enable of a device",
       "devices.csv",
       [](std::string &t) { Replace(t, "DALI ID Device 5,Y", "DALI ID Device 5,yes"); },
       {"devices.csv", 7, 2, "Enable must be Y or N"}},
      {"device missing",
       "devices.csv",
       [](std::string &t) { Replace(t, "DALI ID Device 3,N,N,None\r\n", ""); },
       {"devices.csv", 1, 0, "no row for the devices with address 3"}},
      {"empty Dev/Sen inside the list",
       "rules.csv",
       [](std::string &t) { Replace(t, "2,N,Device,Dimmer", "2,N,,Dimmer"); },
       {"rules.csv", 3, 3,
        "Dev/Sen cannot be empty: the rule list ends at the first rule without one, and the "
        "rules below it would be lost"}},
      {"rule check of OK",
       "rules.csv",
       [](std::string &t) { Replace(t, "Push Button,5,", "Push Button,64,"); },
       {"rules.csv", 2, 5, "Set Access - Error Row 1!! Channel Number Must be Between 0 and 63"}},
      {"function check of OK",
       "functions.csv",
       [](std::string &t) { Replace(t, "200,2,", "200,9,"); },
       {"functions.csv", 2, 7, "Functions - Error Row 1!! Next Function must be between 0 and 3"}},
      {"UTF-16",
       "rules.csv",
       [](std::string &t) {
         // Skips the 3 BOM bytes and writes FF FE, then each byte followed by a zero. This is
         // UTF-16LE because rules.csv here is ASCII only.
         std::string wide = "\xFF\xFE";
         for (const char c : t.substr(3))
           wide += std::string{c, '\0'};
         t = wide;
       },
       {"rules.csv", 1, 0, "the file is UTF-16 (\"Unicode text\"); save it as CSV in UTF-8"}},
      {"Excel's sep= line",
       "rules.csv",
       [](std::string &t) { t = "sep=,\r\n" + t; },
       {"rules.csv", 1, 0,
        "the file begins with a \"sep=,\" line, which only Excel understands; delete that line"}},
      {"a byte-order mark inside a cell",
       "functions.csv",
       [](std::string &t) { Replace(t, "\"semi;colon\"", "\xEF\xBB\xBFsemi"); },
       {"functions.csv", 4, 8,
        "the text holds an invisible byte-order mark (U+FEFF); type the value again"}},
      {"a value in an untitled column",
       "rules.csv",
       [](std::string &t) {
         // An empty title goes in as column 13, and every row gets an extra field, so the field
         // counts still agree. Only row 1 puts a value under the untitled column.
         Replace(t, "Num Bytes,Mnemonic", "Num Bytes,,Mnemonic");
         Replace(t, ",2,\"a,b\"", ",2,x,\"a,b\"");
         Replace(t, ",,,,,,,,,\r\n", ",,,,,,,,,,\r\n");
         Replace(t, ",10,1,\r\n", ",10,1,,\r\n");
       },
       {"rules.csv", 1, 13, "a column without a title holds values"}},
  };
  // All three files are copied from the export each time, so only c.file differs. The import
  // writes into project_, which must stay unchanged after every case.
  for (const Case &c : cases) {
    TempDir in;
    for (const char *name : {Devices_Csv_Name, Rules_Csv_Name, Functions_Csv_Name}) {
      std::string text = Csv(name);
      if (std::string_view(name) == c.file)
        c.change(text);
      in.Write(name, text);
    }
    const Import_Result result = Import_Csv(project_.Path(), in.Path());
    ASSERT_FALSE(result.Ok()) << c.what;
    EXPECT_EQ(Problem_Text(result.Problems.front()), Problem_Text(c.first)) << c.what;
    Expect_Project_Unchanged();
  }
}

TEST_F(Csv_Exchange, EveryCheckFailureIsListed) {
  std::string rules = Csv("rules.csv");
  Replace(rules, "Push Button,5,2,9,100", "Push Button,5,2,300,100");
  Replace(rules, "160,0,0,0 - None,10", "160,0,0,0 - None,2000");
  Write_Csv("rules.csv", rules);
  const Import_Result result = Import_Csv(project_.Path(), csv_.Path());
  ASSERT_EQ(result.Problems.size(), 2u);
  EXPECT_EQ(Problem_Text(result.Problems[0]),
            "rules.csv:2:7: Set Access - Error Row 1!! Command Must be Between 0 and 255");
  EXPECT_EQ(Problem_Text(result.Problems[1]),
            "rules.csv:4:11: Set Access - Error Row 3!! Position Must be Between 0 and 1440");
  Expect_Project_Unchanged();
}

TEST_F(Csv_Exchange, MissingFileAndAFifoAreRefusedWithoutWaiting) {
  fs::remove(csv_ / "devices.csv");
  fs::remove(csv_ / "functions.csv");
#ifdef _WIN32
  // No FIFOs on a Windows disk; a folder in the file's place is the thing that is no file.
  fs::create_directory(csv_ / "functions.csv");
  const std::string not_a_file = "functions.csv: it is a folder, not a file";
#else
  // Opening a FIFO for reading blocks until a writer opens it, and no writer does. The import must
  // therefore judge the file's type before it reads.
  ASSERT_EQ(::mkfifo((csv_ / "functions.csv").c_str(), 0600), 0);
  const std::string not_a_file = "functions.csv: it is a named pipe (FIFO), not a file";
#endif
  const Import_Result result = Import_Csv(project_.Path(), csv_.Path());
  ASSERT_EQ(result.Problems.size(), 2u);
  EXPECT_EQ(Problem_Text(result.Problems[0]), "devices.csv: the file is missing");
  EXPECT_EQ(Problem_Text(result.Problems[1]), not_a_file);
  Expect_Project_Unchanged();
}

// The import reads the project first (its values are the "old" side of the change list), so a
// second file that cannot be read stops it before the first is written.
TEST_F(Csv_Exchange, WhenTheSecondFileCannotBeReadTheFirstKeepsItsBytes) {
  // DALI2_Access.xml is a folder, so reading the project fails. The problem names that file by its
  // bare name.
  TempDir other;
  const std::string old_devices =
      "<DALI_Access><DALI_ID_DEVICE_1>1</DALI_ID_DEVICE_1></DALI_Access>";
  other.Write("DALI_Access.xml", old_devices);
  fs::create_directory(other / "DALI2_Access.xml");
  const Import_Result result = Import_Csv(other.Path(), csv_.Path());
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_EQ(result.Problems[0].File, "DALI2_Access.xml");
  EXPECT_EQ(Read(other / "DALI_Access.xml"), old_devices);
}

// A spreadsheet saves empty columns after the last one, and between columns where a user
// left one free: neither is a column.
TEST_F(Csv_Exchange, EmptyUntitledColumnsAreIgnored) {
  std::string rules = Csv("rules.csv");
  Replace(rules, "Num Bytes,Mnemonic\r\n", "Num Bytes,,Mnemonic,,\r\n");
  // The loop starts at the header's line end and appends ",," to every data row, adding two empty
  // trailing fields.
  for (size_t at = rules.find("\r\n1,"); at != std::string::npos; at = rules.find("\r\n", at + 2))
    if (at + 2 < rules.size())
      rules.insert(rules.find("\r\n", at + 2), ",,");
  // Row 1 gets an empty field under the untitled column, and its mnemonic moves one place right.
  Replace(rules, ",2,\"a,b\",,", ",2,,\"a,b\",");
  Replace(rules, "\r\n2,N,Device,Dimmer,,,,,,,,,,,", "\r\n2,N,Device,Dimmer,,,,,,,,,,");
  Replace(rules, ",10,1,,,", ",10,1,,,");
  Write_Csv("rules.csv", rules);
  TempDir other;
  const Import_Result result = Import_Csv(other.Path(), csv_.Path());
  ASSERT_TRUE(result.Ok()) << rules << Problem_Text(result.Problems.front());
  EXPECT_EQ(Read(other / "DALI2_Access.xml"), dali2_);
}

// A tab inside a field must also be quoted. The test saves a tab into function row 2, exports
// again and looks for the quoted field.
TEST_F(Csv_Exchange, ExportQuotesEveryFieldADialogCouldSplit) {
  std::string functions = Csv("functions.csv");
  EXPECT_NE(functions.find(",\"semi;colon\"\r\n"), std::string::npos);
  Function_Table table;
  Rule_Table rules;
  ASSERT_FALSE(Load_DALI2_Access(project_ / "DALI2_Access.xml", table, rules));
  table.Cells().Set_Text(F::Col_Mnemonic, 2, "tab\there");
  ASSERT_FALSE(Save_DALI2_Access(project_ / "DALI2_Access.xml", table, rules));
  ASSERT_FALSE(Export_Csv(project_.Path(), csv_.Path()));
  EXPECT_NE(Csv("functions.csv").find(",\"tab\there\"\r\n"), std::string::npos);
}

// Quotes grow sixfold as XML: an import that would write a project file larger than the
// readers take is refused, and nothing is written.
TEST_F(Csv_Exchange, ImportNeverWritesAProjectFileTheReadersRefuse) {
  // Cells as long as a workbook cell holds, of quotes that the file writes as "&quot;".
  std::string rules = Csv("rules.csv");
  // Quotes are doubled inside a quoted CSV field, so each cell holds 32767 quotes. Rows 1 and 4 to
  // 48 make 46 such cells, and 46 × 32767 × 6 bytes for "&quot;" is 9043692, above 8388608. The
  // CSV itself is about 46 × 65534 bytes, under the 4194304 the import reads.
  const std::string quotes(2 * 32767, '"');
  Replace(rules, "\"a,b\"", "\"" + quotes + "\"");
  for (int n = 4; n <= 48; ++n)
    rules += std::to_string(n) + ",N,Device,Dimmer,,,,,,,,,\"" + quotes + "\"\r\n";
  Write_Csv("rules.csv", rules);
  const Import_Result result = Import_Csv(project_.Path(), csv_.Path());
  ASSERT_EQ(result.Problems.size(), 1u);
  // 36 characters is "DALI2_Access.xml: " (18) plus "the file would be " (18).
  EXPECT_EQ(Problem_Text(result.Problems[0]).substr(0, 36), "DALI2_Access.xml: the file would be ");
  EXPECT_NE(Problem_Text(result.Problems[0]).find("more than the 8388608 a project file may have"),
            std::string::npos);
  Expect_Project_Unchanged();
}

// The unclosed <row> makes the file fail to parse. Export_Csv returns a message naming it and
// writes no rules.csv.
TEST(Csv_Export, ProjectFileThatIsNotWellFormedGivesItsMessage) {
  TempDir project, out;
  project.Write("DALI2_Access.xml", "<DALI2_Access><row></DALI2_Access>");
  const auto failure = Export_Csv(project.Path(), out.Path());
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("DALI2_Access.xml"), std::string::npos) << *failure;
  EXPECT_FALSE(fs::exists(out / "rules.csv"));
}

TEST_F(Csv_Exchange, WhatIsNoReadableFileIsRefusedWithTheReadersReason) {
  // Each odd kind of path takes the place of rules.csv. remove_all clears it afterwards, because
  // some kinds may be folders.
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    fs::remove(csv_ / "rules.csv");
    odd.make(csv_ / "rules.csv");
    const Import_Result result = Import_Csv(project_.Path(), csv_.Path());
    ASSERT_FALSE(result.Problems.empty());
    EXPECT_EQ(Problem_Text(result.Problems[0]).find("rules.csv: "), 0u)
        << Problem_Text(result.Problems[0]);
    EXPECT_NE(Problem_Text(result.Problems[0]).find(odd.reason), std::string::npos)
        << Problem_Text(result.Problems[0]);
    Expect_Project_Unchanged();
    fs::remove_all(csv_ / "rules.csv");
  }
}

// The project file the import would replace first cannot be read: nothing is replaced.
TEST_F(Csv_Exchange, AProjectFileThatIsNoReadableFileIsNotReplaced) {
  // The odd path stands where DALI_Access.xml would be. The project is read first, so the failure
  // comes before any write, and DALI2_Access.xml is never created.
  for (const Odd_File &odd : Odd_Files()) {
    SCOPED_TRACE(odd.name);
    TempDir project;
    odd.make(project / "DALI_Access.xml");
    const Import_Result result = Import_Csv(project.Path(), csv_.Path());
    ASSERT_FALSE(result.Problems.empty());
    EXPECT_NE(Problem_Text(result.Problems.back()).find(odd.reason), std::string::npos)
        << Problem_Text(result.Problems.back());
    EXPECT_FALSE(fs::exists(project / "DALI2_Access.xml"));
  }
}

} // namespace
