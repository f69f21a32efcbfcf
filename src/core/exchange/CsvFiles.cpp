#include "exchange/CsvFiles.h"

#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "common/TrimBlanks.h"
#include "exchange/CellText.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Byte_Order_Mark = "\xEF\xBB\xBF";
// No file of ours has more than 13 columns; more fields than this is not one of them.
constexpr size_t Max_Fields = 64;

std::string Csv_Text(const Sheet_Content &sheet) {
  std::string text(Byte_Order_Mark);
  text += Csv_Line(sheet.Titles);
  for (const std::vector<std::string> &row : sheet.Rows)
    text += Csv_Line(row);
  return text;
}

std::optional<std::string> Csv_Size_Problem(std::uint64_t size) {
  if (size <= Csv_Size_Limit)
    return std::nullopt;
  return "the file is " + std::to_string(size) + " bytes; at most " +
         std::to_string(Csv_Size_Limit) + " are read";
}

constexpr Input_Kind Csv_Input{"CSV file", Csv_Size_Limit, &Csv_Size_Problem};

// The encodings and the first line some spreadsheets write that are no UTF-8 CSV of ours:
// named, so the user knows which save option to change.
std::optional<std::string> Foreign_Form(std::string_view text) {
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF" ||
      (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0')))
    return "the file is UTF-16 (\"Unicode text\"); save it as CSV in UTF-8";
  const std::string_view first_line = text.substr(0, text.find_first_of("\r\n"));
  if (first_line.size() >= 4 &&
      (first_line.substr(0, 4) == "sep=" || first_line.substr(0, 4) == "SEP="))
    return "the file begins with a \"" + std::string(Trim_Blanks(first_line)) +
           "\" line, which only Excel understands; delete that line";
  return std::nullopt;
}

// Line ends as the reader counts them: CR LF, LF or a lone CR.
int Line_Ends(std::string_view text) {
  int ends = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
      ++ends;
  return ends;
}

// The place and reason of the first text the import would refuse, as "rules.csv:3:13: ...".
std::optional<std::string> Export_Problem(const Sheet_Content &sheet, Sheet_Kind kind) {
  const auto problem = First_Export_Problem(sheet);
  if (!problem)
    return std::nullopt;
  int line = 2; // the header row is line 1
  for (size_t row = 0; row < problem->Row; ++row) {
    for (const std::string &field : sheet.Rows[row])
      line += Line_Ends(field);
    ++line;
  }
  return Problem_Text(
      {Facts_Of(kind).Csv_Name, line, static_cast<int>(problem->Column) + 1, problem->Text});
}

// Cells a workbook could not hold are refused by the import whatever the file.
void Check_Cell_Lengths(const Sheet_Facts &facts, const Csv_Parse &parse,
                        std::vector<Exchange_Problem> &problems) {
  for (const Csv_Record &record : parse.Records)
    for (size_t i = 0; i < record.Fields.size(); ++i)
      if (const size_t units = Utf16_Length(record.Fields[i]); units > Workbook_Cell_Limit)
        problems.push_back(
            {facts.Csv_Name, record.Line, static_cast<int>(i) + 1, Too_Long_For_A_Cell(units)});
}

std::optional<Sheet_Text> Read_Csv_File(const fs::path &dir, Sheet_Kind kind,
                                        std::vector<Exchange_Problem> &problems) {
  const char *name = Facts_Of(kind).Csv_Name;
  // Only a regular file within the limit: a FIFO or a device would block or never end.
  const Input_File read = Read_Input_File(dir / name, Csv_Input);
  if (read.Read())
    return Parse_Csv_File(kind, read.Bytes, problems);
  problems.push_back(
      {name, 0, 0, read.Status == Input_Status::Missing ? "the file is missing" : read.Reason});
  return std::nullopt;
}

} // namespace

std::string Csv_File_Bytes(const Project_Tables &tables, Sheet_Kind kind) {
  return Csv_Text(Sheet_Of(tables, kind));
}

std::optional<Sheet_Text> Parse_Csv_File(Sheet_Kind kind, std::string_view bytes,
                                         std::vector<Exchange_Problem> &problems) {
  const Sheet_Facts &facts = Facts_Of(kind);
  const auto problem = [&](int line, int column, std::string text) {
    problems.push_back({facts.Csv_Name, line, column, std::move(text)});
    return std::nullopt;
  };
  if (const auto foreign = Foreign_Form(bytes))
    return problem(1, 0, *foreign);
  const std::string_view text = Without_Byte_Order_Mark(bytes);
  const Csv_Parse parse = Parse_Csv(text, Detect_Delimiter(text), facts.Max_Rows + 1, Max_Fields);
  if (parse.Problem)
    return problem(parse.Problem->Line, parse.Problem->Column, parse.Problem->Text);
  const size_t before = problems.size();
  Check_Cell_Lengths(facts, parse, problems);
  if (problems.size() != before)
    return std::nullopt;
  return Sheet_Text{facts.Csv_Name, false, parse.Records, parse.First_Line_Beyond};
}

std::optional<std::string> Write_Csv_Files(const Project_Tables &tables, const fs::path &out_dir) {
  // Every file is checked before the first is written: an export that the import would refuse
  // writes nothing.
  for (const Sheet_Kind kind : Sheet_Kinds)
    if (auto problem = Export_Problem(Sheet_Of(tables, kind), kind))
      return problem;
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (ec)
    return "cannot create the folder \"" + Utf8_Of(out_dir) + "\": " + ec.message();
  for (const Sheet_Kind kind : Sheet_Kinds) {
    const fs::path file = out_dir / Facts_Of(kind).Csv_Name;
    if (auto failure = Write_File_Atomically(file, Csv_File_Bytes(tables, kind)))
      return "cannot write \"" + Utf8_Of(file) + "\": " + *failure;
  }
  return std::nullopt;
}

Sheet_Texts Read_Csv_Files(const fs::path &in_dir, std::vector<Exchange_Problem> &problems) {
  Sheet_Texts sheets;
  for (const Sheet_Kind kind : Sheet_Kinds)
    sheets[static_cast<size_t>(kind)] = Read_Csv_File(in_dir, kind, problems);
  return sheets;
}
