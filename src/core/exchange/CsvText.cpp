/*
 * Reads and writes CSV text. Parse_Csv walks the text once, one field per turn. It counts physical
 * lines, so each record and problem names the line it starts on even when a quoted field spans
 * lines. It stops at the first syntax error, keeping the records read before it. Detect_Delimiter
 * picks "," or ";" from the first line. Csv_Line writes one record, quoting fields where needed.
 */
#include "exchange/CsvText.h"

namespace {

constexpr std::string_view Byte_Order_Mark = "\xEF\xBB\xBF";

bool Line_End(char c) {
  return c == '\r' || c == '\n';
}

// Moves past one line end (CR LF, LF or CR) at `pos`.
size_t After_Line_End(std::string_view text, size_t pos) {
  // pos must point at a CR or LF. CR LF counts as one line end.
  if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
    return pos + 2;
  return pos + 1;
}

// An empty line, or one of delimiters only (a spreadsheet's empty row).
bool Is_Blank_Record(const std::vector<std::string> &fields) {
  for (const std::string &field : fields)
    if (!field.empty())
      return false;
  return true;
}

} // namespace

std::string_view Without_Byte_Order_Mark(std::string_view text) {
  if (text.substr(0, Byte_Order_Mark.size()) == Byte_Order_Mark)
    text.remove_prefix(Byte_Order_Mark.size());
  return text;
}

Csv_Parse Parse_Csv(std::string_view text, char delimiter, size_t max_records, size_t max_fields) {
  Csv_Parse parse;
  int line = 1;
  size_t pos = 0;
  const auto fail = [&](int at_line, size_t field, std::string what) {
    parse.Problem = Csv_Syntax_Problem{at_line, static_cast<int>(field), std::move(what)};
    return parse;
  };
  while (pos < text.size()) {
    Csv_Record record;
    record.Line = line;
    // One field per turn; the record ends at a line end or the end of the text.
    for (;;) {
      // The field number, from 1, is the column a problem names.
      const size_t field_number = record.Fields.size() + 1;
      if (field_number > max_fields)
        return fail(line, field_number, "more than " + std::to_string(max_fields) + " fields");
      std::string field;
      if (pos < text.size() && text[pos] == '"') {
        // An unclosed quote is reported at the line where it opened, not at the end of the text.
        const int opened_on = line;
        ++pos;
        for (;;) {
          if (pos >= text.size())
            return fail(opened_on, field_number, "the quoted field that begins here is not closed");
          const char c = text[pos];
          if (c == '"') {
            // A doubled quote inside quotes is one literal quote: "a""b" yields a"b.
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
              field += '"';
              pos += 2;
              continue;
            }
            ++pos;
            break;
          }
          if (c == '\0')
            return fail(line, field_number, "a NUL byte");
          // A line break inside quotes is kept as written, so CR LF stays two bytes, and it
          // advances the line count.
          if (Line_End(c)) {
            const size_t next = After_Line_End(text, pos);
            field.append(text.substr(pos, next - pos));
            pos = next;
            ++line;
            continue;
          }
          field += c;
          ++pos;
        }
        // For example, "ab"c fails here at the c.
        if (pos < text.size() && text[pos] != delimiter && !Line_End(text[pos]))
          return fail(line, field_number,
                      "after the closing quote only the delimiter or the line end may follow");
      } else {
        while (pos < text.size() && text[pos] != delimiter && !Line_End(text[pos])) {
          if (text[pos] == '"')
            return fail(line, field_number,
                        "a quote inside a field that does not begin with a quote");
          if (text[pos] == '\0')
            return fail(line, field_number, "a NUL byte");
          field += text[pos++];
        }
      }
      record.Fields.push_back(std::move(field));
      // After a delimiter another field follows, so a line ending in a delimiter gets a trailing
      // empty field.
      if (pos < text.size() && text[pos] == delimiter) {
        ++pos;
        continue;
      }
      if (pos < text.size()) {
        pos = After_Line_End(text, pos);
        ++line;
      }
      break;
    }
    // Blank records are dropped before they count against max_records.
    if (Is_Blank_Record(record.Fields))
      continue;
    // The first record over the limit is not kept. Its line goes into First_Line_Beyond and
    // parsing stops there.
    if (parse.Records.size() == max_records) {
      parse.First_Line_Beyond = record.Line;
      return parse;
    }
    parse.Records.push_back(std::move(record));
  }
  return parse;
}

// Only the first line is counted, and a quote toggles the quoted state so separators inside a
// quoted title are ignored. A tie, including none at all, gives ",". For example, N;Enable;Dev,Sen
// gives ";".
char Detect_Delimiter(std::string_view text) {
  size_t commas = 0;
  size_t semicolons = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && Line_End(c))
      break;
    else if (!quoted && c == ',')
      ++commas;
    else if (!quoted && c == ';')
      ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

std::string Csv_Line(const std::vector<std::string> &fields, char delimiter) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string &field = fields[i];
    if (i > 0)
      line += delimiter;
    // A field is quoted when it holds either separator, a tab, a quote or a line break, or begins
    // or ends with a space. Inside it, only quotes are doubled: a"b becomes "a""b".
    const bool quote = field.find_first_of(std::string{delimiter, ',', ';', '\t', '"', '\r',
                                                       '\n'}) != std::string::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      if (c == '"')
        line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}
