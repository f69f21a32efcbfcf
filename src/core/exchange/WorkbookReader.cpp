/*
 * Reads the sheets of an .xlsx workbook into row and cell texts, streaming each zipped part's XML
 * rather than building a tree. Parse_Workbook opens the zip through Workbook, which refuses
 * encrypted or oversized input and counts unpacked bytes and start tags across all parts.
 * Sheet_Reader then reads the workbook part and its relationships to find each sheet's part, and
 * reads the styles and shared strings before any sheet, since cells refer to both by index. Each
 * sheet streams through a Sheet_Stream that places cells by reference, turns each cell into text
 * and reports problems by row and column. A problem in a sheet drops only that sheet, while a
 * Workbook_Failure thrown anywhere drops them all.
 */
#include "exchange/WorkbookReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <zip.h>

#include "common/InputFile.h"
#include "common/PathText.h"
#include "exchange/CellText.h"
#include "exchange/XmlStream.h"

#include "localisation/TextDecoding.h"

namespace fs = std::filesystem;

namespace {

// No sheet of ours has more than 13 columns; a value further right is not one of them.
constexpr int Max_Columns = 64;
// The start of an OLE compound file: what a password-protected workbook (and an old .xls) is.
constexpr std::string_view Compound_File_Signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Gives nothing when the size is at most Workbook_Size_Limit, so a file exactly at the limit
// passes; otherwise the text states both the size and the limit in bytes.
std::optional<std::string> Workbook_Size_Problem(std::uint64_t size) {
  if (size <= Workbook_Size_Limit)
    return std::nullopt;
  return "the file is " + std::to_string(size) + " bytes; at most " +
         std::to_string(Workbook_Size_Limit) + " are read";
}

// Handed to Read_Input_File, so a workbook is read under Workbook_Size_Limit and an oversized one
// is worded by Workbook_Size_Problem.
constexpr Input_Kind Workbook_Input{"workbook", Workbook_Size_Limit, &Workbook_Size_Problem};

// Thrown for a failure that stops the whole reading; the message is the problem's text.
struct Workbook_Failure {
  std::string Text;
};

// Gives the code of an escape starting at `pos`: "_x", exactly four hex digits of either case,
// then "_" at pos + 6. For "_x000D_" it gives 0x0D; for "_x00G1_", or a text ending before the
// closing "_", it gives nothing.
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
  // Most texts hold no "_x" and are returned unchanged, without a character-by-character pass.
  if (text.find("_x") == std::string_view::npos)
    return std::string(text);
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    // Each place is tried as an escape; any other character, including a "_x" that starts no valid
    // escape, is copied as it stands.
    const auto code = Escape_At(text, pos);
    if (!code) {
      out += text[pos++];
      continue;
    }
    pos += 7;
    unsigned value = *code;
    // A high surrogate is joined with an escaped low surrogate right after it: "_xD83D__xDE00_"
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate with no such partner is
    // appended alone, and the text after it is read normally.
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

// The number formats of the built-in dates and times.
bool Is_Builtin_Date_Format(int id) {
  // A built-in format is known by its id alone, so no format code is checked.
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
         (id >= 50 && id <= 58);
}

// A format code that shows a date or time: y, m, d, h or s outside quotes, brackets and
// escapes.
bool Is_Date_Format_Code(std::string_view code) {
  // Quoted text and bracketed parts are skipped. "[Red]0.0" has a d only inside brackets and is no
  // date, while "dd/mm" is one.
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
    // A backslash, "_" or "*" consumes the next character, so in "\d" the d is a literal letter
    // and not a day.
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

// These are the largest row and column numbers a sheet has. A reference past them is refused, and
// because the check runs at each step, the sums in Place_Of and Row_Number_Of cannot overflow an
// int.
constexpr int Max_Sheet_Rows = 1048576;
constexpr int Max_Sheet_Columns = 16384;

// Holds the one-based column and row of a cell, counted as references count them.
struct Cell_Place {
  int Column = 0;
  int Row = 0;
};

// "C12" -> column 3, row 12; nothing when the text is no cell reference.
std::optional<Cell_Place> Place_Of(std::string_view reference) {
  // Letters give the column in base 26 with A as 1: "AB3" is 1 * 26 + 2 = 28, row 3. Only capital
  // letters count as column letters.
  Cell_Place place;
  size_t i = 0;
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
    place.Column = place.Column * 26 + (reference[i] - 'A' + 1);
    if (place.Column > Max_Sheet_Columns)
      return std::nullopt;
  }
  // A text with no letters (as in "12") or no digits (as in "C") is no reference.
  if (i == 0 || i == reference.size())
    return std::nullopt;
  for (; i < reference.size(); ++i) {
    if (reference[i] < '0' || reference[i] > '9')
      return std::nullopt;
    place.Row = place.Row * 10 + (reference[i] - '0');
    if (place.Row > Max_Sheet_Rows)
      return std::nullopt;
  }
  // Row 0, as in "A0", does not exist; leading zeros, as in "A012", read as row 12.
  if (place.Row == 0)
    return std::nullopt;
  return place;
}

// Reads the "r" of a <row>: digits only, from 1 to Max_Sheet_Rows. "0", "", "-3" and "12a" all
// give nothing.
std::optional<int> Row_Number_Of(std::string_view text) {
  int row = 0;
  if (text.empty())
    return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    row = row * 10 + (c - '0');
    if (row > Max_Sheet_Rows)
      return std::nullopt;
  }
  if (row == 0)
    return std::nullopt;
  return row;
}

// Builds the reference shown in problem texts: the column letters, then the row number.
std::string Cell_Name(Cell_Place place) {
  return Column_Letters(place.Column) + std::to_string(place.Row);
}

// Turns a number cell's stored text into the shortest fixed-notation decimal that reads back to
// the same double: "1.50" gives "1.5", "2.5E-2" gives "0.025", "1E3" gives "1000". A text that is
// not wholly a number, such as "1.5x" or "", gives nothing.
std::optional<std::string> Shortest_Decimal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  if (value == 0)
    value = 0; // no "-0"
  // Fixed notation of any double fits well within 400 characters (the tiniest need some 330), so
  // the write does not fail for lack of room.
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (written.ec != std::errc())
    return std::nullopt;
  return std::string(buffer, written.ptr);
}

// A workbook written by a spreadsheet has a few dozen parts; a zip of very many entries costs
// memory and time before a part is read.
constexpr zip_uint64_t Max_Parts = 10000;
// Elements of all parts together: a full project's workbook has some ten thousand, and each
// costs time to read however small.
constexpr size_t Max_Elements = 1000000;
// Problems listed of one sheet before its reading gives up: a damaged sheet can have millions.
constexpr size_t Max_Sheet_Problems = 100;
// An escape "_xHHHH_" is the longest form of one character: a text read beyond this is longer
// than any cell holds, and only that fact is kept.
constexpr size_t Raw_Cell_Limit = 7 * Workbook_Cell_Limit;

// Reads `size` bytes at `at` as a little-endian unsigned number, so bytes 0x34 0x12 give 0x1234.
// Gives nothing when the bytes run past the end.
std::optional<std::uint64_t> Little_Endian(std::string_view bytes, size_t at, size_t size) {
  if (at + size > bytes.size())
    return std::nullopt;
  std::uint64_t value = 0;
  for (size_t i = size; i-- > 0;)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The number of entries the zip's end record states; nothing when it has none (libzip then
// says what is wrong).
std::optional<std::uint64_t> Zip_Entry_Count(std::string_view bytes) {
  // The file is too short to hold an end record at all.
  if (bytes.size() < 22)
    return std::nullopt;
  // Only a bounded tail is searched, backwards from the last place a record fits, so the record
  // nearest the end wins.
  const size_t lowest = bytes.size() > 22 + 65535 ? bytes.size() - 22 - 65535 : 0;
  for (size_t at = bytes.size() - 22 + 1; at-- > lowest;) {
    if (bytes.substr(at, 4) != "PK\x05\x06")
      continue;
    // This is the count field of the end record; 0xFFFF sends the search to the zip64 record for
    // the real count.
    const auto count = Little_Endian(bytes, at + 10, 2);
    if (count != 0xFFFF)
      return count;
    // Zip64: the locator before the end record gives the place of the zip64 end record.
    if (at < 20 || bytes.substr(at - 20, 4) != "PK\x06\x07")
      return std::nullopt;
    // The zip64 record's offset is checked to lie in the file and to start with its signature
    // before its count is read.
    const auto record = Little_Endian(bytes, at - 20 + 8, 8);
    if (!record || *record > bytes.size() || bytes.substr(*record, 4) != "PK\x06\x06")
      return std::nullopt;
    return Little_Endian(bytes, *record + 32, 8);
  }
  return std::nullopt;
}

// Owns the workbook's bytes and the libzip archive opened over them. The archive reads straight
// from bytes_, which libzip is told not to free, so the string must live as long as archive_.
// Every failure is thrown as a Workbook_Failure. Bytes unpacked and start tags read are totalled
// over every part read through one Workbook.
class Workbook {
public:
  explicit Workbook(std::string bytes) : bytes_(std::move(bytes)) {
    // This check runs before libzip, so an encrypted workbook or an old .xls gets its own message
    // rather than a zip error.
    if (bytes_.substr(0, Compound_File_Signature.size()) == Compound_File_Signature)
      throw Workbook_Failure{"the file is password-protected (encrypted) or an old .xls "
                             "workbook; save it as .xlsx without a password"};
    // The stated count is checked before libzip opens the zip and builds its entry list. A file
    // with no readable end record goes on to libzip, which reports what is wrong.
    if (const auto count = Zip_Entry_Count(bytes_); count && *count > Max_Parts)
      throw Workbook_Failure{"the file holds " + std::to_string(*count) +
                             " parts; a workbook has " + "far fewer than " +
                             std::to_string(Max_Parts)};
    zip_error_t error;
    zip_error_init(&error);
    // A freep of 0 leaves the buffer owned by bytes_. ZIP_CHECKCONS has libzip check the zip's
    // consistency on opening.
    zip_source_t *source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source)
      archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_) {
      const std::string reason = zip_error_strerror(&error);
      // After a failed open the source still belongs to the caller and is freed here; after a
      // successful one, zip_discard in the destructor frees it with the archive.
      if (source)
        zip_source_free(source);
      zip_error_fini(&error);
      throw Workbook_Failure{"the file is not a workbook (.xlsx): " + reason};
    }
    zip_error_fini(&error);
  }
  ~Workbook() { zip_discard(archive_); }
  // Copies are deleted because two copies would discard the same archive.
  Workbook(const Workbook &) = delete;
  Workbook &operator=(const Workbook &) = delete;

  // Throws for a missing part, so a file that lacks a workbook's core parts is refused before any
  // part is read.
  void Require(const std::string &part) const { Locate(part); }

  // Streams one part's XML to `each(xml, event)`. Refused: a missing part, an encrypted one,
  // one that unpacks beyond the limits, one that is not well-formed or has a document type
  // declaration (entities are never expanded, and no part of a workbook has one).
  template <class Each> void Read_Part(const std::string &part, Each each) {
    const zip_uint64_t index = Locate(part);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An encrypted part gets the password message instead of a failure to unpack.
    if (zip_stat_index(archive_, index, 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
      throw Workbook_Failure{"the workbook is password-protected; save it without a password"};
    // zip_fclose runs on every way out, including the throws from the read callback below.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(
        zip_fopen_index(archive_, index, 0), zip_fclose);
    if (!file)
      throw Workbook_Failure{"cannot unpack \"" + part + "\": " + zip_strerror(archive_)};
    size_t part_bytes = 0;
    // Xml_Stream pulls bytes through this callback, so the limits are checked as the part unpacks:
    // reading stops at the first chunk past Workbook_Part_Limit for this part, or past
    // Workbook_Total_Limit for all parts of this workbook together.
    Xml_Stream xml([&](char *buffer, size_t size) -> size_t {
      const zip_int64_t got = zip_fread(file.get(), buffer, size);
      if (got < 0)
        throw Workbook_Failure{"cannot unpack \"" + part + "\": " + zip_file_strerror(file.get())};
      part_bytes += static_cast<size_t>(got);
      unpacked_ += static_cast<size_t>(got);
      // The message names whichever limit was passed, checking the part's own limit first.
      if (part_bytes > Workbook_Part_Limit || unpacked_ > Workbook_Total_Limit)
        throw Workbook_Failure{"\"" + part + "\" unpacks to more than " +
                               std::to_string(part_bytes > Workbook_Part_Limit
                                                  ? Workbook_Part_Limit
                                                  : Workbook_Total_Limit) +
                               " bytes; no workbook of a project is that large"};
      return static_cast<size_t>(got);
    });
    try {
      for (Xml_Stream::Event event; (event = xml.Next()) != Xml_Stream::Event::Done;) {
        // Only start tags are counted, over every part read from this workbook.
        if (event == Xml_Stream::Event::Start && ++elements_ > Max_Elements)
          throw Workbook_Failure{"the workbook holds more than " + std::to_string(Max_Elements) +
                                 " elements; no workbook of a project has that many"};
        each(xml, event);
      }
    } catch (const Xml_Stream_Failure &failure) {
      // A document type declaration gets its own message; any other XML failure is worded with the
      // part's name and the stream's text.
      if (failure.Document_Type)
        throw Workbook_Failure{"\"" + part +
                               "\" holds a document type declaration, which no "
                               "workbook has; it is not read"};
      throw Workbook_Failure{"\"" + part + "\" is " + failure.Text};
    }
  }

private:
  // Names are matched without regard to case, so "XL/Workbook.xml" is found too.
  zip_uint64_t Locate(const std::string &part) const {
    const zip_int64_t index = zip_name_locate(archive_, part.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
      throw Workbook_Failure{"the file is not a workbook (.xlsx): it has no part \"" + part + "\""};
    return static_cast<zip_uint64_t>(index);
  }

  std::string bytes_;
  zip_t *archive_ = nullptr;
  // Holds the bytes unpacked from all parts so far, checked against Workbook_Total_Limit.
  size_t unpacked_ = 0;
  // Holds the start tags read from all parts so far, checked against Max_Elements.
  size_t elements_ = 0;
};

// A target of a relationship in the workbook's folder "xl/".
std::string Part_Name(std::string_view target) {
  // A leading "/" makes the target a path from the zip's root: "/xl/worksheets/sheet1.xml" and
  // "worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml".
  if (!target.empty() && target.front() == '/')
    return std::string(target.substr(1));
  return "xl/" + std::string(target);
}

// The text of a cell or string item as it streams by, up to what a cell could hold.
struct Raw_Text {
  std::string Text;
  // Once the text passes Raw_Cell_Limit, it is dropped and later pieces are ignored until Clear,
  // so memory stays within the limit however long the cell is.
  bool Too_Long = false;

  void Clear() {
    Text.clear();
    Too_Long = false;
  }
  void Add(std::string_view piece) {
    if (Too_Long)
      return;
    if (Text.size() + piece.size() > Raw_Cell_Limit) {
      Too_Long = true;
      Text.clear();
      return;
    }
    Text.append(piece);
  }
};

// A string item (<si> or <is>) as it streams by: its text, or the texts of its runs; phonetic
// hints left out.
class String_Item {
public:
  // Starts a new item whose element is at `depth`. Every field is reset, so one String_Item can
  // serve item after item.
  void Begin(int depth) {
    depth_ = depth;
    own_.Clear();
    runs_.Clear();
    has_own_ = false;
    in_run_ = false;
    into_ = nullptr;
  }

  // An event inside the item.
  void Take(const Xml_Stream &xml, Xml_Stream::Event event) {
    const int depth = xml.Depth();
    if (event == Xml_Stream::Event::Start) {
      // A <t> directly in the item is its text; only the first one counts, and it wins over any
      // runs.
      if (depth == depth_ + 1 && xml.Name() == "t" && !has_own_) {
        has_own_ = true;
        into_ = &own_;
      } else if (depth == depth_ + 1 && xml.Name() == "r") {
        in_run_ = true;
        run_text_seen_ = false;
      } else if (depth == depth_ + 2 && in_run_ && xml.Name() == "t" && !run_text_seen_) {
        run_text_seen_ = true;
        into_ = &runs_;
      }
    } else if (event == Xml_Stream::Event::End) {
      // Leaving a direct child ends any run, and leaving a <t> at either level stops collecting
      // text.
      if (depth == depth_ + 1)
        in_run_ = false;
      if (depth <= depth_ + 2 && xml.Name() == "t")
        into_ = nullptr;
    } else if (into_) {
      into_->Add(xml.Text());
    }
  }

  // The item's text with its escapes undone.
  Raw_Text Result() const {
    // For example, <si><r><t>ab</t></r><r><t>c</t></r></si> gives "abc". A too-long item gives an
    // empty text with Too_Long set.
    const Raw_Text &raw = has_own_ ? own_ : runs_;
    return {raw.Too_Long ? std::string() : Unescape(raw.Text), raw.Too_Long};
  }

private:
  int depth_ = 0;
  Raw_Text own_;
  Raw_Text runs_;
  bool has_own_ = false;
  bool in_run_ = false;
  bool run_text_seen_ = false;
  Raw_Text *into_ = nullptr;
};

// Finds each sheet's part and reads the styles and shared strings that cells refer to, then reads
// one sheet at a time through a Sheet_Stream. It also totals the text of all kept cells across
// sheets.
class Sheet_Reader {
public:
  // The order matters. The sheet ids from xl/workbook.xml are matched against the relationships,
  // and the styles and shared strings must be in place before any sheet's cells use them.
  explicit Sheet_Reader(Workbook &workbook) : workbook_(workbook) {
    workbook_.Require("xl/_rels/workbook.xml.rels");
    workbook_.Require("xl/workbook.xml");
    Read_Sheet_Ids();
    Read_Relations();
    // Without these relationships no style counts as a date, and a shared-string cell is reported
    // as damaged.
    if (!styles_part_.empty())
      Read_Styles(styles_part_);
    if (!strings_part_.empty())
      Read_Shared_Strings(strings_part_);
  }

  std::optional<Sheet_Text> Read(Sheet_Kind kind, const std::string &file_name,
                                 std::vector<Exchange_Problem> &problems) {
    const Sheet_Facts &facts = Facts_Of(kind);
    const std::string &part = sheet_parts_[static_cast<size_t>(kind)];
    // An empty part means no sheet has this name, or no relationship names the sheet's id.
    if (part.empty()) {
      problems.push_back(
          {file_name, 0, 0, "the workbook has no sheet \"" + std::string(facts.Sheet_Name) + "\""});
      return std::nullopt;
    }
    // Any problem pushed while this sheet is read drops the whole sheet, but the other sheets are
    // still read.
    const size_t before = problems.size();
    Sheet_Stream sheet(*this, facts, problems);
    workbook_.Read_Part(
        part, [&](const Xml_Stream &xml, Xml_Stream::Event event) { sheet.Take(xml, event); });
    Sheet_Text text = sheet.Finish();
    if (problems.size() != before)
      return std::nullopt;
    return text;
  }

private:
  // One sheet as its XML streams by: every cell placed by its reference, rows in the order of
  // their numbers, at most the table's rows kept.
  class Sheet_Stream {
  public:
    Sheet_Stream(Sheet_Reader &reader, const Sheet_Facts &facts,
                 std::vector<Exchange_Problem> &problems)
        : reader_(reader), facts_(facts), problems_(problems), first_problem_(problems.size()) {}

    // Depth places each event: 1 is the worksheet, 2 its sections, 3 rows and merged ranges, 4
    // cells, and 5 a cell's value, formula or inline string. Text counts only inside a <v> or an
    // inline string.
    void Take(const Xml_Stream &xml, Xml_Stream::Event event) {
      const int depth = xml.Depth();
      if (event == Xml_Stream::Event::Text) {
        if (in_value_)
          value_.Add(xml.Text());
        else if (in_inline_)
          inline_.Take(xml, event);
        return;
      }
      const bool start = event == Xml_Stream::Event::Start;
      // inline_ was begun at depth 5, so its <t> and <r> children arrive here at depths 6 and 7.
      if (in_inline_ && depth > 5) {
        inline_.Take(xml, event);
        return;
      }
      switch (depth) {
      case 1:
        in_worksheet_ = start && xml.Name() == "worksheet";
        break;
      case 2:
        // An end tag at depth 2 clears the section, so rows and merges are taken only while their
        // section is open.
        section_ = start && in_worksheet_ ? std::string(xml.Name()) : std::string();
        break;
      case 3:
        // An end tag at depth 3 closes a row only while one is open; the end of a <mergeCell> is
        // ignored.
        if (start && section_ == "sheetData" && xml.Name() == "row")
          Begin_Row(xml);
        else if (!start && in_row_)
          End_Row();
        else if (start && section_ == "mergeCells" && xml.Name() == "mergeCell")
          Take_Merge(xml.Attribute("ref").value_or(""));
        break;
      case 4:
        if (start && in_row_ && xml.Name() == "c")
          Begin_Cell(xml);
        else if (!start && in_cell_)
          End_Cell();
        break;
      case 5:
        if (!in_cell_)
          break;
        // Both the start and the end of <v> set has_value_, so an empty <v/> still counts as a
        // value; in_value_ is true only between them.
        if (xml.Name() == "v") {
          in_value_ = start;
          has_value_ = true;
        } else if (xml.Name() == "f") {
          // Any <f>, even an empty one, marks the cell as a formula.
          formula_ = true;
        } else if (xml.Name() == "is") {
          in_inline_ = start;
          has_inline_ = true;
          if (start)
            inline_.Begin(5);
        }
        break;
      default:
        break;
      }
    }

    Sheet_Text Finish() {
      // A merged range that meets a kept row is reported at its first cell. With B2:C3 merged and
      // row 3 kept, lower_bound finds row 3 within 2..3. A range over rows that were empty or not
      // kept passes.
      for (const auto &[from, to] : merges_) {
        const auto row = rows_.lower_bound(from.Row);
        if (row != rows_.end() && row->first <= to.Row)
          Problem(from.Row, from.Column,
                  "the cells " + Cell_Name(from) + ":" + Cell_Name(to) +
                      " are merged, which keeps only the value of the first and hides the "
                      "others; unmerge them and check the values");
      }
      // Rows come out in the order of their numbers, whatever order the XML gave them in.
      Sheet_Text text{facts_.Sheet_Name, true, {}, beyond_};
      for (auto &[row, record] : rows_)
        text.Records.push_back(std::move(record));
      return text;
    }

  private:
    void Problem(int row, int column, std::string what) {
      // At most Max_Sheet_Problems are listed for one sheet; later ones are not listed, but the
      // sheet is already refused.
      if (problems_.size() - first_problem_ < Max_Sheet_Problems)
        problems_.push_back({facts_.Sheet_Name, row, column, std::move(what), true});
    }

    // row_stamp_ grows with each row, so the column stamps left by earlier rows no longer match.
    void Begin_Row(const Xml_Stream &xml) {
      row_.clear();
      in_row_ = true;
      row_damaged_ = false;
      column_ = 0;
      ++row_stamp_;
      // A row without "r" follows the one before it, so an unnumbered row after row 4 is row 5. A
      // bad number damages the row, and neither the row nor its cells are kept.
      if (const auto given = xml.Attribute("r")) {
        const auto number = Row_Number_Of(*given);
        if (!number) {
          Problem(0, 0,
                  "the row number \"" + std::string(*given) +
                      "\" is no row number; the workbook is damaged");
          row_damaged_ = true;
          return;
        }
        row_number_ = *number;
      } else if (++row_number_ > Max_Sheet_Rows) {
        Problem(0, 0, "a row after the last row a sheet has; the workbook is damaged");
        row_damaged_ = true;
      }
    }

    void End_Row() {
      in_row_ = false;
      // A row with no non-empty value is not kept, so it can neither clash with another row's
      // number nor take a place among the kept rows.
      if (row_damaged_ || row_.empty())
        return;
      if (rows_.count(row_number_)) {
        Problem(row_number_, 0,
                "row " + std::to_string(row_number_) + " appears twice; the workbook is damaged");
        return;
      }
      // Only the first rows are kept (the header row and the table's rows): a row beyond them
      // is where the reading of the sheet would stop.
      if (rows_.size() == facts_.Max_Rows + 1) {
        // The map is full (the header plus Max_Rows rows). A later row is noted as beyond; an
        // earlier one takes the place of the highest kept row, which is noted instead. With
        // Max_Rows 2 and rows 1, 3 and 4 kept, row 2 arriving drops and notes 4.
        const int last = rows_.rbegin()->first;
        if (row_number_ > last) {
          Note_Beyond(row_number_);
          return;
        }
        Note_Beyond(last);
        rows_.erase(last);
      }
      rows_.emplace(row_number_, Csv_Record{row_number_, std::move(row_)});
      row_.clear();
    }

    // beyond_ keeps the lowest row number that was read but not kept.
    void Note_Beyond(int row) {
      if (!beyond_ || row < *beyond_)
        beyond_ = row;
    }

    // Every per-cell field is reset here, since one Sheet_Stream reads every cell. A cell in a
    // damaged row is damaged too, so its value is never kept.
    void Begin_Cell(const Xml_Stream &xml) {
      in_cell_ = true;
      cell_damaged_ = row_damaged_;
      type_.assign(xml.Attribute("t").value_or(""));
      style_ = 0;
      // An "s" that is not a number leaves style_ at 0, because from_chars does not change the
      // value on failure.
      if (const auto style = xml.Attribute("s"))
        std::from_chars(style->data(), style->data() + style->size(), style_);
      formula_ = has_value_ = has_inline_ = in_value_ = in_inline_ = false;
      value_.Clear();
      if (cell_damaged_)
        return;
      // A cell without "r" follows the previous cell of its row, so after C5 it is D5, column 4.
      int column = column_ + 1;
      if (const auto reference = xml.Attribute("r")) {
        const auto place = Place_Of(*reference);
        if (!place) {
          Problem(row_number_, 0,
                  "the cell reference \"" + std::string(*reference) +
                      "\" is no cell reference; the workbook is damaged");
          cell_damaged_ = true;
          return;
        }
        // A reference to another row than the <row> gives is refused; the cell is not moved.
        if (place->Row != row_number_) {
          Problem(row_number_, 0,
                  "the cell " + Cell_Name(*place) + " is in row " + std::to_string(row_number_) +
                      "; the workbook is damaged");
          cell_damaged_ = true;
          return;
        }
        column = place->Column;
      } else if (column > Max_Sheet_Columns) {
        // Past the last column the row is damaged as well, so its later cells and the row itself
        // are not kept.
        Problem(row_number_, 0,
                "a cell after the last column a sheet has; the workbook is damaged");
        cell_damaged_ = row_damaged_ = true;
        return;
      }
      column_ = column;
      // The stamps are allocated at the sheet's first cell, one per column from 1 to
      // Max_Sheet_Columns.
      if (column_stamps_.empty())
        column_stamps_.resize(Max_Sheet_Columns + 1);
      // A stamp equal to this row's means a cell already sat at this column in this row: two <c
      // r="B2"> in row 2 give the problem at the second.
      if (column_stamps_[static_cast<size_t>(column)] == row_stamp_) {
        Problem(row_number_, column, "a second cell at this place; the workbook is damaged");
        cell_damaged_ = true;
        return;
      }
      column_stamps_[static_cast<size_t>(column)] = row_stamp_;
    }

    void End_Cell() {
      in_cell_ = false;
      if (cell_damaged_)
        return;
      const auto problem = [&](std::string what) {
        Problem(row_number_, column_, std::move(what));
      };
      std::optional<std::string> value = Cell_Value(problem);
      // An empty value is not stored, so an empty cell is the same as no cell, and an empty cell
      // beyond Max_Columns is no problem.
      if (!value || value->empty())
        return;
      if (column_ > Max_Columns) {
        problem("a value beyond column " + Column_Letters(Max_Columns) +
                "; the sheet has only the columns of the table");
        return;
      }
      // Lengths are counted in UTF-16 units, as a workbook cell counts them.
      if (const size_t units = Utf16_Length(*value); units > Workbook_Cell_Limit) {
        problem(Too_Long_For_A_Cell(units));
        return;
      }
      // Count_Text throws once all sheets' kept text passes the project files' size, which stops
      // the whole reading.
      reader_.Count_Text(value->size());
      // The row grows to this column and leaves earlier columns empty: values in A and C give
      // three entries, the second one empty.
      row_.resize(std::max(row_.size(), static_cast<size_t>(column_)));
      row_[static_cast<size_t>(column_ - 1)] = std::move(*value);
    }

    template <class Problem_Of>
    std::optional<std::string> Cell_Value(const Problem_Of &problem) const {
      const auto too_long = [&] {
        problem("the text is longer than the " + std::to_string(Workbook_Cell_Limit) +
                " characters a workbook cell holds");
        return std::nullopt;
      };
      // Inline text is handled first because it has no <v>; an inline cell without <is> is empty.
      if (type_ == "inlineStr") {
        if (!has_inline_)
          return std::string();
        Raw_Text text = inline_.Result();
        if (text.Too_Long)
          return too_long();
        return std::move(text.Text);
      }
      // A <v> that is too long is refused before its type is looked at.
      if (value_.Too_Long)
        return too_long();
      const std::string &text = value_.Text;
      // openpyxl and pandas write a formula they did not compute with an empty value; only a
      // text formula ("str") can have computed the empty text.
      if (formula_ && (!has_value_ || (text.empty() && type_ != "str"))) {
        problem("a formula without a computed value; open and save the workbook in the "
                "spreadsheet again, or type the value");
        return std::nullopt;
      }
      // A cell with no <v> and no formula is empty.
      if (!has_value_)
        return std::string();
      // For a shared string, the <v> holds the item's index.
      if (type_ == "s")
        return reader_.Shared_String(text, problem);
      if (type_ == "str")
        return Unescape(text);
      if (type_ == "b") {
        problem("a logical value (TRUE or FALSE); format the cell as text and type the value");
        return std::nullopt;
      }
      if (type_ == "e") {
        problem("the error value " + text + "; type the value");
        return std::nullopt;
      }
      // A number whose style's format shows a date counts as a date too, through the styles read
      // before the sheets.
      if (type_ == "d" || reader_.Is_Date_Style(style_)) {
        problem("a date or time; format the cell as text and type the value");
        return std::nullopt;
      }
      // An absent type or "n" is a number; any other type is unknown.
      if (!type_.empty() && type_ != "n") {
        problem("a cell of the unknown type \"" + type_ + "\"");
        return std::nullopt;
      }
      // Numbers reach the tables in their shortest fixed form, so a stored "1.0E-2" becomes
      // "0.01".
      auto number = Shortest_Decimal(text);
      if (!number)
        problem("\"" + text + "\" is no number, but the cell says it is one");
      return number;
    }

    void Take_Merge(std::string_view range) {
      // A range is written as "B2:C3"; one without a colon names a single cell, which hides
      // nothing.
      const size_t colon = range.find(':');
      if (colon == std::string_view::npos)
        return; // one cell: nothing hidden
      const auto from = Place_Of(range.substr(0, colon));
      const auto to = Place_Of(range.substr(colon + 1));
      if (!from || !to) {
        Problem(0, 0,
                "the merged range \"" + std::string(range) +
                    "\" is no range of cells; the workbook is damaged");
        return;
      }
      // Corners are put in order, so "C3:B2" is kept as B2:C3. Each range can give at most one
      // problem, so no more ranges are kept than problems can be listed.
      if (merges_.size() < Max_Sheet_Problems)
        merges_.emplace_back(
            Cell_Place{std::min(from->Column, to->Column), std::min(from->Row, to->Row)},
            Cell_Place{std::max(from->Column, to->Column), std::max(from->Row, to->Row)});
    }

    Sheet_Reader &reader_;
    const Sheet_Facts &facts_;
    std::vector<Exchange_Problem> &problems_;
    // Counts the problems listed before this sheet, so the cap counts only this sheet's own
    // problems.
    const size_t first_problem_;

    bool in_worksheet_ = false;
    std::string section_; // the worksheet's child element being read
    // Holds the kept rows by number: the header row and at most Max_Rows more.
    std::map<int, Csv_Record> rows_;
    // Holds the lowest row number read but not kept, if there is one.
    std::optional<int> beyond_;
    std::vector<std::pair<Cell_Place, Cell_Place>> merges_;

    bool in_row_ = false;
    bool row_damaged_ = false;
    // Carries over from row to row, so an unnumbered row follows the last one.
    int row_number_ = 0;
    std::vector<std::string> row_;
    int column_ = 0;
    // Which row last had a cell in each column: a second cell at a place is found at once.
    std::vector<unsigned> column_stamps_;
    // Stamps start at 0, but Begin_Row raises this before any cell, so a real row never matches an
    // unused column.
    unsigned row_stamp_ = 0;

    bool in_cell_ = false;
    bool cell_damaged_ = false;
    std::string type_;
    // Indexes the styles' cellXfs list; it is 0 when the cell has no "s".
    size_t style_ = 0;
    bool formula_ = false;
    bool has_value_ = false;
    bool in_value_ = false;
    Raw_Text value_;
    bool has_inline_ = false;
    bool in_inline_ = false;
    String_Item inline_;
  };

  // For each sheet kind, takes the relationship id of the first <sheet> whose name matches
  // exactly; a later sheet of the same name is ignored.
  void Read_Sheet_Ids() {
    workbook_.Read_Part("xl/workbook.xml", [&](const Xml_Stream &xml, Xml_Stream::Event event) {
      if (event != Xml_Stream::Event::Start)
        return;
      if (xml.Depth() == 1)
        in_workbook_ = xml.Name() == "workbook";
      else if (xml.Depth() == 2)
        in_sheets_ = in_workbook_ && xml.Name() == "sheets";
      else if (xml.Depth() == 3 && in_sheets_ && xml.Name() == "sheet")
        for (const Sheet_Kind kind : Sheet_Kinds)
          if (xml.Attribute("name") == std::string_view(Facts_Of(kind).Sheet_Name) &&
              !sheet_ids_[static_cast<size_t>(kind)])
            sheet_ids_[static_cast<size_t>(kind)] = std::string(xml.Attribute("id").value_or(""));
    });
  }

  // Turns the ids into part names, and finds the shared strings and styles parts by the end of
  // their relationship type; the first match of each wins.
  void Read_Relations() {
    bool in_relations = false;
    workbook_.Read_Part(
        "xl/_rels/workbook.xml.rels", [&](const Xml_Stream &xml, Xml_Stream::Event event) {
          if (event != Xml_Stream::Event::Start)
            return;
          if (xml.Depth() == 1)
            in_relations = xml.Name() == "Relationships";
          if (xml.Depth() != 2 || !in_relations || xml.Name() != "Relationship")
            return;
          const std::string_view type = xml.Attribute("Type").value_or("");
          const std::string target = Part_Name(xml.Attribute("Target").value_or(""));
          const std::string_view id = xml.Attribute("Id").value_or("");
          for (const Sheet_Kind kind : Sheet_Kinds) {
            const auto &wanted = sheet_ids_[static_cast<size_t>(kind)];
            std::string &part = sheet_parts_[static_cast<size_t>(kind)];
            if (wanted && *wanted == id && part.empty())
              part = target;
          }
          if (type.ends_with("/sharedStrings") && strings_part_.empty())
            strings_part_ = target;
          else if (type.ends_with("/styles") && styles_part_.empty())
            styles_part_ = target;
        });
  }

  // Stores all shared strings as one text plus each one's end offset, in index order. Items "ab",
  // "" and "c" give "abc" with ends 2, 2 and 3, so index 2 begins at 2 with length 1 and reads
  // "c".
  void Read_Shared_Strings(const std::string &part) {
    String_Item item;
    bool in_sst = false;
    bool in_item = false;
    workbook_.Read_Part(part, [&](const Xml_Stream &xml, Xml_Stream::Event event) {
      // Inside an item, every event except the item's own end tag goes to the item.
      if (in_item && !(event == Xml_Stream::Event::End && xml.Depth() == 2)) {
        item.Take(xml, event);
        return;
      }
      if (event == Xml_Stream::Event::Start && xml.Depth() == 1)
        in_sst = xml.Name() == "sst";
      if (xml.Depth() != 2 || !in_sst || xml.Name() != "si")
        return;
      if (event == Xml_Stream::Event::Start) {
        item.Begin(2);
        in_item = true;
        return;
      }
      // At the end of a <si>, a too-long item adds no text but keeps its index and its flag, so
      // Shared_String can report it.
      in_item = false;
      const Raw_Text text = item.Result();
      shared_text_.append(text.Text);
      shared_ends_.push_back(static_cast<std::uint32_t>(shared_text_.size()));
      shared_too_long_.push_back(text.Too_Long);
    });
  }

  // Marks each cellXfs entry, which a cell's "s" indexes, as a date style when its format is a
  // built-in date format or a custom code that shows a date. Both lists are gathered first, so the
  // order of numFmts and cellXfs in the part does not matter.
  void Read_Styles(const std::string &part) {
    std::vector<int> date_formats;
    std::vector<int> xf_formats;
    bool in_style_sheet = false;
    std::string section;
    workbook_.Read_Part(part, [&](const Xml_Stream &xml, Xml_Stream::Event event) {
      if (event != Xml_Stream::Event::Start)
        return;
      if (xml.Depth() == 1)
        in_style_sheet = xml.Name() == "styleSheet";
      else if (xml.Depth() == 2)
        section = in_style_sheet ? std::string(xml.Name()) : std::string();
      else if (xml.Depth() == 3 && section == "numFmts" && xml.Name() == "numFmt") {
        if (Is_Date_Format_Code(xml.Attribute("formatCode").value_or("")))
          date_formats.push_back(Whole(xml.Attribute("numFmtId"), -1));
      } else if (xml.Depth() == 3 && section == "cellXfs" && xml.Name() == "xf") {
        // An xf without numFmtId has format 0, which is no date.
        xf_formats.push_back(Whole(xml.Attribute("numFmtId"), 0));
      }
    });
    std::sort(date_formats.begin(), date_formats.end());
    for (const int id : xf_formats)
      date_styles_.push_back(Is_Builtin_Date_Format(id) ||
                             std::binary_search(date_formats.begin(), date_formats.end(), id));
  }

  // An attribute's whole number, as pugixml's as_int read it: leading digits, else `otherwise`.
  static int Whole(std::optional<std::string_view> text, int otherwise) {
    if (!text)
      return otherwise;
    // Leading whitespace is skipped, and from_chars leaves `otherwise` in place when no digits
    // follow: " 12" gives 12, "7px" gives 7, and "x" gives `otherwise`.
    int value = otherwise;
    const std::string_view trimmed =
        text->substr(std::min(text->find_first_not_of(" \t\n"), text->size()));
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
  }

  bool Is_Date_Style(size_t style) const {
    // A style past the list, or any style when the workbook has no styles part, is no date.
    return style < date_styles_.size() && date_styles_[style];
  }

  template <class Problem_Of>
  std::optional<std::string> Shared_String(const std::string &text,
                                           const Problem_Of &problem) const {
    // Only an all-digit text of fewer than 12 digits is parsed, so stoull cannot overflow.
    // Anything else stays at size(), past the end, and is reported as damaged: with three items,
    // "3" and "-1" are both refused.
    size_t index = shared_ends_.size();
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
        text.size() < 12)
      index = std::stoull(text);
    if (index >= shared_ends_.size()) {
      problem("the shared text \"" + text + "\" does not exist; the workbook is damaged");
      return std::nullopt;
    }
    if (shared_too_long_[index]) {
      problem("the text is longer than the " + std::to_string(Workbook_Cell_Limit) +
              " characters a workbook cell holds");
      return std::nullopt;
    }
    const size_t begin = index == 0 ? 0 : shared_ends_[index - 1];
    return shared_text_.substr(begin, shared_ends_[index] - begin);
  }

  // What the sheets' cells hold together stays within what the project files can hold: a text
  // shared by every cell cannot make the tables many times larger than the workbook.
  void Count_Text(size_t bytes) {
    text_bytes_ += bytes;
    if (text_bytes_ > Project_Input.Max_Bytes)
      throw Workbook_Failure{"the sheets hold more than " +
                             std::to_string(Project_Input.Max_Bytes) +
                             " bytes of text, more than the project files hold"};
  }

  Workbook &workbook_;
  bool in_workbook_ = false;
  bool in_sheets_ = false;
  // For each sheet kind, stays unset until a <sheet> of that name is seen, then holds its
  // relationship id.
  std::array<std::optional<std::string>, Sheet_Kinds.size()> sheet_ids_;
  // For each sheet kind, holds the part to read, or stays empty when none was found.
  std::array<std::string, Sheet_Kinds.size()> sheet_parts_;
  std::string strings_part_;
  std::string styles_part_;
  // The shared strings, one after the other, and where each ends.
  std::string shared_text_;
  std::vector<std::uint32_t> shared_ends_;
  std::vector<bool> shared_too_long_;
  // For each cellXfs entry, records whether its format shows a date.
  std::vector<bool> date_styles_;
  // Counts the bytes of all kept cell values of all sheets so far.
  size_t text_bytes_ = 0;
};

} // namespace

// A missing file gets its own message; any other reading failure gives the reason Read_Input_File
// reports.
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

// A problem inside one sheet leaves the other sheets read. A Workbook_Failure thrown anywhere
// (from the zip, a shared part or any sheet) ends the reading and clears every sheet, adding one
// problem at the file name after any listed before it.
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
