/*
 * Reads the enabled rows of the DALI2_SetAccess_Rules section of a parsed DALI2_Access document
 * into the image's rule table, then writes the rule count and the internal data length into the
 * parameter block. Compile_Rules walks the rows in document order and hands each enabled one to
 * Read_Rule. Read_Rule parses that row's attributes into a Rule_Record and widens the data_length
 * the two functions share so that it covers the highest position seen.
 */
#include <algorithm>

#include "image/CompileSteps.h"
#include "image/ProjectText.h"
#include "image/TextCodes.h"

namespace L = Image_Layout;

namespace {

Rule_Record Read_Rule(const pugi::xml_node &row, uint32_t &data_length) {
  Rule_Record rule;
  rule.Kind = Object_Kind(Attribute_Text(row, "DeviceSensor").value_or(""));
  const std::string_view type = Attribute_Text(row, "Type").value_or("");
  // A kind of 1 takes the input type codes; any other kind takes the device type codes.
  rule.Type = rule.Kind == 1 ? Input_Type_Code(type) : Device_Type_Code(type);
  rule.Channel = Whole_Field<uint8_t>(Attribute_Text(row, "ChannelNumber"), 0);
  rule.Instance = Whole_Field<uint8_t>(Attribute_Text(row, "Instance"), 0);
  if (const auto event = Attribute_Text(row, "Event"))
    rule.Event = Event_Code(*event);
  rule.Time_Send = Whole_Field<uint32_t>(Attribute_Text(row, "TimeSend"), 0);
  rule.Time_Out = Whole_Field<uint32_t>(Attribute_Text(row, "TimeOut"), 0);
  // A position that is there but no number is -1; a missing one is 0 and does not count.
  if (const auto position = Attribute_Text(row, "Position")) {
    rule.Position = Whole_Field<uint16_t>(position, 0xFFFF);
    // The data length is one past the highest position: positions 3 and 7 give 8, and an
    // unreadable position (0xFFFF) gives 65536, which the 32-bit sum holds without wrapping.
    data_length = std::max<uint32_t>(data_length, uint32_t{rule.Position} + 1);
  }
  // Only a kind-1 row with NumBytes of exactly 2 sets the flags; any other row leaves them as the
  // record was made.
  if (rule.Kind == 1 && Whole_Field<uint32_t>(Attribute_Text(row, "NumBytes"), 0) == 2)
    rule.Flags = 1;
  rule.Command = Whole_Field<uint8_t>(Attribute_Text(row, "Command"), 0);
  rule.Function = Function_Number(Attribute_Text(row, "Function").value_or(""));
  return rule;
}

} // namespace

void Compile_Rules(const pugi::xml_document &doc, Image_Records &image) {
  const pugi::xml_node section = doc.child("DALI2_Access").child("DALI2_SetAccess_Rules");
  uint32_t taken = 0;
  uint32_t data_length = 0;
  uint16_t window_row = 0;
  // Rows are taken by position whatever their name; rows beyond the table's size are ignored.
  for (const pugi::xml_node &row : section.children()) {
    // Checked before the row is looked at, so once the table is full no later row, enabled or not,
    // is counted.
    if (taken == L::Rule_Count)
      break;
    if (row.type() != pugi::node_element)
      continue;
    // Counts every element row, enabled or not, so Rule_Rows maps each table slot to its row's
    // 1-based place: a disabled first row and an enabled second give Rule_Rows[0] = 2.
    ++window_row;
    // Only the exact text "Y" enables a row; a missing Enable attribute does not.
    if (Attribute_Text(row, "Enable") != "Y")
      continue;
    image.Rule_Rows[taken] = window_row;
    image.Rule_Table[taken++] = Read_Rule(row, data_length);
  }
  // Written even when the section is missing, which leaves both the count and the length at 0.
  image.Parameter_Block.Put_U32(L::Param::Rule_Count, taken);
  image.Parameter_Block.Put_U32(L::Param::Internal_Data_Length, data_length);
}
