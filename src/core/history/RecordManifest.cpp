/*
 * Writes and reads record.xml, the manifest kept in each update record's folder. Manifest_Document
 * builds an XML tree from a Record_Manifest, and Parse_Manifest reads one back. Parse_Manifest
 * checks the root name and format, then the kind, then every listed file, and it stops at the
 * first failure with the reason in `problem`. Each file entry carries the text from Bytes_Hash, so
 * whoever writes a record and whoever checks it later compare the same 16-digit hex text.
 */
#include "history/RecordManifest.h"

#include <cstdio>
#include <pugixml.hpp>

#include "common/Fnv1a.h"
#include "common/XmlInput.h"
#include "common/XmlText.h"
#include "image/ImageFiles.h"
#include "update/UpdateJob.h"

namespace {

constexpr const char *Root_Name = "CF20431_Update_Record";
// Parse_Manifest refuses any other "format" value, so changing this makes existing records
// unreadable.
constexpr const char *Format_Version = "1";
constexpr std::string_view Record_File_Names[] = {Bank_File_Name,    Esp32_1_File_Name,
                                                  Esp32_2_File_Name, "ParGen.xml",
                                                  "DALI_Access.xml", "DALI2_Access.xml"};

void Leaf(pugi::xml_node parent, const char *name, const std::string &text) {
  parent.append_child(name).text().set(text.c_str());
}

const char *Kind_Text(Record_Kind kind) {
  return kind == Record_Kind::Update ? "update" : "before-restore";
}

// Accepts at most 19 digits, so value * 10 + digit cannot pass 2^64. Nineteen nines is about
// 1.0e19, and 2^64 is about 1.8e19. Empty text, signs or spaces give nothing. "007" gives 7.
std::optional<std::uint64_t> Unsigned(const std::string &text) {
  if (text.empty() || text.size() > 19)
    return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

} // namespace

const Held_File *Record_Manifest::File(std::string_view name) const {
  for (const Held_File &file : Files)
    if (file.Name == name)
      return &file;
  return nullptr;
}

bool Record_Manifest::Sent_Configuration() const {
  return Kind == Record_Kind::Update && Update_Option != Firmware_Only;
}

bool Record_Manifest::Updater_Ended_Well() const {
  // The words Updater_Ending gives an updater that exited with status 0.
  return Updater_Ending.empty() || Updater_Ending == "exit status 0";
}

std::string Bytes_Hash(std::string_view bytes) {
  char text[17];
  // Zero-padded to 16 hex digits, so a small hash such as 0xab becomes "00000000000000ab". That
  // matches the length of 16 that Parse_Manifest requires.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv1a_64(bytes)));
  return text;
}

bool Is_Record_File_Name(std::string_view name) {
  for (const std::string_view known : Record_File_Names)
    if (name == known)
      return true;
  return false;
}

// Numbers and flags go in as decimal text, and Read_Back goes in as "1" or "0", the forms that
// Parse_Manifest reads back.
std::string Manifest_Document(const Record_Manifest &manifest) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(Root_Name);
  root.append_attribute("format").set_value(Format_Version);
  Leaf(root, "Kind", Kind_Text(manifest.Kind));
  Leaf(root, "Local_Time", manifest.Local_Time);
  Leaf(root, "Device_Address", manifest.Device_Address);
  Leaf(root, "Update_Option", std::to_string(manifest.Update_Option));
  Leaf(root, "Read_Back", manifest.Read_Back ? "1" : "0");
  Leaf(root, "Configurator_Version", manifest.Configurator_Version);
  Leaf(root, "Updater_Ending", manifest.Updater_Ending);
  pugi::xml_node files = root.append_child("Files");
  for (const Held_File &file : manifest.Files) {
    pugi::xml_node node = files.append_child("File");
    node.append_attribute("name").set_value(file.Name.c_str());
    node.append_attribute("size").set_value(std::to_string(file.Size).c_str());
    node.append_attribute("hash").set_value(file.Hash.c_str());
  }
  return Xml_To_String(doc, true);
}

std::optional<Record_Manifest> Parse_Manifest(std::string_view bytes, std::string &problem) {
  pugi::xml_document doc;
  const Xml_Input input = Parse_Xml_Bytes(bytes, doc, Xml_Parse_Options);
  if (!input.Loaded()) {
    problem = "its " + std::string(Manifest_File_Name) + " is not well-formed XML (" +
              input.Reason + " at line " + std::to_string(input.Line) + ")";
    return std::nullopt;
  }
  const pugi::xml_node root = doc.child(Root_Name);
  if (!root || std::string_view(root.attribute("format").value()) != Format_Version) {
    problem = "its " + std::string(Manifest_File_Name) + " is no update record of this program";
    return std::nullopt;
  }
  Record_Manifest manifest;
  // A missing Kind element reads as "", which matches neither kind text and is refused.
  const std::string kind = Child_Text(root, "Kind").value_or("");
  if (kind == Kind_Text(Record_Kind::Update))
    manifest.Kind = Record_Kind::Update;
  else if (kind == Kind_Text(Record_Kind::Before_Restore))
    manifest.Kind = Record_Kind::Before_Restore;
  else {
    problem = "its " + std::string(Manifest_File_Name) + " gives an unknown kind \"" + kind + "\"";
    return std::nullopt;
  }
  manifest.Local_Time = Child_Text(root, "Local_Time").value_or("");
  manifest.Device_Address = Child_Text(root, "Device_Address").value_or("");
  const auto option = Unsigned(Child_Text(root, "Update_Option").value_or(""));
  // Text that is missing, not digits, or above 2 falls back to 0. For example, "5" becomes 0.
  manifest.Update_Option = option && *option <= 2 ? static_cast<int>(*option) : 0;
  // Only the exact text "0" gives false. A missing element reads as true.
  manifest.Read_Back = Child_Text(root, "Read_Back").value_or("1") != "0";
  manifest.Configurator_Version = Child_Text(root, "Configurator_Version").value_or("");
  manifest.Updater_Ending = Child_Text(root, "Updater_Ending").value_or("");
  for (const pugi::xml_node node : root.child("Files").children("File")) {
    Held_File file;
    file.Name = node.attribute("name").value();
    const auto size = Unsigned(node.attribute("size").value());
    file.Hash = node.attribute("hash").value();
    // Only the fixed names: a name like "../ParGen.xml" would reach outside the record.
    if (!Is_Record_File_Name(file.Name) || !size || file.Hash.size() != 16 ||
        manifest.File(file.Name)) {
      problem = "its " + std::string(Manifest_File_Name) + " names a file \"" + file.Name +
                "\" that a record does not hold";
      return std::nullopt;
    }
    // `size` is known to hold a value here, because the check above returned otherwise.
    file.Size = *size;
    manifest.Files.push_back(std::move(file));
  }
  return manifest;
}
