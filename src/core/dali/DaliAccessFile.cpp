#include "dali/DaliAccessFile.h"

#include <array>
#include <iterator>
#include <string_view>

#include "common/ProjectXml.h"
#include "common/TrimBlanks.h"
#include "common/XmlText.h"
#include "shell/ProductIdentity.h"

namespace {

constexpr std::string_view Name_Prefix = "DALI_ID_DEVICE_";
// The elements of a device, by the suffix after its number: Enable, Min-Max Value, Recall
// Level, which the window keeps and writes, and the dimming mode, which only the compiler reads.
constexpr std::string_view Element_Suffixes[] = {"", "_MIN_MAN_VALUE", "_RECALL_LEVEL",
                                                 "_DIMMING_MODE"};
constexpr size_t Element_Kinds = std::size(Element_Suffixes);
constexpr size_t Written_Kinds = 3;
constexpr size_t Dimming_Mode_Kind = 3;

// The element names of every device, made once: the file is written often.
const std::array<std::array<std::string, Written_Kinds>, DALI_Device_Count> &Element_Names() {
  static const auto names = [] {
    std::array<std::array<std::string, Written_Kinds>, DALI_Device_Count> made;
    for (size_t n = 0; n < made.size(); ++n)
      for (size_t kind = 0; kind < Written_Kinds; ++kind)
        made[n][kind] =
            std::string(Name_Prefix) + std::to_string(n) + std::string(Element_Suffixes[kind]);
    return made;
  }();
  return names;
}

// "1" when the cell, upper-cased and trimmed of blanks, is "Y".
const char *Flag_Text(const std::string &cell) {
  const std::string_view trimmed = Trim_Blanks(cell);
  return trimmed.size() == 1 && (trimmed[0] == 'Y' || trimmed[0] == 'y') ? "1" : "0";
}

// The first child named as element `kind` of device n, for each, found in one walk over the
// children: what pugi::xml_node::child(name) finds for each name, without a walk per name.
using Device_Elements = std::array<std::array<pugi::xml_node, Element_Kinds>, DALI_Device_Count>;

Device_Elements Find_Elements(const pugi::xml_node &root) {
  Device_Elements found;
  for (const pugi::xml_node &child : root.children()) {
    std::string_view name = child.name();
    if (!name.starts_with(Name_Prefix))
      continue;
    name.remove_prefix(Name_Prefix.size());
    // The number as std::to_string writes it: no sign, no leading zero.
    size_t digits = 0;
    while (digits < name.size() && digits < 3 && name[digits] >= '0' && name[digits] <= '9')
      ++digits;
    if (digits == 0 || (digits > 1 && name[0] == '0'))
      continue;
    int n = 0;
    for (size_t i = 0; i < digits; ++i)
      n = n * 10 + (name[i] - '0');
    if (n >= DALI_Device_Count)
      continue;
    name.remove_prefix(digits);
    for (size_t kind = 0; kind < Element_Kinds; ++kind)
      if (name == Element_Suffixes[kind]) {
        pugi::xml_node &element = found[static_cast<size_t>(n)][kind];
        if (!element)
          element = child;
      }
  }
  return found;
}

} // namespace

Device_Records Read_DALI_Access(const pugi::xml_document &doc) {
  Device_Records devices;
  // Deliberately not document_element(): a comment or instruction first means no root.
  const Device_Elements elements = Find_Elements(doc.first_child());
  for (int n = 0; n < DALI_Device_Count; ++n) {
    Device_Record &device = devices[static_cast<size_t>(n)];
    const auto &element = elements[static_cast<size_t>(n)];
    device.Enable = Readable_Text(element[0]) == "1" ? "Y" : "N";
    if (const auto text = Readable_Text(element[1]))
      device.Min_Max_Value = *text == "1" ? "Y" : "N";
    if (const auto text = Readable_Text(element[2]))
      device.Recall_Level = Check_ReCall_Level(*text);
  }
  return devices;
}

void Read_Dimming_Modes(const pugi::xml_document &doc, Stored_Values &stored) {
  // The same root and the same first element of a name as the compiler takes.
  const Device_Elements elements = Find_Elements(doc.first_child());
  for (size_t n = 0; n < elements.size(); ++n)
    if (const pugi::xml_node element = elements[n][Dimming_Mode_Kind])
      stored.Dimming_Modes[n] = Readable_Text(element).value_or("");
}

namespace {

// The devices of a parsed file, or its problem and the initial values.
DALI_Access_Load Devices_Of(const Project_Xml_Load &verdict, const pugi::xml_document &doc) {
  DALI_Access_Load load;
  load.problem = verdict.problem;
  if (!load.problem)
    load.devices = Read_DALI_Access(doc);
  return load;
}

} // namespace

DALI_Access_Load Load_DALI_Access(const std::filesystem::path &file) {
  pugi::xml_document doc;
  return Devices_Of(Load_Project_Xml(file, doc, Xml_Parse_Options), doc);
}

DALI_Access_Load Parse_DALI_Access(const std::filesystem::path &file, std::string_view bytes) {
  pugi::xml_document doc;
  return Devices_Of(Parse_Project_Xml(file, bytes, doc, Xml_Parse_Options), doc);
}

std::string DALI_Access_Document(const Device_Records &devices) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("DALI_Access");
  doc.append_child(pugi::node_comment)
      .set_value((std::string("SW_VERSION = ") + Current_Version).c_str());
  for (int n = 0; n < DALI_Device_Count; ++n) {
    const Device_Record &device = devices[static_cast<size_t>(n)];
    const char *texts[Written_Kinds] = {Flag_Text(device.Enable), Flag_Text(device.Min_Max_Value),
                                        device.Recall_Level.c_str()};
    for (size_t kind = 0; kind < Written_Kinds; ++kind)
      root.append_child(Element_Names()[static_cast<size_t>(n)][kind].c_str())
          .text()
          .set(texts[kind]);
  }
  return Xml_To_String(doc);
}

std::optional<std::string> Save_DALI_Access(const std::filesystem::path &file,
                                            const Device_Records &devices) {
  return Save_Project_Xml(file, DALI_Access_Document(devices), Xml_Parse_Options);
}
