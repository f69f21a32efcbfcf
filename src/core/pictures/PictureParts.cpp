/*
 * Helpers shared by the four pictures. They name rows and devices as the window does and give
 * their click links, and they parse the places that findings name. They also read table cells as
 * check reads them, cut texts to fit, and build shapes and legends. Text widths are estimated from
 * the count of UTF-8 characters times Char_Width times the font size, not measured. Begin_Picture
 * pushes the frame as the first shape and End_Picture resizes Shapes.front(), so each picture must
 * begin on an empty shape list and end last.
 */
#include "pictures/PictureParts.h"

#include <algorithm>

#include "common/MessageFormat.h"
#include "common/TrimBlanks.h"
#include "common/WholeNumber.h"
#include "localisation/MessageTable.h"

namespace {

// Device names are one message per address, starting at 610; the two row messages take the row
// number as a parameter.
constexpr int Device_Name_Message = 610;
constexpr int Rules_Row_Message = 2785;
constexpr int Functions_Row_Message = 2786;

// Verdana is wide: about 0.58 of the size per character on average.
constexpr double Char_Width = 0.58;

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "é" counts as
// one character.
size_t Utf8_Length(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

} // namespace

std::string Rule_Place(const MessageTable &messages, int row) {
  return Format_Message(messages.Text(Rules_Row_Message), {row});
}
std::string Function_Place(const MessageTable &messages, int row) {
  return Format_Message(messages.Text(Functions_Row_Message), {row});
}
// The address is added straight to the base index: address 5 reads message 615.
std::string Device_Place(const MessageTable &messages, int address) {
  return messages.Text(Device_Name_Message + address);
}
Place_Link Rule_Link(int row) {
  return {Dali_Page::Set_Access, row};
}
Place_Link Function_Link(int row) {
  return {Dali_Page::Functions, row};
}
// Select Device rows start at 1, so address 0 is row 1.
Place_Link Device_Link(int address) {
  return {Dali_Page::Select_Device, address + 1};
}

// Splits at the first blank, so "rule 5" gives Rule 5. The kind word must be exactly lowercase,
// and text with no blank, a number that does not parse or an unknown kind gives nothing.
std::optional<Finding_Place> Parse_Place(std::string_view place) {
  const size_t blank = place.find(' ');
  if (blank == std::string_view::npos)
    return std::nullopt;
  const std::string_view kind = place.substr(0, blank);
  const auto number = Whole_Number(place.substr(blank + 1));
  if (!number)
    return std::nullopt;
  if (kind == "rule")
    return Finding_Place{Finding_Place::Rule, *number};
  if (kind == "function")
    return Finding_Place{Finding_Place::Function, *number};
  if (kind == "device")
    return Finding_Place{Finding_Place::Device, *number};
  return std::nullopt;
}

// Keeps the order of the findings and gives one list for each matching finding, even when it is
// empty; places that do not parse are dropped without notice.
std::vector<std::vector<Finding_Place>> Places_Of(const std::vector<Project_Finding> &findings,
                                                  std::string_view code) {
  std::vector<std::vector<Finding_Place>> all;
  for (const Project_Finding &finding : findings) {
    if (finding.Code != code)
      continue;
    std::vector<Finding_Place> places;
    for (const std::string &place : finding.Places)
      if (const auto parsed = Parse_Place(place))
        places.push_back(*parsed);
    all.push_back(std::move(places));
  }
  return all;
}

std::string Trimmed(const Grid &cells, int col, int row) {
  return std::string(Trim_Blanks(cells.Text(col, row)));
}

// A rule counts only when both hold: its Enable cell is ticked and its Dev/Sen cell is not blank
// after trimming.
bool Enabled_Rule(const Rule_Table &rules, int row) {
  const Grid &cells = rules.Cells();
  return cells.Cell(Rule_Table::Col_Enable, row).Ticked &&
         !Trim_Blanks(cells.Text(Rule_Table::Col_Dev_Sen, row)).empty();
}

// Only rows from 1 up to, but not including, Row_Count count as used, and only when the Function
// cell is not blank.
bool Function_Row_Used(const Function_Table &functions, int row) {
  return row >= 1 && row < Function_Table::Row_Count &&
         !Trim_Blanks(functions.Cells().Text(Function_Table::Col_Function, row)).empty();
}

// Reads the trimmed text before the first blank, so "7 Dimmer" gives 7, while "0", a negative
// number or a word gives none.
std::optional<int> Linked_Function(std::string_view cell) {
  const std::string_view text = Trim_Blanks(cell);
  if (text.empty())
    return std::nullopt;
  const auto number = Whole_Number(Trim_Blanks(text.substr(0, text.find(' '))));
  if (!number || *number <= 0)
    return std::nullopt;
  return *number;
}

int First_Function_Of(const Rule_Table &rules, int row) {
  return Linked_Function(rules.Cells().Text(Rule_Table::Col_Function, row)).value_or(0);
}

int Next_Function_Of(const Function_Table &functions, int row) {
  return Linked_Function(functions.Cells().Text(Function_Table::Col_Next_Function, row))
      .value_or(0);
}

// The number of characters that fit is at least 1. With a width of 100 at size 11, 100 / 6.38 =
// 15.67 gives 15, so a 20-character text keeps 14 characters and the ellipsis.
std::string Fitted(std::string_view text, double width, double size) {
  const size_t fits = static_cast<size_t>(std::max(1.0, width / (size * Char_Width)));
  if (Utf8_Length(text) <= fits)
    return std::string(text);
  // Keep fits - 1 characters and the ellipsis.
  size_t kept = 0, end = 0;
  while (end < text.size()) {
    size_t next = end + 1;
    // Moves past a whole character, so the cut always falls at a character boundary.
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
      ++next;
    // Stops with room left for the ellipsis; when only one character fits, nothing is kept but the
    // ellipsis.
    if (kept + 1 >= fits)
      break;
    end = next;
    ++kept;
  }
  return std::string(text.substr(0, end)) + "\xE2\x80\xA6";
}

Shape Text_Shape(std::string style, double x, double y, std::string text, double size,
                 Text_Anchor anchor) {
  Shape shape;
  shape.Kind = Shape_Kind::Text;
  shape.Style = std::move(style);
  shape.X = x;
  shape.Y = y;
  shape.Text = std::move(text);
  shape.Font_Size = size;
  shape.Anchor = anchor;
  return shape;
}

Shape Box_Shape(std::string style, double x, double y, double width, double height) {
  Shape shape;
  shape.Kind = Shape_Kind::Box;
  shape.Style = std::move(style);
  shape.X = x;
  shape.Y = y;
  shape.Width = width;
  shape.Height = height;
  return shape;
}

Shape Line_Shape(std::string style, std::vector<Point> points, bool arrow) {
  Shape shape;
  shape.Kind = arrow ? Shape_Kind::Arrow : Shape_Kind::Line;
  shape.Style = std::move(style);
  shape.Points = std::move(points);
  return shape;
}

// The frame starts with height 0 and End_Picture sizes it. The title's baseline is at 16 + 15 =
// 31, and the value returned is 43.
double Begin_Picture(Picture &picture, std::string title, double width) {
  picture.Title = std::move(title);
  picture.Width = width;
  picture.Shapes.push_back(Box_Shape("frame", 0, 0, width, 0));
  picture.Shapes.push_back(
      Text_Shape("title", Margin, Margin + Title_Size, picture.Title, Title_Size));
  return Margin + Title_Size + 12;
}

// Each entry takes a 14-unit sample, a 6-unit gap and its estimated text width, with 22 units
// before the next entry.
double Add_Legend(Picture &picture, double y, const std::vector<Legend_Entry> &entries) {
  constexpr double Sample = 14, Gap = 6, Spacing = 22, Line_Height = 22;
  double x = Margin;
  for (const Legend_Entry &entry : entries) {
    const double text_width =
        static_cast<double>(Utf8_Length(entry.Text)) * Small_Size * Char_Width;
    const double entry_width = Sample + Gap + text_width;
    // An entry wraps only when it is not first on its line, so an entry wider than the picture
    // stays on its own line and runs past the margin.
    if (x > Margin && x + entry_width > picture.Width - Margin) {
      x = Margin;
      y += Line_Height;
    }
    // Box styles show a square sample; any other kind shows a short line at mid-height, with an
    // arrow head for Arrow.
    if (entry.Kind == Shape_Kind::Box) {
      picture.Shapes.push_back(Box_Shape(entry.Style, x, y, Sample, Sample));
    } else {
      picture.Shapes.push_back(Line_Shape(entry.Style,
                                          {{x, y + Sample / 2}, {x + Sample, y + Sample / 2}},
                                          entry.Kind == Shape_Kind::Arrow));
    }
    picture.Shapes.push_back(
        Text_Shape("legend-text", x + Sample + Gap, y + Sample - 3, entry.Text, Small_Size));
    x += entry_width + Spacing;
  }
  // Returns one line below the last row of entries.
  return y + Line_Height;
}

// Needs the frame pushed by Begin_Picture to be the first shape.
void End_Picture(Picture &picture, double height) {
  picture.Height = height;
  picture.Shapes.front().Height = height;
  picture.Shapes.front().Width = picture.Width;
}
