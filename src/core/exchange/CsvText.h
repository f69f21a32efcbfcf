#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Comma-separated values as RFC 4180 describes them: records end with CR LF (LF or a lone CR
// are read too), a field holding the delimiter, a quote, CR or LF is enclosed in quotes, and a
// quote inside such a field is doubled.

// One record and the line (counted from 1) on which it begins; a quoted field may hold line
// breaks, so a record can span several lines.
struct Csv_Record {
  int Line = 0;
  std::vector<std::string> Fields;
};

// Where the text stops being CSV: line, field number (from 1) and what is wrong.
struct Csv_Syntax_Problem {
  int Line = 0;
  int Column = 0;
  std::string Text;
};

struct Csv_Parse {
  std::vector<Csv_Record> Records;
  std::optional<Csv_Syntax_Problem> Problem;
  // Set when there were more than the allowed records; reading stopped at the first beyond.
  std::optional<int> First_Line_Beyond;
};

// Reads `text` (without a byte-order mark). Records that hold nothing (an empty line, or
// delimiters only: a spreadsheet's empty row) are skipped and not counted. At most
// `max_records` records and `max_fields` fields per record are taken, so a huge or hostile
// file cannot take much memory. A NUL byte is a problem: no text cell holds one.
Csv_Parse Parse_Csv(std::string_view text, char delimiter, size_t max_records, size_t max_fields);

// The delimiter of a file, told from its first record: ";" when it holds more semicolons than
// commas outside quotes (spreadsheets in many locales write ";"), "," otherwise.
char Detect_Delimiter(std::string_view text);

// Drops a UTF-8 byte-order mark from the front, if there is one.
std::string_view Without_Byte_Order_Mark(std::string_view text);

// One record: the fields joined by `delimiter`, each quoted when it must be, when it holds a
// "," ";" or tab (a reader may split at any of them) or when it begins or ends with a blank
// (which some readers would drop), ended by CR LF.
std::string Csv_Line(const std::vector<std::string> &fields, char delimiter = ',');
