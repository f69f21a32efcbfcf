/*
 * Exports a project's device, rule and function tables to three CSV sheets and imports such sheets
 * back into the project. Export loads the DALI_Access and DALI2_Access files and turns each table
 * into rows under its English column titles, then writes each sheet atomically. Import reads each
 * sheet and matches its header to the expected titles, then fills fresh device records and rule
 * and function tables. Every problem is gathered in one list with its file, line and column, so
 * one run reports all of them. The table checks run only when reading found nothing, and both
 * project files are written only when those checks pass too; the first file is restored if the
 * second cannot be written.
 */
#include "check/CsvExchange.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "check/CsvText.h"
#include "common/AtomicFile.h"
#include "common/DecimalNumber.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "common/TrimBlanks.h"
#include "common/WholeNumber.h"
#include "dali/ChoiceLists.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/DaliChecks.h"
#include "dali/DeviceTable.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "localisation/TextDecoding.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"

namespace fs = std::filesystem;

namespace {

// Put at the head of every exported sheet; on import the text passes through
// Without_Byte_Order_Mark before it is parsed.
constexpr std::string_view Byte_Order_Mark = "\xEF\xBB\xBF";
// No file of ours has more than 13 columns; more fields than this is not one of them.
constexpr size_t Max_Fields = 64;
// Table row 0 is never filled (sheet data row r goes to table row r + 1), so an imported sheet may
// hold one row fewer than the table has.
constexpr int Rule_Rows = Rule_Table::Row_Count - 1;
constexpr int Function_Rows = Function_Table::Row_Count - 1;

using Problems = std::vector<Csv_Problem>;

// The column titles and device names are the English texts, whatever language the user runs.
const MessageTable &English() {
  // Built on the first call and kept as a function-local static; Build_Default_Messages fills it,
  // so it does not depend on the message table the caller uses.
  static const MessageTable table = [] {
    MessageTable built;
    Build_Default_Messages(built);
    return built;
  }();
  return table;
}

// Keeps the order of the message array, so title i names column i; Match_Header and
// Sheet::Field_Of rely on that index.
template <size_t N> std::vector<std::string> Titles(const int (&messages)[N]) {
  std::vector<std::string> titles;
  for (const int message : messages)
    titles.push_back(English().Text(message));
  return titles;
}

// Device n's name is the English text n places after First_Device_Message; Fill_Devices matches
// names against the same texts, so export and import agree.
std::string Device_Name(int n) {
  return English().Text(Device_Table::First_Device_Message + n);
}

// Renders a byte as, for example, "0x07"; eight characters leave room for "0xFF" and the
// terminator.
std::string Hex_Byte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// Exported flags and device fields are stored as "Y" or "N"; Read_Yes_No also accepts lower case
// on import.
const char *Yes_No(bool yes) {
  return yes ? "Y" : "N";
}

// Set_Files derives the project file paths from Project_Dir; the Workspace is built only to get
// those paths.
ProjectFiles Files_Of(const fs::path &project_dir) {
  Workspace workspace;
  workspace.Project_Dir = project_dir;
  Set_Files(workspace);
  return workspace.Files;
}

// ---------------------------------------------------------------- export

std::string Sheet_Text(const std::vector<std::string> &titles,
                       const std::vector<std::vector<std::string>> &rows) {
  std::string text(Byte_Order_Mark);
  text += Csv_Line(titles);
  for (const std::vector<std::string> &row : rows)
    text += Csv_Line(row);
  return text;
}

std::string Devices_Sheet(const Device_Records &devices) {
  std::vector<std::vector<std::string>> rows;
  // One row for each of the DALI_Device_Count devices in address order, whatever their settings.
  for (int n = 0; n < DALI_Device_Count; ++n) {
    const Device_Record &device = devices[static_cast<size_t>(n)];
    rows.push_back({Device_Name(n), device.Enable, device.Min_Max_Value, device.Recall_Level});
  }
  return Sheet_Text(Titles(Device_Table::Header_Messages), rows);
}

std::string Rules_Sheet(const Rule_Table &rules) {
  const Grid &cells = rules.Cells();
  std::vector<std::vector<std::string>> rows;
  // Only rows 1 to Rule_List_Length are exported, and column 0 holds the row number N that
  // Check_Row_Number later requires.
  for (int row = 1; row <= rules.Rule_List_Length(); ++row) {
    // Enable is a tick box in the grid and is written as Y or N; every column from Col_Dev_Sen on
    // is copied as text, so field i of a row is table column i.
    std::vector<std::string> fields{std::to_string(row),
                                    Yes_No(cells.Cell(Rule_Table::Col_Enable, row).Ticked)};
    for (int col = Rule_Table::Col_Dev_Sen; col < Rule_Table::Col_Count; ++col)
      fields.push_back(cells.Text(col, row));
    rows.push_back(std::move(fields));
  }
  return Sheet_Text(Titles(Rule_Table::Header_Messages), rows);
}

std::string Functions_Sheet(const Function_Table &functions) {
  const Grid &cells = functions.Cells();
  std::vector<std::vector<std::string>> rows;
  // Same layout as the rules: N in field 0, then every text column from Col_Function in table
  // column order.
  for (int row = 1; row <= functions.Function_List_Length(); ++row) {
    std::vector<std::string> fields{std::to_string(row)};
    for (int col = Function_Table::Col_Function; col < Function_Table::Col_Count; ++col)
      fields.push_back(cells.Text(col, row));
    rows.push_back(std::move(fields));
  }
  return Sheet_Text(Titles(Function_Table::Header_Messages), rows);
}

// ---------------------------------------------------------------- import: reading a file

// A file whose header row matched the expected titles: for each expected column, the field
// that holds it, and the data rows (rows of empty fields left out).
struct Sheet {
  std::string File;
  // File-wide problems, such as devices with no row, are reported at this line.
  int Header_Line = 1;
  std::vector<size_t> Field_Of;
  std::vector<Csv_Record> Rows;

  const std::string &Cell(size_t row, size_t col) const { return Rows[row].Fields[Field_Of[col]]; }
  // The 1-based file column of an expected column. For example, expected column 2 found in field 4
  // is reported as column 5.
  int Column(size_t col) const { return static_cast<int>(Field_Of[col]) + 1; }
  Csv_Problem Problem(size_t row, size_t col, std::string text) const {
    return {File, Rows[row].Line, Column(col), std::move(text)};
  }
};

// Blank rows are skipped rather than counted, so they neither fail the width check nor shift row
// numbers.
bool All_Empty(const std::vector<std::string> &fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](const std::string &field) { return Trim_Blanks(field).empty(); });
}

// Text a project file can hold: UTF-8 without control characters other than tab, CR and LF.
void Check_Text(const std::string &file, const Csv_Record &record, Problems &problems) {
  // Gives at most one problem per field: a field that is not UTF-8 skips the control-character
  // scan, and the scan stops at the first bad byte.
  for (size_t i = 0; i < record.Fields.size(); ++i) {
    const std::string &field = record.Fields[i];
    const int column = static_cast<int>(i) + 1;
    if (!Is_Valid_Utf8(field)) {
      problems.push_back(
          {file, record.Line, column, "the text is not UTF-8; save the file as CSV in UTF-8"});
      continue;
    }
    for (const char c : field)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') {
        problems.push_back({file, record.Line, column,
                            "the control character " + Hex_Byte(static_cast<unsigned char>(c)) +
                                " cannot be stored"});
        break;
      }
  }
}

// Matches the header row to the titles: every title once, no other column.
bool Match_Header(Sheet &sheet, const Csv_Record &header, const std::vector<std::string> &titles,
                  Problems &problems) {
  // Success means this call added no problems; the list may already hold problems from other
  // files.
  const size_t before = problems.size();
  sheet.Header_Line = header.Line;
  // Max_Fields marks a title with no matched field yet.
  sheet.Field_Of.assign(titles.size(), Max_Fields);
  for (size_t field = 0; field < header.Fields.size(); ++field) {
    // Titles are compared after trimming blanks but are otherwise exact, so case matters.
    const std::string_view title = Trim_Blanks(header.Fields[field]);
    const auto found = std::find(titles.begin(), titles.end(), title);
    const int column = static_cast<int>(field) + 1;
    if (found == titles.end()) {
      problems.push_back(
          {sheet.File, header.Line, column, "unknown column title \"" + std::string(title) + "\""});
      continue;
    }
    size_t &field_of = sheet.Field_Of[static_cast<size_t>(found - titles.begin())];
    // When a title appears twice, the first field keeps the column and each later one is reported.
    if (field_of != Max_Fields) {
      problems.push_back(
          {sheet.File, header.Line, column, "the column \"" + *found + "\" appears twice"});
      continue;
    }
    field_of = field;
  }
  // Column 0 marks a problem of the whole row; Problem_Text then prints only the line.
  for (size_t col = 0; col < titles.size(); ++col)
    if (sheet.Field_Of[col] == Max_Fields)
      problems.push_back(
          {sheet.File, header.Line, 0, "the column \"" + titles[col] + "\" is missing"});
  return problems.size() == before;
}

// Size check for Read_Input_File: nothing for a file within Csv_Size_Limit, otherwise the message
// naming both sizes.
std::optional<std::string> Csv_Size_Problem(std::uint64_t size) {
  if (size <= Csv_Size_Limit)
    return std::nullopt;
  return "the file is " + std::to_string(size) + " bytes; at most " +
         std::to_string(Csv_Size_Limit) + " are read";
}

constexpr Input_Kind Csv_Input{"CSV file", Csv_Size_Limit, &Csv_Size_Problem};

// Reads, parses and checks the shape of one file. Nothing when it cannot be used at all; rows
// of the wrong width are reported and left out.
std::optional<Sheet> Read_Sheet(const fs::path &dir, const char *name,
                                const std::vector<std::string> &titles, size_t max_rows,
                                const char *rows_word, Problems &problems) {
  const fs::path path = dir / name;
  // Problems are filed under the bare file name. The lambda returns nullopt, so `return
  // problem(...)` both reports and ends the read.
  const auto problem = [&](int line, int column, std::string text) {
    problems.push_back({name, line, column, std::move(text)});
    return std::nullopt;
  };
  // Only a regular file within the limit: a FIFO or a device would block or never end.
  const Input_File read = Read_Input_File(path, Csv_Input);
  // A missing file gets its own plain message; any other refusal passes on the reader's Reason.
  if (read.Status == Input_Status::Missing)
    return problem(0, 0, "the file is missing");
  if (!read.Read())
    return problem(0, 0, read.Reason);
  const std::string_view text = Without_Byte_Order_Mark(read.Bytes);
  // Detect_Delimiter chooses the separator from the text itself. max_rows + 1 records leaves room
  // for the header; records beyond that limit come back as First_Line_Beyond.
  const Csv_Parse parse = Parse_Csv(text, Detect_Delimiter(text), max_rows + 1, Max_Fields);
  if (parse.Problem)
    return problem(parse.Problem->Line, parse.Problem->Column, parse.Problem->Text);
  // A file with no records at all has no header to match.
  if (parse.Records.empty())
    return problem(0, 0, "the file holds no header row");
  const size_t before = problems.size();
  for (const Csv_Record &record : parse.Records)
    Check_Text(name, record, problems);
  // Too many rows is reported, but reading goes on so header and row problems also show; the sheet
  // is still refused at the end.
  if (parse.First_Line_Beyond)
    problem(*parse.First_Line_Beyond, 0,
            "more than " + std::to_string(max_rows) + " " + rows_word + "; the table holds " +
                std::to_string(max_rows));
  Sheet sheet;
  sheet.File = name;
  if (!Match_Header(sheet, parse.Records.front(), titles, problems))
    return std::nullopt;
  // The header fixes the width. Every Field_Of entry is below it after a successful match, so
  // Sheet::Cell stays inside each kept row.
  const size_t width = parse.Records.front().Fields.size();
  for (size_t i = 1; i < parse.Records.size(); ++i) {
    const Csv_Record &record = parse.Records[i];
    if (All_Empty(record.Fields))
      continue;
    if (record.Fields.size() != width) {
      // Points at the first field that is missing or extra. With a 5-field header, a 3-field row
      // is reported at column 4 and a 7-field row at column 6.
      const size_t first_wrong = std::min(record.Fields.size(), width) + 1;
      problem(record.Line, static_cast<int>(first_wrong),
              std::to_string(record.Fields.size()) + " fields where the header row has " +
                  std::to_string(width));
      continue;
    }
    sheet.Rows.push_back(record);
  }
  // Any problem in this file (text, row count or width) refuses the whole sheet, so no table is
  // filled from a partly read file.
  if (problems.size() != before)
    return std::nullopt;
  return sheet;
}

// ---------------------------------------------------------------- import: filling the tables

std::optional<bool> Read_Yes_No(std::string_view text) {
  // Accepts only Y, y, N or n after trimming; anything else, including an empty field, gives
  // nothing.
  const std::string_view trimmed = Trim_Blanks(text);
  if (trimmed == "Y" || trimmed == "y")
    return true;
  if (trimmed == "N" || trimmed == "n")
    return false;
  return std::nullopt;
}

template <class List> bool In_List(const List &list, const std::string &text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// Quotes each item and joins them with ", ", for example "A", "B".
template <class List> std::string List_Text(const List &list) {
  std::string text;
  for (const auto &item : list)
    text += std::string(text.empty() ? "" : ", ") + "\"" + item + "\"";
  return text;
}

// Rows are numbered 1, 2, 3 ... from the top: functions and rules refer to functions by that
// number, so a row moved or left out in the spreadsheet must not renumber them silently.
void Check_Row_Number(const Sheet &sheet, size_t row, Problems &problems) {
  // The first kept data row must say 1, the third 3, and so on. Blank rows were already dropped,
  // so they do not shift the count.
  const auto number = Whole_Number(Trim_Blanks(sheet.Cell(row, 0)));
  if (!number || *number != static_cast<int32_t>(row + 1))
    problems.push_back(sheet.Problem(row, 0,
                                     "N must be " + std::to_string(row + 1) +
                                         ": rows are numbered 1, 2, 3 ... from the top"));
}

// Rows may come in any order and are matched to devices by name. Only fields that pass their check
// overwrite the device record.
void Fill_Devices(const Sheet &sheet, Device_Records &devices, Problems &problems) {
  std::array<bool, DALI_Device_Count> seen{};
  for (size_t row = 0; row < sheet.Rows.size(); ++row) {
    const std::string_view name = Trim_Blanks(sheet.Cell(row, Device_Table::Col_Device));
    int n = 0;
    // Linear search over the English device names; n reaching DALI_Device_Count means no name
    // matched.
    while (n < DALI_Device_Count && Device_Name(n) != name)
      ++n;
    if (n == DALI_Device_Count) {
      problems.push_back(sheet.Problem(row, Device_Table::Col_Device,
                                       "\"" + std::string(name) + "\" names no device; \"" +
                                           Device_Name(0) + "\" to \"" +
                                           Device_Name(DALI_Device_Count - 1) + "\" do"));
      continue;
    }
    // A second row for the same device is reported and ignored; the first row's values stay.
    if (seen[static_cast<size_t>(n)]) {
      problems.push_back(
          sheet.Problem(row, Device_Table::Col_Device, Device_Name(n) + " has a row already"));
      continue;
    }
    seen[static_cast<size_t>(n)] = true;
    Device_Record &device = devices[static_cast<size_t>(n)];
    // Enable and Min_Max_Value both take Y or N and are stored back in the normal "Y"/"N" form.
    for (const auto &[col, value] :
         {std::pair{Device_Table::Col_Enable, &device.Enable},
          std::pair{Device_Table::Col_Min_Max_Value, &device.Min_Max_Value}}) {
      const auto yes = Read_Yes_No(sheet.Cell(row, col));
      if (!yes)
        problems.push_back(sheet.Problem(
            row, col, English().Text(Device_Table::Header_Messages[col]) + " must be Y or N"));
      else
        *value = Yes_No(*yes);
    }
    const std::string &recall = sheet.Cell(row, Device_Table::Col_Recall_Level);
    // Recall Level must equal an item exactly; it is not trimmed.
    if (!In_List(Recall_Level_Items, recall))
      problems.push_back(
          sheet.Problem(row, Device_Table::Col_Recall_Level,
                        "Recall Level must be one of " + List_Text(Recall_Level_Items)));
    else
      device.Recall_Level = recall;
  }
  // After all rows, each device without a row is listed, for example "no row for the devices with
  // address 3, 17".
  std::string missing;
  for (int n = 0; n < DALI_Device_Count; ++n)
    if (!seen[static_cast<size_t>(n)])
      missing += (missing.empty() ? "" : ", ") + std::to_string(n);
  if (!missing.empty())
    problems.push_back(
        {sheet.File, sheet.Header_Line, 0, "no row for the devices with address " + missing});
}

// Every text cell is copied into the grid even when a check fails; the import is refused anyway
// while problems remain, and Run_Checks reads these cells.
void Fill_Rules(const Sheet &sheet, Rule_Table &rules, Problems &problems) {
  Grid &cells = rules.Cells();
  for (size_t row = 0; row < sheet.Rows.size(); ++row) {
    const int table_row = static_cast<int>(row) + 1;
    Check_Row_Number(sheet, row, problems);
    // Relies on expected column index equalling table column index, which holds because export and
    // titles both follow Header_Messages order.
    for (int col = Rule_Table::Col_Dev_Sen; col < Rule_Table::Col_Count; ++col)
      cells.Set_Text(col, table_row, sheet.Cell(row, static_cast<size_t>(col)));
    const auto enable = Read_Yes_No(sheet.Cell(row, Rule_Table::Col_Enable));
    if (!enable)
      problems.push_back(sheet.Problem(row, Rule_Table::Col_Enable, "Enable must be Y or N"));
    else
      cells.Cell(Rule_Table::Col_Enable, table_row).Ticked = *enable;
    // The drop-down columns hold one of their items exactly, as the window lets them.
    const std::string &dev_sen = sheet.Cell(row, Rule_Table::Col_Dev_Sen);
    // Dev/Sen, Type and Num Bytes are compared untrimmed; only the emptiness test trims.
    if (Trim_Blanks(dev_sen).empty())
      problems.push_back(sheet.Problem(row, Rule_Table::Col_Dev_Sen,
                                       "Dev/Sen cannot be empty: the rule list ends at the first "
                                       "rule without one, and the rules below it would be lost"));
    else if (!In_List(DevSen, dev_sen))
      problems.push_back(
          sheet.Problem(row, Rule_Table::Col_Dev_Sen, "Dev/Sen must be " + List_Text(DevSen)));
    const std::string &type = sheet.Cell(row, Rule_Table::Col_Type);
    // Type is checked against the list for its Dev/Sen; an empty Type is accepted, and a Dev/Sen
    // outside both lists skips the Type check.
    if (dev_sen == "Device" && !type.empty() && !In_List(DevType, type))
      problems.push_back(sheet.Problem(
          row, Rule_Table::Col_Type, "the Type of a Device must be one of " + List_Text(DevType)));
    if (dev_sen == "Sensor" && !type.empty() && !In_List(SenType, type))
      problems.push_back(sheet.Problem(
          row, Rule_Table::Col_Type, "the Type of a Sensor must be one of " + List_Text(SenType)));
    const std::string &num_bytes = sheet.Cell(row, Rule_Table::Col_Num_Bytes);
    if (!num_bytes.empty() && !In_List(NumBytes, num_bytes))
      problems.push_back(sheet.Problem(row, Rule_Table::Col_Num_Bytes,
                                       "Num Bytes must be empty or " + List_Text(NumBytes)));
  }
}

// Mirrors Fill_Rules: texts copied to table row r + 1, then each drop-down column checked against
// its list.
void Fill_Functions(const Sheet &sheet, Function_Table &functions, Problems &problems) {
  Grid &cells = functions.Cells();
  for (size_t row = 0; row < sheet.Rows.size(); ++row) {
    const int table_row = static_cast<int>(row) + 1;
    Check_Row_Number(sheet, row, problems);
    for (int col = Function_Table::Col_Function; col < Function_Table::Col_Count; ++col)
      cells.Set_Text(col, table_row, sheet.Cell(row, static_cast<size_t>(col)));
    const std::string &function = sheet.Cell(row, Function_Table::Col_Function);
    if (Trim_Blanks(function).empty())
      problems.push_back(sheet.Problem(row, Function_Table::Col_Function,
                                       "Function cannot be empty: the function list ends at the "
                                       "first row without one, and the rows below it would be "
                                       "lost"));
    else if (!In_List(Function_List, function))
      problems.push_back(sheet.Problem(row, Function_Table::Col_Function,
                                       "Function must be one of " + List_Text(Function_List)));
    // Condition and Channel may be empty; otherwise each must be an exact item of its list.
    const std::string &condition = sheet.Cell(row, Function_Table::Col_Condition);
    if (!condition.empty() && !In_List(Condition_List, condition))
      problems.push_back(sheet.Problem(row, Function_Table::Col_Condition,
                                       "Condition must be one of " + List_Text(Condition_List)));
    const std::string &channel = sheet.Cell(row, Function_Table::Col_Channel);
    if (!channel.empty() && !In_List(Channel_List(), channel))
      problems.push_back(sheet.Problem(row, Function_Table::Col_Channel,
                                       "Channel must be empty or one of \"DALI Channel 0\" .. "
                                       "\"DALI Channel 63\", \"DALI Group 1\" .. \"DALI Group "
                                       "16\", \"DALI Broadcast\""));
  }
}

// The checks of OK over every row, each failure placed at its cell in the file.
void Run_Checks(const Sheet &functions_sheet, const Function_Table &functions,
                const Sheet &rules_sheet, const Rule_Table &rules, const MessageTable &messages,
                char separator, Problems &problems) {
  // Check_Functions sets N, and Check_Rules then takes it, so the functions must be checked first.
  int N = 0;
  std::vector<Table_Problem> found =
      Check_Functions(functions, separator, messages, N, Check_Scope::All);
  for (Table_Problem &problem : Check_Rules(rules, N, messages, Check_Scope::All))
    found.push_back(std::move(problem));
  for (const Table_Problem &problem : found) {
    // Each found problem gives a 1-based table row and a table column. Table row r came from sheet
    // row r - 1, and table columns equal expected column indices, so Sheet::Problem finds the file
    // line and column.
    const Sheet &sheet = problem.table == Checked_Table::Functions ? functions_sheet : rules_sheet;
    problems.push_back(sheet.Problem(static_cast<size_t>(problem.row - 1),
                                     static_cast<size_t>(problem.col), problem.text));
  }
}

// Writes both files; when the second cannot be written the first gets its old bytes back, so
// a failed import changes no project file.
void Write_Project(const ProjectFiles &files, const Device_Records &devices,
                   const Function_Table &functions, const Rule_Table &rules, Problems &problems) {
  const std::string dali_name = Utf8_Of(files.File_DALI_Access.filename());
  const std::string dali2_name = Utf8_Of(files.File_DALI2_Access.filename());
  std::error_code ec;
  // The current devices file is read first so it can be put back. A file that exists but cannot be
  // read stops the write before anything changes.
  Input_File old = Read_Input_File(files.File_DALI_Access, Project_Input);
  if (old.Status == Input_Status::Refused) {
    problems.push_back(
        {dali_name, 0, 0, "the file cannot be read (" + old.Reason + "), so it is not replaced"});
    return;
  }
  // An absent file leaves old_bytes empty, so a rollback removes the newly written file instead.
  const std::optional<std::string> old_bytes =
      old.Read() ? std::optional<std::string>(std::move(old.Bytes)) : std::nullopt;
  // When the devices file cannot be saved, the second file is not attempted.
  if (const auto failure = Save_DALI_Access(files.File_DALI_Access, devices)) {
    problems.push_back({dali_name, 0, 0, *failure});
    return;
  }
  // Rollback after the second save fails; errors from the rollback itself are not reported.
  if (const auto failure = Save_DALI2_Access(files.File_DALI2_Access, functions, rules)) {
    problems.push_back({dali2_name, 0, 0, *failure});
    if (old_bytes)
      Write_File_Atomically(files.File_DALI_Access, *old_bytes);
    else
      fs::remove(files.File_DALI_Access, ec);
  }
}

} // namespace

// Gives nothing on success, otherwise one message. Both project files load before the folder is
// created, so a broken project leaves the output folder untouched.
std::optional<std::string> Export_Csv(const fs::path &project_dir, const fs::path &out_dir) {
  std::error_code ec;
  if (!fs::is_directory(project_dir, ec))
    return "\"" + Utf8_Of(project_dir) + "\" is not a folder";
  const ProjectFiles files = Files_Of(project_dir);
  const DALI_Access_Load devices = Load_DALI_Access(files.File_DALI_Access);
  if (devices.problem)
    return devices.problem;
  Function_Table functions;
  Rule_Table rules;
  if (auto problem = Load_DALI2_Access(files.File_DALI2_Access, functions, rules))
    return problem;
  fs::create_directories(out_dir, ec);
  if (ec)
    return "cannot create the folder \"" + Utf8_Of(out_dir) + "\": " + ec.message();
  // The sheets are written in order, each atomically; a failure returns at once, leaving the
  // sheets written before it in place.
  for (const auto &[name, text] : {std::pair{Devices_Csv_Name, Devices_Sheet(devices.devices)},
                                   std::pair{Rules_Csv_Name, Rules_Sheet(rules)},
                                   std::pair{Functions_Csv_Name, Functions_Sheet(functions)}})
    if (auto failure = Write_File_Atomically(out_dir / name, text))
      return "cannot write \"" + Utf8_Of(out_dir / name) + "\": " + *failure;
  return std::nullopt;
}

std::string Problem_Text(const Csv_Problem &problem) {
  std::string text = problem.File;
  if (problem.Line > 0)
    text += ":" + std::to_string(problem.Line);
  if (problem.Line > 0 && problem.Column > 0)
    text += ":" + std::to_string(problem.Column);
  return text + ": " + problem.Text;
}

// All three files are read and filled even after failures, so one run reports every file's
// problems.
Import_Result Import_Csv(const fs::path &project_dir, const fs::path &in_dir,
                         const MessageTable &messages, char separator) {
  Import_Result result;
  Problems &problems = result.Problems;
  std::error_code ec;
  if (!fs::is_directory(project_dir, ec)) {
    problems.push_back({Utf8_Of(project_dir), 0, 0, "not a folder"});
    return result;
  }
  Device_Records devices;
  Rule_Table rules;
  Function_Table functions;
  const auto devices_sheet =
      Read_Sheet(in_dir, Devices_Csv_Name, Titles(Device_Table::Header_Messages), DALI_Device_Count,
                 "devices", problems);
  if (devices_sheet)
    Fill_Devices(*devices_sheet, devices, problems);
  const auto rules_sheet = Read_Sheet(in_dir, Rules_Csv_Name, Titles(Rule_Table::Header_Messages),
                                      Rule_Rows, "rules", problems);
  if (rules_sheet)
    Fill_Rules(*rules_sheet, rules, problems);
  const auto functions_sheet =
      Read_Sheet(in_dir, Functions_Csv_Name, Titles(Function_Table::Header_Messages), Function_Rows,
                 "functions", problems);
  if (functions_sheet)
    Fill_Functions(*functions_sheet, functions, problems);
  // The checks of OK make sense only over tables read whole.
  if (!problems.empty())
    return result;
  Run_Checks(*functions_sheet, functions, *rules_sheet, rules, messages, separator, problems);
  // The project is written only when the checks found nothing either.
  if (problems.empty())
    Write_Project(Files_Of(project_dir), devices, functions, rules, problems);
  return result;
}

// Uses the English message table and the separator from Decimal_Separator.
Import_Result Import_Csv(const fs::path &project_dir, const fs::path &in_dir) {
  return Import_Csv(project_dir, in_dir, English(), Decimal_Separator());
}
