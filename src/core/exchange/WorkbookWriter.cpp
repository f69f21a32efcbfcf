#include "exchange/WorkbookWriter.h"

#include <algorithm>
#include <array>
#include <random>
#include <xlsxwriter.h>

#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "dali/ChoiceLists.h"
#include "dali/DeviceRecords.h"

namespace fs = std::filesystem;

namespace {

// A list of choices a column offers, kept in one column of the hidden sheet.
struct Choice_Column {
  std::vector<std::string> Items;
  // Typed values other than the items are taken too.
  bool Open = false;
};

template <class List> std::vector<std::string> Items_Of(const List &list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// The drop-downs of one sheet: column title -> list.
using Sheet_Choices = std::vector<std::pair<std::string, Choice_Column>>;

Sheet_Choices Choices_Of(Sheet_Kind kind, const Project_Tables &tables) {
  const std::vector<std::string> yes_no{"Y", "N"};
  const std::vector<std::string> titles = Titles_Of(kind);
  switch (kind) {
  case Sheet_Kind::Devices:
    return {
        {titles[1], {yes_no}}, {titles[2], {yes_no}}, {titles[3], {Items_Of(Recall_Level_Items)}}};
  case Sheet_Kind::Rules: {
    std::vector<std::string> types = Items_Of(DevType);
    for (const char *type : SenType)
      types.push_back(type);
    return {{titles[Rule_Table::Col_Enable], {yes_no}},
            {titles[Rule_Table::Col_Dev_Sen], {Items_Of(DevSen)}},
            {titles[Rule_Table::Col_Type], {types}},
            {titles[Rule_Table::Col_Function], {Compile_Function(tables.Functions)}},
            {titles[Rule_Table::Col_Num_Bytes], {Items_Of(NumBytes)}}};
  }
  case Sheet_Kind::Functions:
    break;
  }
  return {{titles[Function_Table::Col_Function], {Items_Of(Function_List)}},
          {titles[Function_Table::Col_Condition], {Items_Of(Condition_List)}},
          {titles[Function_Table::Col_Value], {Items_Of(Event_List), true}},
          {titles[Function_Table::Col_Channel], {Channel_List()}}};
}

// The width of a column in characters: enough for its title and most of its texts.
double Column_Width(const Sheet_Content &sheet, size_t col) {
  size_t width = sheet.Titles[col].size();
  for (const std::vector<std::string> &row : sheet.Rows)
    width = std::max(width, row[col].size());
  return static_cast<double>(std::clamp<size_t>(width + 2, 6, 48));
}

bool Is_Hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A workbook reader takes "_xHHHH_" in a text for the character HHHH (libxlsxwriter writes a
// control character so); a text that holds such a sequence itself gets its "_" escaped as
// "_x005F_", so it reads back as typed.
std::string Escape_Lookalikes(const std::string &text) {
  std::string out;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text.compare(pos, 2, "_x") == 0 && pos + 7 <= text.size() && text[pos + 6] == '_' &&
        Is_Hex(text[pos + 2]) && Is_Hex(text[pos + 3]) && Is_Hex(text[pos + 4]) &&
        Is_Hex(text[pos + 5]))
      out += "_x005F";
    out += text[pos];
  }
  return out;
}

std::string Range_Of(int column, size_t count) {
  const std::string letters = Column_Letters(column + 1);
  return "=Lists!$" + letters + "$1:$" + letters + "$" + std::to_string(count);
}

std::string Cell_Name(const char *sheet, size_t row, size_t col) {
  return std::string(sheet) + ", cell " + Column_Letters(static_cast<int>(col) + 1) +
         std::to_string(row + 1);
}

std::string Too_Long(const char *sheet, size_t row, size_t col, size_t units) {
  return Cell_Name(sheet, row, col) + ": " + Too_Long_For_A_Cell(units);
}

class Workbook_Writer {
public:
  Workbook_Writer(const fs::path &file) {
    options_.tmpdir = tmpdir_.data();
    workbook_ = workbook_new_opt(file.string().c_str(), &options_);
  }
  ~Workbook_Writer() {
    // Closing is the only way libxlsxwriter frees a workbook; a failed write's file is removed
    // by the caller.
    if (workbook_)
      workbook_close(workbook_);
  }

  std::optional<std::string> Write(const Project_Tables &tables) {
    if (!workbook_)
      return "cannot create the workbook";
    std::array<Sheet_Content, Sheet_Kinds.size()> contents;
    // A text that would not come back is named where the user sees it, before the hidden lists
    // repeat it.
    for (const Sheet_Kind kind : Sheet_Kinds) {
      const Sheet_Content &content = contents[static_cast<size_t>(kind)] = Sheet_Of(tables, kind);
      if (const auto problem = First_Export_Problem(content))
        return Cell_Name(Facts_Of(kind).Sheet_Name, problem->Row + 1, problem->Column) + ": " +
               problem->Text;
    }
    text_ = workbook_add_format(workbook_);
    format_set_num_format(text_, "@");
    header_ = workbook_add_format(workbook_);
    format_set_num_format(header_, "@");
    format_set_bold(header_);
    std::vector<std::pair<Sheet_Kind, lxw_worksheet *>> sheets;
    for (const Sheet_Kind kind : Sheet_Kinds)
      sheets.emplace_back(kind, workbook_add_worksheet(workbook_, Facts_Of(kind).Sheet_Name));
    lists_ = workbook_add_worksheet(workbook_, "Lists");
    for (const auto &[kind, sheet] : sheets)
      if (auto failure = Write_Sheet(kind, sheet, contents[static_cast<size_t>(kind)], tables))
        return failure;
    worksheet_hide(lists_);
    const lxw_error error = workbook_close(workbook_);
    workbook_ = nullptr;
    if (error != LXW_NO_ERROR)
      return std::string("cannot write the workbook: ") + lxw_strerror(error);
    return std::nullopt;
  }

private:
  std::optional<std::string> Write_Sheet(Sheet_Kind kind, lxw_worksheet *sheet,
                                         const Sheet_Content &content,
                                         const Project_Tables &tables) {
    const char *name = Facts_Of(kind).Sheet_Name;
    const auto last_row = static_cast<lxw_row_t>(Facts_Of(kind).Max_Rows);
    for (size_t col = 0; col < content.Titles.size(); ++col)
      worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                           Column_Width(content, col), text_);
    worksheet_freeze_panes(sheet, 1, 0);
    for (size_t col = 0; col < content.Titles.size(); ++col)
      if (auto failure = Write_Cell(sheet, name, 0, col, content.Titles[col], header_))
        return failure;
    for (size_t row = 0; row < content.Rows.size(); ++row)
      for (size_t col = 0; col < content.Titles.size(); ++col)
        if (auto failure = Write_Cell(sheet, name, row + 1, col, content.Rows[row][col], text_))
          return failure;
    for (const auto &[title, choices] : Choices_Of(kind, tables)) {
      const auto col = static_cast<lxw_col_t>(
          std::find(content.Titles.begin(), content.Titles.end(), title) - content.Titles.begin());
      const int list_col = next_list_col_++;
      for (size_t i = 0; i < choices.Items.size(); ++i)
        if (auto failure = Write_Cell(lists_, "Lists", i, static_cast<size_t>(list_col),
                                      choices.Items[i], text_))
          return failure;
      std::string formula = Range_Of(list_col, choices.Items.size());
      lxw_data_validation validation{};
      validation.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
      validation.value_formula = formula.data();
      validation.dropdown = LXW_VALIDATION_ON;
      validation.ignore_blank = LXW_VALIDATION_ON;
      validation.show_error = choices.Open ? LXW_VALIDATION_OFF : LXW_VALIDATION_ON;
      worksheet_data_validation_range(sheet, 1, col, last_row, col, &validation);
    }
    return std::nullopt;
  }

  std::optional<std::string> Write_Cell(lxw_worksheet *sheet, const char *name, size_t row,
                                        size_t col, const std::string &text, lxw_format *format) {
    if (const size_t units = Utf16_Length(text); units > Workbook_Cell_Limit)
      return Too_Long(name, row, col, units);
    const lxw_error error =
        worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                               Escape_Lookalikes(text).c_str(), format);
    if (error != LXW_NO_ERROR)
      return Cell_Name(name, row, col) + ": " + lxw_strerror(error);
    return std::nullopt;
  }

  std::string tmpdir_ = fs::temp_directory_path().string();
  lxw_workbook_options options_{};
  lxw_workbook *workbook_ = nullptr;
  lxw_format *text_ = nullptr;
  lxw_format *header_ = nullptr;
  lxw_worksheet *lists_ = nullptr;
  int next_list_col_ = 0;
};

fs::path Scratch_File() {
  std::random_device random;
  return fs::temp_directory_path() / ("cf20431-workbook-" + std::to_string(random()) + "-" +
                                      std::to_string(random()) + ".xlsx");
}

// The written workbook is read back through the one reader: its limit is far above any export.
constexpr Input_Kind Written_Workbook{"workbook", 64u << 20};

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define CF_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CF_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(CF_ADDRESS_SANITIZER)
// libxlsxwriter 1.1.4 (Debian 12) keeps a copy of each data validation's list formula and
// never frees it: a few bytes per drop-down per workbook, inside the library. Sanitized
// builds (tests, fuzzing) tell LeakSanitizer so; other builds leave this out.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:lxw_strdup\n";
}
#endif

Workbook_Output Make_Workbook(const Project_Tables &tables) {
  // libxlsxwriter writes only to a path: a scratch file of our own, read back and removed.
  Workbook_Output output;
  const fs::path scratch = Scratch_File();
  output.Failure = Workbook_Writer(scratch).Write(tables);
  if (!output.Failure) {
    Input_File written = Read_Input_File(scratch, Written_Workbook);
    if (written.Read())
      output.Bytes = std::move(written.Bytes);
    else
      output.Failure = Input_Problem(scratch, written);
  }
  std::error_code ec;
  fs::remove(scratch, ec);
  return output;
}

std::optional<std::string> Write_Workbook(const Project_Tables &tables, const fs::path &file) {
  // The whole workbook is made first; only then does it replace the target, atomically.
  const Workbook_Output output = Make_Workbook(tables);
  if (output.Failure)
    return output.Failure;
  if (auto failure = Write_File_Atomically(file, output.Bytes))
    return "cannot write \"" + Utf8_Of(file) + "\": " + *failure;
  return std::nullopt;
}
