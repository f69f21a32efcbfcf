/*
 * Moves the function and rule tables to and from the DALI2_Access XML document. Loading goes
 * through Load_Project_Xml or Parse_Project_Xml. Fill_Tables then resets both tables and, only
 * when the verdict has no problem, Read_DALI2_Access copies attributes into grid cells by column
 * position. Read_Stored_Rows reads the same sections separately for the compiler, keeping every
 * row and telling missing attributes from empty ones. Writing builds a fresh document row by row
 * in the fixed attribute order and saves it through Save_Project_Xml.
 */
#include "dali/Dali2AccessFile.h"

#include "common/ProjectXml.h"
#include "common/XmlText.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "shell/ProductIdentity.h"

namespace {

// Names are matched exactly by child(), so a root or section under another name reads as empty and
// leaves the tables reset.
constexpr const char *Root_Name = "DALI2_Access";
constexpr const char *Functions_Section = "DALI2_Functions_Rules";
constexpr const char *Rules_Section = "DALI2_SetAccess_Rules";

// The attributes of a function row, columns 1..7 in order.
constexpr const char *Function_Attributes[Function_Table::Col_Count - 1] = {
    "Function", "Condition", "Value", "Channel", "Val", "Next_Function", "Mnemonic"};
// The attributes of a rule row, columns 1..12 in order; Enable (column 1) is the tick.
constexpr const char *Rule_Attributes[Rule_Table::Col_Count - 1] = {
    "Enable",   "DeviceSensor", "Type",     "ChannelNumber", "Instance", "Command",
    "TimeSend", "TimeOut",      "Function", "Position",      "NumBytes", "Mnemonic"};

// Calls `fill(row, element)` for each child element of the section, by position, for the
// rows 1..last the table has.
template <class Fill> void For_Each_Row(const pugi::xml_node &section, int last, Fill fill) {
  // Row numbers start at 1 and advance only on element children, so comments and text between rows
  // take no row; with last 2 and three row elements, the third is skipped.
  int row = 1;
  for (const pugi::xml_node &child : section.children()) {
    if (row > last)
      break;
    if (child.type() != pugi::node_element)
      continue;
    fill(row++, child);
  }
}

} // namespace

void Read_DALI2_Access(const pugi::xml_document &doc, Function_Table &functions,
                       Rule_Table &rules) {
  const pugi::xml_node root = doc.child(Root_Name);
  Grid &function_cells = functions.Cells();
  For_Each_Row(root.child(Functions_Section), function_cells.Last_Row(),
               [&](int row, const pugi::xml_node &element) {
                 // A missing attribute gives pugixml's empty value, so its cell is set to empty
                 // text.
                 for (int col = 1; col < Function_Table::Col_Count; ++col)
                   function_cells.Set_Text(col, row,
                                           element.attribute(Function_Attributes[col - 1]).value());
               });
  Grid &rule_cells = rules.Cells();
  For_Each_Row(root.child(Rules_Section), rule_cells.Last_Row(),
               [&](int row, const pugi::xml_node &element) {
                 const pugi::xml_attribute enable = element.attribute("Enable");
                 // Ticked unless the attribute exists and is exactly "N": a missing Enable, or
                 // "n", ticks the rule.
                 rule_cells.Cell(Rule_Table::Col_Enable, row).Ticked =
                     !(enable && std::string_view(enable.value()) == "N");
                 // Cells from Col_Dev_Sen on take text, by the same column-to-name mapping as the
                 // function rows.
                 for (int col = Rule_Table::Col_Dev_Sen; col < Rule_Table::Col_Count; ++col)
                   rule_cells.Set_Text(col, row,
                                       element.attribute(Rule_Attributes[col - 1]).value());
               });
}

namespace {

template <size_t N>
std::vector<Stored_Row> Stored_Rows(const pugi::xml_node &section, const char *const (&names)[N],
                                    bool with_event) {
  std::vector<Stored_Row> rows;
  // By position, every element child: the compiler takes them all, whatever the table's size.
  for (const pugi::xml_node &child : section.children()) {
    if (child.type() != pugi::node_element)
      continue;
    Stored_Row &row = rows.emplace_back();
    // Attributes gets one entry per name, in the order of names, with an empty optional where the
    // attribute is absent, so a present empty attribute stays distinguishable.
    row.Attributes.reserve(N);
    for (const char *name : names) {
      const pugi::xml_attribute attribute = child.attribute(name);
      row.Attributes.push_back(attribute ? std::optional<std::string>(attribute.value())
                                         : std::nullopt);
    }
    // Event is kept only for rules and only when present; otherwise row.Event keeps its default.
    if (const pugi::xml_attribute event = child.attribute("Event"); with_event && event)
      row.Event = event.value();
  }
  return rows;
}

} // namespace

void Read_Stored_Rows(const pugi::xml_document &doc, Stored_Values &stored) {
  const pugi::xml_node root = doc.child(Root_Name);
  // Both vectors are replaced; without a DALI2_Access root they become empty.
  stored.Functions = Stored_Rows(root.child(Functions_Section), Function_Attributes, false);
  stored.Rules = Stored_Rows(root.child(Rules_Section), Rule_Attributes, true);
}

namespace {

// Fills the reset tables from a parsed file; its problem leaves them reset.
std::optional<std::string> Fill_Tables(const Project_Xml_Load &verdict,
                                       const pugi::xml_document &doc, Function_Table &functions,
                                       Rule_Table &rules) {
  // Reset comes first so that a problem still leaves both tables reset rather than holding the
  // earlier project.
  functions.Reset();
  rules.Reset();
  if (!verdict.problem)
    Read_DALI2_Access(doc, functions, rules);
  return verdict.problem;
}

} // namespace

std::optional<std::string> Load_DALI2_Access(const std::filesystem::path &file,
                                             Function_Table &functions, Rule_Table &rules) {
  pugi::xml_document doc;
  return Fill_Tables(Load_Project_Xml(file, doc, Xml_Parse_Options), doc, functions, rules);
}

std::optional<std::string> Parse_DALI2_Access(const std::filesystem::path &file,
                                              std::string_view bytes, Function_Table &functions,
                                              Rule_Table &rules) {
  pugi::xml_document doc;
  return Fill_Tables(Parse_Project_Xml(file, bytes, doc, Xml_Parse_Options), doc, functions, rules);
}

std::string DALI2_Access_Document(const Function_Table &functions, const Rule_Table &rules) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(Root_Name);
  // Appended to the document, not to the root, so it follows the root element as a sibling.
  doc.append_child(pugi::node_comment)
      .set_value((std::string("SW_VERSION = ") + Current_Version).c_str());
  pugi::xml_node function_rows = root.append_child(Functions_Section);
  const Grid &function_cells = functions.Cells();
  // Only the rows up to Function_List_Length are written, not the whole table; a length of 0
  // writes an empty section.
  for (int row = 1; row <= functions.Function_List_Length(); ++row) {
    pugi::xml_node element = function_rows.append_child("row");
    for (int col = 1; col < Function_Table::Col_Count; ++col)
      element.append_attribute(Function_Attributes[col - 1])
          .set_value(function_cells.Text(col, row).c_str());
  }
  pugi::xml_node rule_rows = root.append_child(Rules_Section);
  const Grid &rule_cells = rules.Cells();
  for (int row = 1; row <= rules.Rule_List_Length(); ++row) {
    pugi::xml_node element = rule_rows.append_child("row");
    // Written as "Y" or "N" from the tick, which reading maps back: "N" unticks and "Y" ticks.
    element.append_attribute("Enable").set_value(
        rule_cells.Cell(Rule_Table::Col_Enable, row).Ticked ? "Y" : "N");
    for (int col = Rule_Table::Col_Dev_Sen; col < Rule_Table::Col_Count; ++col)
      element.append_attribute(Rule_Attributes[col - 1])
          .set_value(rule_cells.Text(col, row).c_str());
  }
  // Serialised raw and without a declaration, so the same tables always give the same bytes.
  return Xml_To_String(doc);
}

std::optional<std::string> Save_DALI2_Access(const std::filesystem::path &file,
                                             const Function_Table &functions,
                                             const Rule_Table &rules) {
  // The document is built in full before the file is touched.
  return Save_Project_Xml(file, DALI2_Access_Document(functions, rules), Xml_Parse_Options);
}
