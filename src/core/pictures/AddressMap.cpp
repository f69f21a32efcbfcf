/*
 * Draws one cell per DALI short address, eight to a row. Uses tallies, for each address, the
 * enabled Device rules on that channel number, the used function rows whose Channel names it, the
 * distinct rule types, and the gear-not-enabled findings that name it. Add_Cell then draws one
 * cell from the device record and its tally: a box, a used mark, a marked frame, and up to four
 * text lines. Address_Map places the cells left to right and top to bottom, then adds a legend.
 */
#include <array>
#include <set>

#include "common/MessageFormat.h"
#include "common/TrimBlanks.h"
#include "common/WholeNumber.h"
#include "localisation/MessageTable.h"
#include "pictures/PictureMessages.h"
#include "pictures/PictureParts.h"
#include "pictures/ProjectPictures.h"

namespace {

using R = Rule_Table;
using F = Function_Table;
namespace M = Picture_Messages;

// The picture width is 2 * Margin + 8 * 136 + 7 * 4, which is 2 * Margin + 1116.
constexpr int Columns = 8;
constexpr double Cell_Width = 136, Cell_Height = 78, Cell_Gap = 4;
constexpr double Used_Mark = 12;

// Per-address tally. Types is a set, so a type used by several rules counts once. Marking_Rules
// holds the rule rows of the findings that mark this address.
struct Address_Use {
  int Rules = 0;
  int Functions = 0;
  std::set<std::string> Types;
  bool Marked = false;
  std::vector<int> Marking_Rules;
};

// The short address a function sends to: its Channel exactly "DALI Channel n", as the compiler
// maps it; groups and broadcast name no one address.
std::optional<int> Channel_Address(const std::string &channel) {
  static const std::string prefix = "DALI Channel ";
  if (channel.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  const std::string number = channel.substr(prefix.size());
  const auto address = Whole_Number(number);
  // The to_string round trip rejects any spelling other than the plain decimal. "DALI Channel 7"
  // gives 7, but "DALI Channel 07" or "+7" give nothing, as does any number at or beyond
  // DALI_Device_Count.
  if (!address || *address < 0 || *address >= DALI_Device_Count ||
      std::to_string(*address) != number)
    return std::nullopt;
  return *address;
}

std::array<Address_Use, DALI_Device_Count> Uses(const Project_Tables &tables,
                                                const std::vector<Project_Finding> &findings) {
  std::array<Address_Use, DALI_Device_Count> uses;
  const Grid &rules = tables.Rules.Cells();
  // Row 0 is skipped, and only enabled rules whose Dev_Sen column trims to "Device" count.
  for (int row = 1; row < R::Row_Count; ++row) {
    if (!Enabled_Rule(tables.Rules, row) || Trimmed(rules, R::Col_Dev_Sen, row) != "Device")
      continue;
    const auto address = Whole_Number(rules.Text(R::Col_Channel_Number, row));
    // A channel number that is not an integer or is out of range is ignored rather than counted.
    if (!address || *address < 0 || *address >= DALI_Device_Count)
      continue;
    Address_Use &use = uses[static_cast<size_t>(*address)];
    ++use.Rules;
    if (const std::string type = Trimmed(rules, R::Col_Type, row); !type.empty())
      use.Types.insert(type);
  }
  const Grid &functions = tables.Functions.Cells();
  for (int row = 1; row < F::Row_Count; ++row)
    if (Function_Row_Used(tables.Functions, row))
      if (const auto address = Channel_Address(Trimmed(functions, F::Col_Channel, row)))
        ++uses[static_cast<size_t>(*address)].Functions;
  // Each item holds the places of one finding. Every valid Device place in it is marked, and every
  // Rule place of that same finding is collected for it. A finding naming two devices gives both
  // of them all of its rules.
  for (const auto &places : Places_Of(findings, "gear-not-enabled")) {
    for (const Finding_Place &place : places) {
      if (place.Of != Finding_Place::Device || place.Number < 0 ||
          place.Number >= DALI_Device_Count)
        continue;
      Address_Use &use = uses[static_cast<size_t>(place.Number)];
      use.Marked = true;
      for (const Finding_Place &rule : places)
        if (rule.Of == Finding_Place::Rule)
          use.Marking_Rules.push_back(rule.Number);
    }
  }
  return uses;
}

// As DALI Access writes it: the Enable text, trimmed and upper-cased, is "Y".
bool Selected(const Device_Record &device) {
  const std::string_view enable = Trim_Blanks(device.Enable);
  // Only a trimmed "Y" or "y" counts as selected, so "Yes" does not.
  return enable == "Y" || enable == "y";
}

std::string Type_Text(const Address_Use &use, const MessageTable &messages) {
  // One distinct type shows its own text, several show a shared message, and none shows nothing.
  if (use.Types.size() > 1)
    return messages.Text(M::Several_Types);
  return use.Types.empty() ? std::string() : *use.Types.begin();
}

void Add_Cell(Picture &picture, int address, const Device_Record &device, const Address_Use &use,
              double x, double y, const MessageTable &messages) {
  const std::string place = Device_Place(messages, address);
  const Place_Link link = Device_Link(address);
  const auto add = [&](Shape shape, std::string shape_place) {
    shape.Place = std::move(shape_place);
    shape.Link = link;
    picture.Shapes.push_back(std::move(shape));
  };
  const bool selected = Selected(device);
  add(Box_Shape(selected ? "selected" : "unselected", x, y, Cell_Width, Cell_Height), place);
  // The used mark sits 5 in from the top-right corner, at x + 136 - 12 - 5 = x + 119.
  if (use.Rules + use.Functions > 0)
    add(Box_Shape("used", x + Cell_Width - Used_Mark - 5, y + 5, Used_Mark, Used_Mark), place);
  if (use.Marked) {
    // The marked shapes name the address followed by every marking rule, for example the address
    // place, then ", " and the place of each rule.
    std::string marked_place = place;
    for (int row : use.Marking_Rules)
      marked_place += ", " + Rule_Place(messages, row);
    add(Box_Shape("marked", x + 3, y + 3, Cell_Width - 6, Cell_Height - 6), marked_place);
    // The "!" glyph is end-anchored just left of the used mark.
    add(Text_Shape("mark-glyph", x + Cell_Width - Used_Mark - 12, y + 17, "!", 14,
                   Text_Anchor::End),
        marked_place);
  }
  const double text_width = Cell_Width - 12;
  add(Text_Shape("cell-number", x + 7, y + 18, std::to_string(address), 13), place);
  add(Text_Shape(
          "cell-text", x + 7, y + 35,
          Fitted(messages.Text(selected ? M::Selected : M::Not_Selected), text_width, Small_Size),
          Small_Size),
      place);
  if (const std::string type = Type_Text(use, messages); !type.empty())
    add(Text_Shape("cell-text", x + 7, y + 51, Fitted(type, text_width, Small_Size), Small_Size),
        place);
  // The line reports the rule count and the function count through the Used_By message.
  if (use.Rules + use.Functions > 0)
    add(Text_Shape("cell-text", x + 7, y + 67,
                   Fitted(Format_Message(messages.Text(M::Used_By), {use.Rules, use.Functions}),
                          text_width, Small_Size),
                   Small_Size),
        place);
}

} // namespace

Picture Address_Map(const Project_Tables &tables, const std::vector<Project_Finding> &findings,
                    const MessageTable &messages) {
  Picture picture;
  const double width = 2 * Margin + Columns * Cell_Width + (Columns - 1) * Cell_Gap;
  double y = Begin_Picture(picture, messages.Text(M::Address_Map_Title), width);
  picture.Shapes.push_back(
      Text_Shape("caption", Margin, y + Text_Size, messages.Text(M::Address_Caption)));
  y += Text_Size + 10;
  const auto uses = Uses(tables, findings);
  for (int address = 0; address < DALI_Device_Count; ++address) {
    // Address 10 falls in column 10 % 8 = 2 and row 10 / 8 = 1, so x = Margin + 280 and top = y +
    // 82.
    const double x = Margin + (address % Columns) * (Cell_Width + Cell_Gap);
    const double top = y + (address / Columns) * (Cell_Height + Cell_Gap);
    const auto index = static_cast<size_t>(address);
    Add_Cell(picture, address, tables.Devices[index], uses[index], x, top, messages);
  }
  // The picture moves down eight cell heights with their gaps, 8 * 82 = 656, plus 8 before the
  // legend.
  y += Columns * (Cell_Height + Cell_Gap) + 8;
  y = Add_Legend(picture, y,
                 {{"selected", Shape_Kind::Box, messages.Text(M::Selected)},
                  {"unselected", Shape_Kind::Box, messages.Text(M::Not_Selected)},
                  {"used", Shape_Kind::Box, messages.Text(M::Used_Legend)},
                  {"marked", Shape_Kind::Box, messages.Text(M::Marked_Legend)}});
  End_Picture(picture, y + Margin);
  return picture;
}
