/*
 * Reads and writes the communication parameter file. Loading parses a file, or bytes already read,
 * with options that keep whitespace-only texts; only when the parse verdict reports no problem
 * does Read_ParGen walk the elements named by For_Each_ParGen_Element and store each child's text
 * into its field. Otherwise the defaults stay. The Apply and Stored_Text overloads are chosen by
 * the field's type inside the generic lambdas. Saving builds the document text with
 * ParGen_Document and hands it to Save_Project_Xml.
 */
#include "parameters/ParGenFile.h"

#include <type_traits>

#include "common/ProjectXml.h"
#include "common/WholeNumber.h"
#include "common/XmlText.h"
#include "parameters/ParGenElements.h"
#include "shell/ProductIdentity.h"

namespace {

// Whitespace-only element texts are kept, so a field holding only blanks reads back as typed.
constexpr unsigned int ParGen_Parse_Options = Xml_Parse_Options | pugi::parse_ws_pcdata;

void Apply(std::string &field, const std::string &text, std::size_t) {
  field = text;
}

void Apply(bool &field, const std::string &text, std::size_t) {
  // Only the exact text "1" reads as true, so "true", " 1" or "yes" all read as false.
  field = text == "1";
}

// An int field is an index into a list of list_size items. With 5 items, "3" gives 3, while "7" or
// "-2" give -1.
void Apply(int &field, const std::string &text, std::size_t list_size) {
  const auto index = Whole_Number(text);
  if (!index)
    return; // no integer: the list keeps its default item
  const bool in_list = *index >= 0 && static_cast<std::size_t>(*index) < list_size;
  field = in_list ? static_cast<int>(*index) : -1;
}

std::string Stored_Text(const std::string &field) {
  return field;
}

std::string Stored_Text(bool field) {
  return field ? "1" : "0";
}

std::string Stored_Text(int field) {
  return std::to_string(field);
}

} // namespace

ParameterSet Read_ParGen(const pugi::xml_document &doc) {
  ParameterSet values;
  // Deliberately not document_element(): a comment or instruction first means no root.
  const pugi::xml_node root = doc.first_child();
  // The auto parameter makes each call pick the Apply overload for that field's type.
  For_Each_ParGen_Element(values, [&](const char *name, auto &field, std::size_t list_size) {
    if (const auto text = Child_Text(root, name))
      Apply(field, *text, list_size);
  });
  return values;
}

namespace {

// The values of a parsed file, or its problem and the defaults.
ParGenLoad Values_Of(const Project_Xml_Load &verdict, const pugi::xml_document &doc) {
  ParGenLoad load;
  load.problem = verdict.problem;
  // When there is a problem, values stays a default-constructed ParameterSet.
  if (!load.problem)
    load.values = Read_ParGen(doc);
  return load;
}

} // namespace

ParGenLoad Load_ParGen(const std::filesystem::path &file) {
  pugi::xml_document doc;
  return Values_Of(Load_Project_Xml(file, doc, ParGen_Parse_Options), doc);
}

ParGenLoad Parse_ParGen(const std::filesystem::path &file, std::string_view bytes) {
  pugi::xml_document doc;
  return Values_Of(Parse_Project_Xml(file, bytes, doc, ParGen_Parse_Options), doc);
}

std::string ParGen_Document(const ParameterSet &values) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Par_Gen");
  // The comment is appended to the document after the root, so it follows the closing tag rather
  // than sitting inside Par_Gen.
  doc.append_child(pugi::node_comment)
      .set_value((std::string("SW_VERSION = ") + Current_Version).c_str());
  For_Each_ParGen_Element(values, [&](const char *name, const auto &field, std::size_t) {
    root.append_child(name).text().set(Stored_Text(field).c_str());
  });
  return Xml_To_String(doc);
}

std::optional<std::string> Save_ParGen(const std::filesystem::path &file,
                                       const ParameterSet &values) {
  // The same parse options as loading are passed, so the existing file is judged on the same rules
  // that would read it.
  return Save_Project_Xml(file, ParGen_Document(values), ParGen_Parse_Options);
}
