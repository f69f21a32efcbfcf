#include "dali/DaliAccessFile.h"

#include "common/ProjectXml.h"
#include "common/TrimBlanks.h"
#include "common/XmlText.h"
#include "shell/ProductIdentity.h"

namespace {

std::string Element_Name(int n, const char *suffix = "") {
  return "DALI_ID_DEVICE_" + std::to_string(n) + suffix;
}

constexpr const char *Min_Max_Suffix = "_MIN_MAN_VALUE";
constexpr const char *Recall_Suffix = "_RECALL_LEVEL";

// "1" when the cell, upper-cased and trimmed of blanks, is "Y".
const char *Flag_Text(const std::string &cell) {
  const std::string_view trimmed = Trim_Blanks(cell);
  return trimmed.size() == 1 && (trimmed[0] == 'Y' || trimmed[0] == 'y') ? "1" : "0";
}

} // namespace

Device_Records Read_DALI_Access(const pugi::xml_document &doc) {
  Device_Records devices;
  // Deliberately not document_element(): a comment or instruction first means no root.
  const pugi::xml_node root = doc.first_child();
  for (int n = 0; n < DALI_Device_Count; ++n) {
    Device_Record &device = devices[static_cast<size_t>(n)];
    device.Enable = Child_Text(root, Element_Name(n).c_str()) == "1" ? "Y" : "N";
    if (const auto text = Child_Text(root, Element_Name(n, Min_Max_Suffix).c_str()))
      device.Min_Max_Value = *text == "1" ? "Y" : "N";
    if (const auto text = Child_Text(root, Element_Name(n, Recall_Suffix).c_str()))
      device.Recall_Level = Check_ReCall_Level(*text);
  }
  return devices;
}

DALI_Access_Load Load_DALI_Access(const std::filesystem::path &file) {
  DALI_Access_Load load;
  pugi::xml_document doc;
  load.problem = Load_Project_Xml(file, doc, Xml_Parse_Options).problem;
  if (!load.problem)
    load.devices = Read_DALI_Access(doc);
  return load;
}

std::string DALI_Access_Document(const Device_Records &devices) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("DALI_Access");
  doc.append_child(pugi::node_comment)
      .set_value((std::string("SW_VERSION = ") + Current_Version).c_str());
  for (int n = 0; n < DALI_Device_Count; ++n) {
    const Device_Record &device = devices[static_cast<size_t>(n)];
    root.append_child(Element_Name(n).c_str()).text().set(Flag_Text(device.Enable));
    root.append_child(Element_Name(n, Min_Max_Suffix).c_str())
        .text()
        .set(Flag_Text(device.Min_Max_Value));
    root.append_child(Element_Name(n, Recall_Suffix).c_str())
        .text()
        .set(device.Recall_Level.c_str());
  }
  return Xml_To_String(doc);
}

std::optional<std::string> Save_DALI_Access(const std::filesystem::path &file,
                                            const Device_Records &devices) {
  return Save_Project_Xml(file, DALI_Access_Document(devices), Xml_Parse_Options);
}
