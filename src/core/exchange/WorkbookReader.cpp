#include "exchange/WorkbookReader.h"

#include <charconv>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <system_error>
#include <zip.h>

#include "common/InputFile.h"
#include "common/PathText.h"

#include "localisation/TextDecoding.h"

namespace fs = std::filesystem;

namespace {

// No sheet of ours has more than 13 columns; a value further right is not one of them.
constexpr int Max_Columns = 64;
// The start of an OLE compound file: what a password-protected workbook (and an old .xls) is.
constexpr std::string_view Compound_File_Signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

std::optional<std::string> Workbook_Size_Problem(std::uint64_t size) {
  if (size <= Workbook_Size_Limit)
    return std::nullopt;
  return "the file is " + std::to_string(size) + " bytes; at most " +
         std::to_string(Workbook_Size_Limit) + " are read";
}

constexpr Input_Kind Workbook_Input{"workbook", Workbook_Size_Limit, &Workbook_Size_Problem};

// Thrown for a failure that stops the whole reading; the message is the problem's text.
struct Workbook_Failure {
  std::string Text;
};

// The element's name without its namespace prefix: writers differ in the prefixes they use.
std::string_view Local_Name(const pugi::xml_node &node) {
  const std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

template <class Each>
void For_Children(const pugi::xml_node &parent, std::string_view name, Each each) {
  for (const pugi::xml_node &child : parent.children())
    if (child.type() == pugi::node_element && Local_Name(child) == name)
      each(child);
}

pugi::xml_node Child(const pugi::xml_node &parent, std::string_view name) {
  for (const pugi::xml_node &child : parent.children())
    if (child.type() == pugi::node_element && Local_Name(child) == name)
      return child;
  return {};
}

// An attribute by its name without prefix ("r:id" is found as "id").
pugi::xml_attribute Attribute(const pugi::xml_node &node, std::string_view name) {
  for (const pugi::xml_attribute &attribute : node.attributes()) {
    std::string_view full = attribute.name();
    const size_t colon = full.find(':');
    if (colon != std::string_view::npos)
      full.remove_prefix(colon + 1);
    if (full == name)
      return attribute;
  }
  return {};
}

std::optional<unsigned> Escape_At(std::string_view text, size_t pos) {
  if (text.substr(pos, 2) != "_x" || pos + 7 > text.size() || text[pos + 6] != '_')
    return std::nullopt;
  unsigned code = 0;
  const auto [end, error] = std::from_chars(text.data() + pos + 2, text.data() + pos + 6, code, 16);
  if (error != std::errc() || end != text.data() + pos + 6)
    return std::nullopt;
  return code;
}

// Workbook text escapes a character XML cannot carry (a CR, a control character) as "_xHHHH_"
// and a text that looks like such an escape by escaping its "_" as "_x005F_".
std::string Unescape(std::string_view text) {
  if (text.find("_x") == std::string_view::npos)
    return std::string(text);
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    const auto code = Escape_At(text, pos);
    if (!code) {
      out += text[pos++];
      continue;
    }
    pos += 7;
    unsigned value = *code;
    if (value >= 0xD800 && value < 0xDC00) {
      const auto low = Escape_At(text, pos);
      if (low && *low >= 0xDC00 && *low < 0xE000) {
        value = 0x10000 + ((value - 0xD800) << 10) + (*low - 0xDC00);
        pos += 7;
      }
    }
    Append_Utf8(out, value);
  }
  return out;
}

// A string item (<si> or <is>): its text, or the texts of its runs; phonetic hints left out.
std::string String_Item(const pugi::xml_node &item) {
  if (const pugi::xml_node text = Child(item, "t"))
    return Unescape(text.child_value());
  std::string joined;
  For_Children(item, "r", [&](const pugi::xml_node &run) {
    joined += Unescape(Child(run, "t").child_value());
  });
  return joined;
}

// The number formats of the built-in dates and times.
bool Is_Builtin_Date_Format(int id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
         (id >= 50 && id <= 58);
}

// A format code that shows a date or time: y, m, d, h or s outside quotes, brackets and
// escapes.
bool Is_Date_Format_Code(std::string_view code) {
  bool quoted = false;
  bool bracket = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (bracket) {
      bracket = c != ']';
      continue;
    }
    if (c == '"')
      quoted = true;
    else if (c == '[')
      bracket = true;
    else if (c == '\\' || c == '_' || c == '*')
      ++i;
    else if (std::string_view("yYmMdDhHsS").find(c) != std::string_view::npos)
      return true;
  }
  return false;
}

// "C12" -> column 3; 0 when the reference is not one.
int Column_Of_Reference(std::string_view reference) {
  int column = 0;
  size_t i = 0;
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
    column = column * 26 + (reference[i] - 'A' + 1);
    if (column > 1 << 20)
      return 0;
  }
  return i > 0 ? column : 0;
}

std::optional<std::string> Shortest_Decimal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  if (value == 0)
    value = 0; // no "-0"
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (written.ec != std::errc())
    return std::nullopt;
  return std::string(buffer, written.ptr);
}

class Workbook {
public:
  explicit Workbook(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.substr(0, Compound_File_Signature.size()) == Compound_File_Signature)
      throw Workbook_Failure{"the file is password-protected (encrypted) or an old .xls "
                             "workbook; save it as .xlsx without a password"};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source)
      archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_) {
      const std::string reason = zip_error_strerror(&error);
      if (source)
        zip_source_free(source);
      zip_error_fini(&error);
      throw Workbook_Failure{"the file is not a workbook (.xlsx): " + reason};
    }
    zip_error_fini(&error);
  }
  ~Workbook() { zip_discard(archive_); }
  Workbook(const Workbook &) = delete;
  Workbook &operator=(const Workbook &) = delete;

  // One part, parsed. Refused: a missing part, an encrypted one, one that unpacks beyond the
  // limits, one with a document type declaration (entities are never expanded, and no part of
  // a workbook has one).
  pugi::xml_document Part(const std::string &part) {
    const zip_int64_t index = zip_name_locate(archive_, part.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
      throw Workbook_Failure{"the file is not a workbook (.xlsx): it has no part \"" + part + "\""};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
      throw Workbook_Failure{"the workbook is password-protected; save it without a password"};
    zip_file_t *file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file)
      throw Workbook_Failure{"cannot unpack \"" + part + "\": " + zip_strerror(archive_)};
    std::string text;
    char buffer[65536];
    for (;;) {
      const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
      if (got < 0) {
        const std::string reason = zip_file_strerror(file);
        zip_fclose(file);
        throw Workbook_Failure{"cannot unpack \"" + part + "\": " + reason};
      }
      if (got == 0)
        break;
      text.append(buffer, static_cast<size_t>(got));
      unpacked_ += static_cast<size_t>(got);
      if (text.size() > Workbook_Part_Limit || unpacked_ > Workbook_Total_Limit) {
        zip_fclose(file);
        throw Workbook_Failure{"\"" + part + "\" unpacks to more than " +
                               std::to_string(text.size() > Workbook_Part_Limit
                                                  ? Workbook_Part_Limit
                                                  : Workbook_Total_Limit) +
                               " bytes; no workbook of a project is that large"};
      }
    }
    zip_fclose(file);
    if (text.find("<!DOCTYPE") != std::string::npos)
      throw Workbook_Failure{"\"" + part +
                             "\" holds a document type declaration, which no "
                             "workbook has; it is not read"};
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed)
      throw Workbook_Failure{"\"" + part + "\" is not well-formed XML: " + parsed.description() +
                             " at byte " + std::to_string(parsed.offset)};
    return document;
  }

private:
  std::string bytes_;
  zip_t *archive_ = nullptr;
  size_t unpacked_ = 0;
};

// A target of a relationship in the workbook's folder "xl/".
std::string Part_Name(std::string_view target) {
  if (!target.empty() && target.front() == '/')
    return std::string(target.substr(1));
  return "xl/" + std::string(target);
}

class Sheet_Reader {
public:
  explicit Sheet_Reader(Workbook &workbook) : workbook_(workbook) {
    // Relationship id -> part name.
    std::map<std::string, std::string> targets;
    const pugi::xml_document relations = workbook_.Part("xl/_rels/workbook.xml.rels");
    For_Children(Child(relations, "Relationships"), "Relationship", [&](const pugi::xml_node &r) {
      const std::string_view type = r.attribute("Type").value();
      const std::string target = Part_Name(r.attribute("Target").value());
      targets[r.attribute("Id").value()] = target;
      if (type.ends_with("/sharedStrings"))
        Read_Shared_Strings(target);
      else if (type.ends_with("/styles"))
        Read_Styles(target);
    });
    const pugi::xml_document book = workbook_.Part("xl/workbook.xml");
    For_Children(Child(Child(book, "workbook"), "sheets"), "sheet", [&](const pugi::xml_node &s) {
      const auto target = targets.find(Attribute(s, "id").value());
      if (target != targets.end())
        sheets_.emplace(s.attribute("name").value(), target->second);
    });
  }

  std::optional<Sheet_Text> Read(Sheet_Kind kind, const std::string &file_name,
                                 std::vector<Exchange_Problem> &problems) {
    const Sheet_Facts &facts = Facts_Of(kind);
    const auto sheet = sheets_.find(facts.Sheet_Name);
    if (sheet == sheets_.end()) {
      problems.push_back(
          {file_name, 0, 0, "the workbook has no sheet \"" + std::string(facts.Sheet_Name) + "\""});
      return std::nullopt;
    }
    Sheet_Text text{facts.Sheet_Name, true, {}, std::nullopt};
    const auto problem = [&](int row, int column, std::string what) {
      problems.push_back({facts.Sheet_Name, row, column, std::move(what), true});
    };
    const size_t before = problems.size();
    const pugi::xml_document document = workbook_.Part(sheet->second);
    const pugi::xml_node data = Child(Child(document, "worksheet"), "sheetData");
    int row_number = 0;
    for (const pugi::xml_node &row : data.children()) {
      if (row.type() != pugi::node_element || Local_Name(row) != "row")
        continue;
      const int given = row.attribute("r").as_int(0);
      row_number = given > row_number ? given : row_number + 1;
      Csv_Record record{row_number, {}};
      int column = 0;
      For_Children(row, "c", [&](const pugi::xml_node &cell) {
        const int at = Column_Of_Reference(cell.attribute("r").value());
        column = at > column ? at : column + 1;
        std::optional<std::string> value = Cell_Value(
            cell, [&](std::string what) { problem(row_number, column, std::move(what)); });
        if (!value || value->empty())
          return;
        if (column > Max_Columns) {
          problem(row_number, column,
                  "a value beyond column " + Column_Letters(Max_Columns) +
                      "; the sheet has only the columns of the table");
          return;
        }
        record.Fields.resize(std::max(record.Fields.size(), static_cast<size_t>(column)));
        record.Fields[static_cast<size_t>(column - 1)] = std::move(*value);
      });
      if (record.Fields.empty())
        continue;
      if (text.Records.size() == facts.Max_Rows + 1) {
        text.First_Line_Beyond = row_number;
        break;
      }
      text.Records.push_back(std::move(record));
    }
    if (problems.size() != before)
      return std::nullopt;
    return text;
  }

private:
  void Read_Shared_Strings(const std::string &part) {
    const pugi::xml_document document = workbook_.Part(part);
    For_Children(Child(document, "sst"), "si",
                 [&](const pugi::xml_node &item) { shared_.push_back(String_Item(item)); });
  }

  void Read_Styles(const std::string &part) {
    const pugi::xml_document document = workbook_.Part(part);
    const pugi::xml_node style_sheet = Child(document, "styleSheet");
    std::set<int> date_formats;
    For_Children(Child(style_sheet, "numFmts"), "numFmt", [&](const pugi::xml_node &format) {
      if (Is_Date_Format_Code(format.attribute("formatCode").value()))
        date_formats.insert(format.attribute("numFmtId").as_int(-1));
    });
    For_Children(Child(style_sheet, "cellXfs"), "xf", [&](const pugi::xml_node &xf) {
      const int id = xf.attribute("numFmtId").as_int(0);
      date_styles_.push_back(Is_Builtin_Date_Format(id) || date_formats.count(id) > 0);
    });
  }

  bool Is_Date_Style(const pugi::xml_node &cell) const {
    const size_t style = cell.attribute("s").as_uint(0);
    return style < date_styles_.size() && date_styles_[style];
  }

  template <class Problem>
  std::optional<std::string> Cell_Value(const pugi::xml_node &cell, Problem problem) const {
    const std::string_view type = cell.attribute("t").value();
    const pugi::xml_node value = Child(cell, "v");
    const bool formula = static_cast<bool>(Child(cell, "f"));
    if (type == "inlineStr")
      return String_Item(Child(cell, "is"));
    if (formula && !value) {
      problem("a formula without a computed value; open and save the workbook in the "
              "spreadsheet again, or type the value");
      return std::nullopt;
    }
    if (!value)
      return std::string();
    const std::string_view text = value.child_value();
    if (type == "s") {
      const size_t index = value.text().as_ullong(shared_.size());
      if (index >= shared_.size() || text.empty() ||
          text.find_first_not_of("0123456789") != std::string_view::npos) {
        problem("the shared text \"" + std::string(text) +
                "\" does not exist; the workbook is damaged");
        return std::nullopt;
      }
      return shared_[index];
    }
    if (type == "str")
      return Unescape(text);
    if (type == "b") {
      problem("a logical value (TRUE or FALSE); format the cell as text and type the value");
      return std::nullopt;
    }
    if (type == "e") {
      problem("the error value " + std::string(text) + "; type the value");
      return std::nullopt;
    }
    if (type == "d" || Is_Date_Style(cell)) {
      problem("a date or time; format the cell as text and type the value");
      return std::nullopt;
    }
    if (!type.empty() && type != "n") {
      problem("a cell of the unknown type \"" + std::string(type) + "\"");
      return std::nullopt;
    }
    auto number = Shortest_Decimal(text);
    if (!number)
      problem("\"" + std::string(text) + "\" is no number, but the cell says it is one");
    return number;
  }

  Workbook &workbook_;
  std::map<std::string, std::string> sheets_;
  std::vector<std::string> shared_;
  std::vector<bool> date_styles_;
};

} // namespace

Sheet_Texts Read_Workbook(const fs::path &file, std::vector<Exchange_Problem> &problems) {
  const std::string name = Utf8_Of(file.filename());
  Sheet_Texts sheets;
  Input_File read = Read_Input_File(file, Workbook_Input);
  if (read.Status == Input_Status::Missing) {
    problems.push_back({name, 0, 0, "the file is missing"});
    return sheets;
  }
  if (!read.Read()) {
    problems.push_back({name, 0, 0, read.Reason});
    return sheets;
  }
  return Parse_Workbook(std::move(read.Bytes), name, problems);
}

Sheet_Texts Parse_Workbook(std::string bytes, const std::string &file_name,
                           std::vector<Exchange_Problem> &problems) {
  Sheet_Texts sheets;
  try {
    Workbook workbook(std::move(bytes));
    Sheet_Reader reader(workbook);
    for (const Sheet_Kind kind : Sheet_Kinds)
      sheets[static_cast<size_t>(kind)] = reader.Read(kind, file_name, problems);
  } catch (const Workbook_Failure &failure) {
    problems.push_back({file_name, 0, 0, failure.Text});
    sheets = {};
  }
  return sheets;
}
