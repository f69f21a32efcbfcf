/*
 * Turns the three project tables into rows of texts for export, and reads such rows back into
 * fresh tables for import. An import runs Tables_From_Sheets, then Shape_Sheet per sheet
 * (Check_Text, Drop_Empty_Trailing_Columns, Match_Header and the row widths), then Fill_Devices,
 * Fill_Rules or Fill_Functions, and last Run_Checks. A Sheet maps each title's index, which is
 * also the table's column index, to the field holding it, and its Rows[i] becomes table row i + 1.
 * Run_Checks relies on both mappings to place a check's failure back at its cell. Problems from
 * all sheets gather in one list, and the checks run only while that list is empty.
 */
#include "exchange/ExchangeTables.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/TrimBlanks.h"
#include "common/WholeNumber.h"
#include "dali/ChoiceLists.h"
#include "dali/DaliChecks.h"
#include "dali/DeviceTable.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "localisation/TextDecoding.h"

namespace {

using Problems = std::vector<Exchange_Problem>;

// Facts_Of indexes this array by the Sheet_Kind value, so the entries must stay in enumerator
// order. Rules and Functions hold Row_Count - 1 data rows because their data starts at grid row 1.
constexpr Sheet_Facts Facts[] = {
    {"Devices", Devices_Csv_Name, DALI_Device_Count, "devices"},
    {"Rules", Rules_Csv_Name, Rule_Table::Row_Count - 1, "rules"},
    {"Functions", Functions_Csv_Name, Function_Table::Row_Count - 1, "functions"},
};

// The titles are always the English texts, whatever language the window shows, so a file exported
// in one language imports in another.
template <size_t N> std::vector<std::string> Titles(const int (&messages)[N]) {
  std::vector<std::string> titles;
  for (const int message : messages)
    titles.push_back(English_Messages().Text(message));
  return titles;
}

// Device n, counted from 0, is named by message First_Device_Message + n.
std::string Device_Name(int n) {
  return English_Messages().Text(Device_Table::First_Device_Message + n);
}

std::string Hex_Byte(unsigned char byte) {
  char text[8];
  // "0x" and two hex digits plus the NUL take 5 of the 8 bytes, so the text is never cut.
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

const char *Yes_No(bool yes) {
  return yes ? "Y" : "N";
}

// ---------------------------------------------------------------- export

std::vector<std::vector<std::string>> Device_Rows(const Device_Records &devices) {
  // One row per short address, 0 to DALI_Device_Count - 1, in address order; the device's texts
  // are written as stored.
  std::vector<std::vector<std::string>> rows;
  for (int n = 0; n < DALI_Device_Count; ++n) {
    const Device_Record &device = devices[static_cast<size_t>(n)];
    rows.push_back({Device_Name(n), device.Enable, device.Min_Max_Value, device.Recall_Level});
  }
  return rows;
}

std::vector<std::vector<std::string>> Rule_Rows(const Rule_Table &rules) {
  const Grid &cells = rules.Cells();
  std::vector<std::vector<std::string>> rows;
  // Only the rows up to Rule_List_Length are written; the first field is the row number and the
  // second the Enable tick as "Y" or "N".
  for (int row = 1; row <= rules.Rule_List_Length(); ++row) {
    std::vector<std::string> fields{std::to_string(row),
                                    Yes_No(cells.Cell(Rule_Table::Col_Enable, row).Ticked)};
    // The text columns follow in table order, so field k of a row is table column k, which is what
    // Fill_Rules reads back.
    for (int col = Rule_Table::Col_Dev_Sen; col < Rule_Table::Col_Count; ++col)
      fields.push_back(cells.Text(col, row));
    rows.push_back(std::move(fields));
  }
  return rows;
}

std::vector<std::vector<std::string>> Function_Rows(const Function_Table &functions) {
  const Grid &cells = functions.Cells();
  std::vector<std::vector<std::string>> rows;
  // Same layout as Rule_Rows without Enable: N, then the text columns from Col_Function on.
  for (int row = 1; row <= functions.Function_List_Length(); ++row) {
    std::vector<std::string> fields{std::to_string(row)};
    for (int col = Function_Table::Col_Function; col < Function_Table::Col_Count; ++col)
      fields.push_back(cells.Text(col, row));
    rows.push_back(std::move(fields));
  }
  return rows;
}

// ---------------------------------------------------------------- import: the shape of a sheet

// A sheet whose header row matched the expected titles: for each expected column, the field
// that holds it, and the data rows (rows of empty fields left out).
struct Sheet {
  // Name and kind of the place, copied into every Exchange_Problem this sheet makes.
  std::string File;
  bool In_Workbook = false;
  // The line of the header row, where problems that belong to no data row, such as a missing
  // column, are placed.
  int Header_Line = 1;
  // Indexed by title (and so by table column); holds the field number, counted from 0, or No_Field
  // until Match_Header finds the title.
  std::vector<size_t> Field_Of;
  // Only the data rows that passed the width check; blank rows are left out, so an index here is
  // not a line number.
  std::vector<Csv_Record> Rows;

  const std::string &Cell(size_t row, size_t col) const { return Rows[row].Fields[Field_Of[col]]; }
  // The field number counted from 1, as a problem shows it.
  int Column(size_t col) const { return static_cast<int>(Field_Of[col]) + 1; }
  // Places a problem at a data row's own line and the field of `col`, whatever order the columns
  // have in the file.
  Exchange_Problem Problem(size_t row, size_t col, std::string text) const {
    return {File, Rows[row].Line, Column(col), std::move(text), In_Workbook};
  }
  Exchange_Problem Problem_At(int line, int column, std::string text) const {
    return {File, line, column, std::move(text), In_Workbook};
  }
};

// No sheet of ours has more than 13 columns; a field number this high marks "not found".
constexpr size_t No_Field = static_cast<size_t>(-1);

// Blanks count as empty, and a record with no fields is empty too.
bool All_Empty(const std::vector<std::string> &fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](const std::string &field) { return Trim_Blanks(field).empty(); });
}

// Text a project file can hold: UTF-8 without control characters other than tab, CR and LF,
// and without a byte-order mark, which a copied formula or a pasted text can leave in a cell
// unseen.
void Check_Text(const Sheet &sheet, const Csv_Record &record, Problems &problems) {
  // Runs before the header is matched, so `column` is the raw field number and not a title's
  // index.
  for (size_t i = 0; i < record.Fields.size(); ++i) {
    const std::string &field = record.Fields[i];
    const int column = static_cast<int>(i) + 1;
    // Each field gets at most one problem: a UTF-8 failure skips the other two checks, and a
    // byte-order mark skips the control-character scan.
    if (!Is_Valid_Utf8(field)) {
      problems.push_back(sheet.Problem_At(record.Line, column,
                                          "the text is not UTF-8; save the file as CSV in UTF-8"));
      continue;
    }
    if (field.find("\xEF\xBB\xBF") != std::string::npos) {
      problems.push_back(sheet.Problem_At(
          record.Line, column,
          "the text holds an invisible byte-order mark (U+FEFF); type the value again"));
      continue;
    }
    // Bytes 0x20 and above pass here, UTF-8 having been checked already; the scan stops at the
    // first bad byte, so "a\x01b\x02" is reported once, as 0x01.
    for (const char c : field)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') {
        problems.push_back(sheet.Problem_At(record.Line, column,
                                            "the control character " +
                                                Hex_Byte(static_cast<unsigned char>(c)) +
                                                " cannot be stored"));
        break;
      }
  }
}

// Records too short to reach `field` count as empty there. The header record is included, so a
// column with a title is never empty.
bool Column_Empty(const std::vector<Csv_Record> &records, size_t field) {
  return std::all_of(records.begin(), records.end(), [&](const Csv_Record &record) {
    return record.Fields.size() <= field || Trim_Blanks(record.Fields[field]).empty();
  });
}

// Matches the header row to the titles: every title once, no other column with values.
bool Match_Header(Sheet &sheet, const std::vector<Csv_Record> &records,
                  const std::vector<std::string> &titles, Problems &problems) {
  // Needs at least one record; Shape_Sheet returns early when there is none.
  const Csv_Record &header = records.front();
  // Problems counted before, so the result tells whether this header added any, whatever earlier
  // checks reported.
  const size_t before = problems.size();
  sheet.Header_Line = header.Line;
  // Every title starts as not found.
  sheet.Field_Of.assign(titles.size(), No_Field);
  for (size_t field = 0; field < header.Fields.size(); ++field) {
    const std::string_view title = Trim_Blanks(header.Fields[field]);
    const int column = static_cast<int>(field) + 1;
    // An empty column between others (a spreadsheet user's spacer) is no column.
    if (title.empty() && Column_Empty(records, field))
      continue;
    // An exact, case-sensitive match after trimming blanks: "enable" does not match "Enable".
    const auto found = std::find(titles.begin(), titles.end(), title);
    if (found == titles.end()) {
      problems.push_back(
          sheet.Problem_At(header.Line, column,
                           title.empty() ? "a column without a title holds values"
                                         : "unknown column title \"" + std::string(title) + "\""));
      continue;
    }
    // The title's index in `titles`, which is the table column index, chooses the slot.
    size_t &field_of = sheet.Field_Of[static_cast<size_t>(found - titles.begin())];
    if (field_of != No_Field) {
      problems.push_back(
          sheet.Problem_At(header.Line, column, "the column \"" + *found + "\" appears twice"));
      continue;
    }
    // The first column with a title wins; a later duplicate is reported and ignored.
    field_of = field;
  }
  // Column 0 means the problem has no column: only the header line is shown.
  for (size_t col = 0; col < titles.size(); ++col)
    if (sheet.Field_Of[col] == No_Field)
      problems.push_back(
          sheet.Problem_At(header.Line, 0, "the column \"" + titles[col] + "\" is missing"));
  return problems.size() == before;
}

// Spreadsheets often save a few empty columns after the last one: a column beyond the last
// titled one whose cells are all empty is no column.
void Drop_Empty_Trailing_Columns(std::vector<Csv_Record> &records) {
  // Width is the longest record, header included.
  size_t width = 0;
  for (const Csv_Record &record : records)
    width = std::max(width, record.Fields.size());
  // Stops at the first column from the right that holds anything, so an empty column between
  // titled ones stays for Match_Header.
  while (width > 0 && Column_Empty(records, width - 1))
    --width;
  for (Csv_Record &record : records)
    if (record.Fields.size() > width)
      record.Fields.resize(width);
}

// Checks the text and the shape of one sheet. Nothing when it cannot be used; rows of the
// wrong width are reported.
std::optional<Sheet> Shape_Sheet(Sheet_Text text, Sheet_Kind kind, Problems &problems) {
  // `text` is taken by value, so its records can be trimmed and moved into the Sheet.
  const Sheet_Facts &facts = Facts_Of(kind);
  Sheet sheet;
  sheet.File = text.Name;
  sheet.In_Workbook = text.In_Workbook;
  // With no header row there is nothing to match: stop at once.
  if (text.Records.empty()) {
    problems.push_back(sheet.Problem_At(
        0, 0, "the " + std::string(text.In_Workbook ? "sheet" : "file") + " holds no header row"));
    return std::nullopt;
  }
  const size_t before = problems.size();
  // Every record, header and blank rows included, is checked for its text.
  for (const Csv_Record &record : text.Records)
    Check_Text(sheet, record, problems);
  // Too many rows is reported but shaping goes on, so the same pass can also report the header and
  // row widths.
  if (text.First_Line_Beyond)
    problems.push_back(sheet.Problem_At(*text.First_Line_Beyond, 0,
                                        "more than " + std::to_string(facts.Max_Rows) + " " +
                                            facts.Rows_Word + "; the table holds " +
                                            std::to_string(facts.Max_Rows)));
  Drop_Empty_Trailing_Columns(text.Records);
  // Without all titles the fields cannot be mapped, so the rows are not looked at.
  if (!Match_Header(sheet, text.Records, Titles_Of(kind), problems))
    return std::nullopt;
  // The header's width after trailing empty columns were dropped is the width every data row must
  // have.
  const size_t width = text.Records.front().Fields.size();
  for (size_t i = 1; i < text.Records.size(); ++i) {
    Csv_Record &record = text.Records[i];
    // Blank rows are not kept, so data row numbers count only rows with values; Check_Row_Number
    // makes any gap show.
    if (All_Empty(record.Fields))
      continue;
    // A workbook row leaves its empty cells at the end out.
    if (text.In_Workbook && record.Fields.size() < width)
      record.Fields.resize(width);
    // In a CSV file a short row and a long row are both wrong.
    if (record.Fields.size() != width) {
      // The first field that is missing or extra: with a header of 5 fields, a row of 3 is placed
      // at column 4 and a row of 7 at column 6.
      const size_t first_wrong = std::min(record.Fields.size(), width) + 1;
      problems.push_back(sheet.Problem_At(record.Line, static_cast<int>(first_wrong),
                                          std::to_string(record.Fields.size()) +
                                              " fields where the header row has " +
                                              std::to_string(width)));
      continue;
    }
    sheet.Rows.push_back(std::move(record));
  }
  // Any problem found for this sheet, in text, row count, header or widths, makes it unusable.
  if (problems.size() != before)
    return std::nullopt;
  return sheet;
}

// ---------------------------------------------------------------- import: filling the tables

std::optional<bool> Read_Yes_No(std::string_view text) {
  // Only the single letters, in either case, after trimming: "Yes" and "1" are refused.
  const std::string_view trimmed = Trim_Blanks(text);
  if (trimmed == "Y" || trimmed == "y")
    return true;
  if (trimmed == "N" || trimmed == "n")
    return false;
  return std::nullopt;
}

// An exact comparison without trimming: " 2" does not match "2".
template <class List> bool In_List(const List &list, const std::string &text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

bool Same_Ignoring_Case(std::string_view a, std::string_view b) {
  // The lengths must be equal first; then the bytes are compared after std::tolower, so only ASCII
  // letters differ by case here.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A choice cell names an item of its list as OK's checks and the compiler take it: letter case
// and blanks around it aside ("Function null", "When Equal To Value", "Dim up"). It is stored as
// typed; the change list shows a change of case like any other.
template <class List> bool Names_Item(const List &list, const std::string &text) {
  const std::string_view trimmed = Trim_Blanks(text);
  return std::any_of(list.begin(), list.end(),
                     [trimmed](const auto &item) { return Same_Ignoring_Case(item, trimmed); });
}

// Each item in quotes, separated by ", ": {"A", "B"} gives "\"A\", \"B\""; an empty list gives "".
template <class List> std::string List_Text(const List &list) {
  std::string text;
  for (const auto &item : list)
    text += std::string(text.empty() ? "" : ", ") + "\"" + item + "\"";
  return text;
}

// Rows are numbered 1, 2, 3 ... from the top: functions and rules refer to functions by that
// number, so a row moved or left out in the spreadsheet must not renumber them silently.
void Check_Row_Number(const Sheet &sheet, size_t row, Problems &problems) {
  // Row index 0 must say 1, and so on: the N of the k-th data row kept, counted from 1, must be k
  // after trimming.
  const auto number = Whole_Number(Trim_Blanks(sheet.Cell(row, 0)));
  if (!number || *number != static_cast<int32_t>(row + 1))
    problems.push_back(sheet.Problem(row, 0,
                                     "N must be " + std::to_string(row + 1) +
                                         ": rows are numbered 1, 2, 3 ... from the top"));
}

void Fill_Devices(const Sheet &sheet, Device_Records &devices, Problems &problems) {
  // Which addresses already have a row, so a second row for one address is refused and addresses
  // without a row can be listed.
  std::array<bool, DALI_Device_Count> seen{};
  for (size_t row = 0; row < sheet.Rows.size(); ++row) {
    const std::string_view name = Trim_Blanks(sheet.Cell(row, Device_Table::Col_Device));
    int n = 0;
    // A linear search over the names by exact match after trimming; finding none leaves n at
    // DALI_Device_Count.
    while (n < DALI_Device_Count && Device_Name(n) != name)
      ++n;
    if (n == DALI_Device_Count) {
      problems.push_back(sheet.Problem(row, Device_Table::Col_Device,
                                       "\"" + std::string(name) + "\" names no device; \"" +
                                           Device_Name(0) + "\" to \"" +
                                           Device_Name(DALI_Device_Count - 1) + "\" do"));
      continue;
    }
    if (seen[static_cast<size_t>(n)]) {
      problems.push_back(
          sheet.Problem(row, Device_Table::Col_Device, Device_Name(n) + " has a row already"));
      continue;
    }
    seen[static_cast<size_t>(n)] = true;
    // Fields are overwritten one at a time, only where their value is valid; the problems list
    // still makes the import fail.
    Device_Record &device = devices[static_cast<size_t>(n)];
    // Enable and Min_Max_Value are both read as Y or N and stored as "Y" or "N", so "y " is kept
    // as "Y".
    for (const auto &[col, value] :
         {std::pair{Device_Table::Col_Enable, &device.Enable},
          std::pair{Device_Table::Col_Min_Max_Value, &device.Min_Max_Value}}) {
      const auto yes = Read_Yes_No(sheet.Cell(row, col));
      if (!yes)
        problems.push_back(sheet.Problem(
            row, col,
            English_Messages().Text(Device_Table::Header_Messages[col]) + " must be Y or N"));
      else
        *value = Yes_No(*yes);
    }
    // Recall Level must equal an item exactly, untrimmed and in the same case, and is stored as
    // typed.
    const std::string &recall = sheet.Cell(row, Device_Table::Col_Recall_Level);
    if (!In_List(Recall_Level_Items, recall))
      problems.push_back(
          sheet.Problem(row, Device_Table::Col_Recall_Level,
                        "Recall Level must be one of " + List_Text(Recall_Level_Items)));
    else
      device.Recall_Level = recall;
  }
  // Missing addresses are listed as numbers, such as "3, 17", in one problem at the header line.
  std::string missing;
  for (int n = 0; n < DALI_Device_Count; ++n)
    if (!seen[static_cast<size_t>(n)])
      missing += (missing.empty() ? "" : ", ") + std::to_string(n);
  if (!missing.empty())
    problems.push_back(
        sheet.Problem_At(sheet.Header_Line, 0, "no row for the devices with address " + missing));
}

void Fill_Rules(const Sheet &sheet, Rule_Table &rules, Problems &problems) {
  Grid &cells = rules.Cells();
  for (size_t row = 0; row < sheet.Rows.size(); ++row) {
    // Grid row 0 is not a data row, so data row index 0 fills table row 1.
    const int table_row = static_cast<int>(row) + 1;
    Check_Row_Number(sheet, row, problems);
    // The texts are copied as typed before they are checked; Enable, which comes before
    // Col_Dev_Sen, is set from the tick below.
    for (int col = Rule_Table::Col_Dev_Sen; col < Rule_Table::Col_Count; ++col)
      cells.Set_Text(col, table_row, sheet.Cell(row, static_cast<size_t>(col)));
    const auto enable = Read_Yes_No(sheet.Cell(row, Rule_Table::Col_Enable));
    if (!enable)
      problems.push_back(sheet.Problem(row, Rule_Table::Col_Enable, "Enable must be Y or N"));
    else
      cells.Cell(Rule_Table::Col_Enable, table_row).Ticked = *enable;
    // The drop-down columns hold one of their items exactly, as the window lets them.
    const std::string &dev_sen = sheet.Cell(row, Rule_Table::Col_Dev_Sen);
    // Blank Dev/Sen is reported on its own reason; otherwise it must name a DevSen item, case and
    // surrounding blanks aside.
    if (Trim_Blanks(dev_sen).empty())
      problems.push_back(sheet.Problem(row, Rule_Table::Col_Dev_Sen,
                                       "Dev/Sen cannot be empty: the rule list ends at the first "
                                       "rule without one, and the rules below it would be lost"));
    else if (!Names_Item(DevSen, dev_sen))
      problems.push_back(
          sheet.Problem(row, Rule_Table::Col_Dev_Sen, "Dev/Sen must be " + List_Text(DevSen)));
    // Which list, as OK's check decides it: "Device" exactly, trimmed; anything else is a sensor.
    const std::string &type = sheet.Cell(row, Rule_Table::Col_Type);
    // Dev/Sen typed in another case, such as "device", passes the check above but is taken as a
    // sensor here.
    const bool device = Trim_Blanks(dev_sen) == "Device";
    // An empty Type is allowed for both kinds.
    if (device && !type.empty() && !Names_Item(DevType, type))
      problems.push_back(sheet.Problem(
          row, Rule_Table::Col_Type, "the Type of a Device must be one of " + List_Text(DevType)));
    // The sensor check applies only when Dev/Sen names an item, so a bad Dev/Sen does not also
    // give a Type problem.
    if (!device && Names_Item(DevSen, dev_sen) && !type.empty() && !Names_Item(SenType, type))
      problems.push_back(sheet.Problem(
          row, Rule_Table::Col_Type, "the Type of a Sensor must be one of " + List_Text(SenType)));
    const std::string &num_bytes = sheet.Cell(row, Rule_Table::Col_Num_Bytes);
    // A number, read as one: " 2" or "2 " is no item, whatever the compiler would make of it.
    if (!num_bytes.empty() && !In_List(NumBytes, num_bytes))
      problems.push_back(sheet.Problem(row, Rule_Table::Col_Num_Bytes,
                                       "Num Bytes must be empty or " + List_Text(NumBytes)));
  }
}

void Fill_Functions(const Sheet &sheet, Function_Table &functions, Problems &problems) {
  // Same steps as Fill_Rules: row numbers, texts copied as typed, then each choice column checked.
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
    else if (!Names_Item(Function_List, function))
      problems.push_back(sheet.Problem(row, Function_Table::Col_Function,
                                       "Function must be one of " + List_Text(Function_List)));
    const std::string &condition = sheet.Cell(row, Function_Table::Col_Condition);
    // An empty Condition is allowed; one with text must name an item of Condition_List.
    if (!condition.empty() && !Names_Item(Condition_List, condition))
      problems.push_back(sheet.Problem(row, Function_Table::Col_Condition,
                                       "Condition must be one of " + List_Text(Condition_List)));
    const std::string &channel = sheet.Cell(row, Function_Table::Col_Channel);
    // The message spells out the channel ranges rather than listing every item of Channel_List.
    if (!channel.empty() && !Names_Item(Channel_List(), channel))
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
  // Check_Functions runs first, and the N it was given goes on to Check_Rules.
  int N = 0;
  std::vector<Table_Problem> found =
      Check_Functions(functions, separator, messages, N, Check_Scope::All);
  for (Table_Problem &problem : Check_Rules(rules, N, messages, Check_Scope::All))
    found.push_back(std::move(problem));
  for (const Table_Problem &problem : found) {
    // A problem reports a table row counted from 1 and a table column; row - 1 is the index into
    // that sheet's Rows and the column goes through Field_Of, which places it at the cell in the
    // file.
    const Sheet &sheet = problem.table == Checked_Table::Functions ? functions_sheet : rules_sheet;
    problems.push_back(sheet.Problem(static_cast<size_t>(problem.row - 1),
                                     static_cast<size_t>(problem.col), problem.text));
  }
}

} // namespace

const Sheet_Facts &Facts_Of(Sheet_Kind kind) {
  // The enum value is the array index, so it must be one of the three kinds.
  return Facts[static_cast<size_t>(kind)];
}

std::vector<std::string> Titles_Of(Sheet_Kind kind) {
  // Functions leaves the switch, so every path returns titles.
  switch (kind) {
  case Sheet_Kind::Devices:
    return Titles(Device_Table::Header_Messages);
  case Sheet_Kind::Rules:
    return Titles(Rule_Table::Header_Messages);
  case Sheet_Kind::Functions:
    break;
  }
  return Titles(Function_Table::Header_Messages);
}

Sheet_Content Sheet_Of(const Project_Tables &tables, Sheet_Kind kind) {
  // Titles and rows come from the same table column order, so an export reads back through
  // Match_Header.
  switch (kind) {
  case Sheet_Kind::Devices:
    return {Titles_Of(kind), Device_Rows(tables.Devices)};
  case Sheet_Kind::Rules:
    return {Titles_Of(kind), Rule_Rows(tables.Rules)};
  case Sheet_Kind::Functions:
    break;
  }
  return {Titles_Of(kind), Function_Rows(tables.Functions)};
}

std::unique_ptr<Project_Tables> Tables_From_Sheets(Sheet_Texts sheets, const MessageTable &messages,
                                                   char separator,
                                                   std::vector<Exchange_Problem> &problems) {
  // Fresh tables: what no sheet row sets keeps the tables' defaults.
  auto tables = std::make_unique<Project_Tables>();
  // Indexed like `sheets`, by Sheet_Kind.
  std::optional<Sheet> shaped[3];
  for (const Sheet_Kind kind : Sheet_Kinds) {
    const size_t index = static_cast<size_t>(kind);
    // An empty entry comes with its problem already listed, so it is only skipped here.
    if (!sheets[index])
      continue;
    // A sheet is filled only when shaped without problems; the other sheets are still shaped and
    // filled, so one pass reports them all.
    shaped[index] = Shape_Sheet(std::move(*sheets[index]), kind, problems);
    if (!shaped[index])
      continue;
    switch (kind) {
    case Sheet_Kind::Devices:
      Fill_Devices(*shaped[index], tables->Devices, problems);
      break;
    case Sheet_Kind::Rules:
      Fill_Rules(*shaped[index], tables->Rules, problems);
      break;
    case Sheet_Kind::Functions:
      Fill_Functions(*shaped[index], tables->Functions, problems);
      break;
    }
  }
  // The checks of OK make sense only over tables read whole.
  if (!problems.empty())
    return nullptr;
  // Both entries hold a sheet here, since an empty problem list means every sheet was read and
  // shaped. The Devices sheet takes no part in these checks.
  Run_Checks(*shaped[static_cast<size_t>(Sheet_Kind::Functions)], tables->Functions,
             *shaped[static_cast<size_t>(Sheet_Kind::Rules)], tables->Rules, messages, separator,
             problems);
  if (!problems.empty())
    return nullptr;
  return tables;
}
