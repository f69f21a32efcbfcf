/*
 * Builds the XML job file for the external updater and writes it next to the program. Job_Document
 * writes a fixed header and then two operation lists, one under Operations and one under ESP32.
 * Add_Operation fills each list from an Operation entry whose file, addresses and flags differ per
 * step. The choice's Option decides which firmware and configuration steps go in, and Read_Back is
 * copied into every step. Compile_XML_Parameter takes the three folders from the workspace and
 * hands the finished text to Write_File_Atomically.
 */
#include "update/UpdateJob.h"

#include <pugixml.hpp>

#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "common/XmlText.h"
#include "image/CompileProject.h"
#include "image/ImageFiles.h"
#include "shell/Workspace.h"

namespace fs = std::filesystem;

namespace {

// One entry of the write list. The long shape also sets the internal-data children.
struct Operation {
  fs::path file;
  const char *start_address;
  const char *bank_type;
  // Is "1" only for the standard firmware image; every other step writes "0".
  const char *write_css;
  const char *address_css;
  bool long_shape;
  bool go_to_app_after;
};

// Texts for Ope_Bank_Type: every firmware and web-file step uses the first, every image-file step
// the second.
constexpr const char *Firmware_Bank = "1";
constexpr const char *Configuration_Bank = "2";

// Each call appends a new child, so elements come out in call order, and a repeated name gives a
// second element rather than replacing the first.
void Leaf(pugi::xml_node parent, const char *name, const std::string &text) {
  pugi::xml_node leaf = parent.append_child(name);
  // An empty text leaves the element without content.
  if (!text.empty())
    leaf.text().set(text.c_str());
}

// Writes one Operation element whose children always come in the same order. Children not taken
// from op or read_back get the same constant text in every step. The four internal-data children
// sit between Ope_Command_CSS and Ope_GoToApp_After, and only in the long shape.
void Add_Operation(pugi::xml_node list, const Operation &op, bool read_back) {
  pugi::xml_node node = list.append_child("Operation");
  Leaf(node, "Ope_Protection_Enabled", "");
  Leaf(node, "Ope_GoToBoot_Before", "0");
  Leaf(node, "Ope_GoToApp_Before", "0");
  Leaf(node, "Ope_IP_Address", "");
  Leaf(node, "Ope_Port", "2008");
  Leaf(node, "Ope_Port_Sec", "2007");
  Leaf(node, "Ope_Erase_Memory", "0");
  Leaf(node, "Ope_FileName", Utf8_Of(op.file));
  Leaf(node, "Ope_Start_Address", op.start_address);
  Leaf(node, "Ope_Memory_Type", "0");
  Leaf(node, "Ope_Bank_Type", op.bank_type);
  Leaf(node, "Ope_Read_Back", read_back ? "1" : "0");
  Leaf(node, "Ope_Write_CSS", op.write_css);
  Leaf(node, "Ope_Address_CSS", op.address_css);
  Leaf(node, "Ope_Command_CSS", "0x0B");
  if (op.long_shape) {
    Leaf(node, "Ope_Write_Internal_Data", "0");
    Leaf(node, "Ope_WID_Address", "0x78200");
    Leaf(node, "Ope_WID_Command", "0x0B");
    Leaf(node, "Ope_WID_Data", "");
  }
  Leaf(node, "Ope_GoToApp_After", op.go_to_app_after ? "1" : "0");
}

} // namespace

// Joins the four fields with dots without checking them: {"a","b","c","d"} gives "a.b.c.d", and an
// empty field leaves two dots side by side.
std::string Address_Text(const Update_Choice &choice) {
  return choice.IP[0] + "." + choice.IP[1] + "." + choice.IP[2] + "." + choice.IP[3];
}

// Option picks the steps: Firmware_And_Configuration gives both parts, Firmware_Only the image and
// web files, and Configuration_Only the image-bank files. A value outside the enum gives two empty
// lists under the fixed header. In every non-empty list only the last step written carries
// Ope_GoToApp_After 1. With both parts that step is the configuration file (standard) or Esp32_2
// (ESP32); with firmware only it is the web files.
std::string Job_Document(const Update_Choice &choice, const fs::path &master_dir,
                         const fs::path &project_dir) {
  const bool firmware =
      choice.Option == Firmware_And_Configuration || choice.Option == Firmware_Only;
  const bool configuration =
      choice.Option == Firmware_And_Configuration || choice.Option == Configuration_Only;
  // Without the configuration the web files are the last write and start the application.
  const bool web_files_last = choice.Option == Firmware_Only;
  const fs::path bin_dir = Image_Bin_Dir(project_dir);

  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Ethernet_Update");
  Leaf(root, "Version", "1000");
  Leaf(root, "Title", "Norvik - CF20431 Ethernet Update");
  Leaf(root, "IP_Address_Dev", Address_Text(choice));
  Leaf(root, "Application_Port", "10000");
  Leaf(root, "Boot_Port", "2008");
  Leaf(root, "Boot_Port_Sec", "2007");
  Leaf(root, "Address_Protection", "0x78000");
  Leaf(root.append_child("Protections"), "Protection", "0x16C");

  pugi::xml_node standard = root.append_child("Operations");
  if (firmware) {
    Add_Operation(
        standard,
        {master_dir / "Img20431.sim", "0x8000", Firmware_Bank, "1", "0x78100", false, false},
        choice.Read_Back);
    // The same web file goes into both lists, at a different start address in each.
    Add_Operation(standard,
                  {master_dir / "web_files_dali.bin", "0xC0000", Firmware_Bank, "0", "0x78100",
                   false, web_files_last},
                  choice.Read_Back);
  }
  if (configuration)
    Add_Operation(
        standard,
        {bin_dir / Bank_File_Name, "0x66000", Configuration_Bank, "0", "0x50100", false, true},
        choice.Read_Back);

  // The ESP32 list carries its own Address_Protection, separate from the root one.
  pugi::xml_node esp32 = root.append_child("ESP32");
  Leaf(esp32, "Address_Protection", "0x7800");
  pugi::xml_node esp32_list = esp32.append_child("Operations");
  if (firmware) {
    // Only the ESP32 image and the two ESP32 configuration files use the long shape; the ESP32
    // web-file step does not.
    Add_Operation(
        esp32_list,
        {master_dir / "Img20431_ESP32.sim", "0x110000", Firmware_Bank, "0", "0x78100", true, false},
        choice.Read_Back);
    Add_Operation(esp32_list,
                  {master_dir / "web_files_dali.bin", "0x350000", Firmware_Bank, "0", "0x78100",
                   false, web_files_last},
                  choice.Read_Back);
  }
  if (configuration) {
    Add_Operation(
        esp32_list,
        {bin_dir / Esp32_1_File_Name, "0x09000", Configuration_Bank, "0", "0x50100", true, false},
        choice.Read_Back);
    Add_Operation(
        esp32_list,
        {bin_dir / Esp32_2_File_Name, "0x310000", Configuration_Bank, "0", "0x50100", true, true},
        choice.Read_Back);
  }
  return Xml_To_String(doc, true);
}

// The workspace's Exe_Dir, Master_Dir and Project_Dir must already be set. The result is whatever
// Write_File_Atomically returns: no value on success, the reason on failure.
std::optional<std::string> Compile_XML_Parameter(const Workspace &workspace,
                                                 const Update_Choice &choice) {
  return Write_File_Atomically(workspace.Exe_Dir / Job_File_Name,
                               Job_Document(choice, workspace.Master_Dir, workspace.Project_Dir));
}
