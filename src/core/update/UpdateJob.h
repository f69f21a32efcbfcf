#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>

struct Workspace;

inline constexpr const char *Job_File_Name = "Ethernet_Update.xml";
inline constexpr const char *Updater_File_Name = "Ethernet_Update.exe";

// Items of the update window's option list.
enum Update_Option : int {
  Firmware_And_Configuration = 0,
  Firmware_Only = 1,
  Configuration_Only = 2,
};
// The message naming the first item; the others follow in the enum's order.
inline constexpr int First_Update_Option_Message = 815;

// What the user chose in the update window.
struct Update_Choice {
  // The four address field texts, as typed.
  std::array<std::string, 4> IP;
  int Option = Firmware_And_Configuration;
  bool Read_Back = true;
};

// "a.b.c.d" from the four fields as typed.
std::string Address_Text(const Update_Choice &choice);

// The job file the external updater takes its work from. It always lists the operations for
// both hardware variants: the standard one and the ESP32 one. File names are full paths below
// `master_dir` (the maker's firmware and web files) and `project_dir`/bin (the image files).
std::string Job_Document(const Update_Choice &choice, const std::filesystem::path &master_dir,
                         const std::filesystem::path &project_dir);

// Writes Exe_Dir/Ethernet_Update.xml for the open project, replacing any earlier job atomically.
// Returns the system's reason when the file cannot be written.
std::optional<std::string> Compile_XML_Parameter(const Workspace &workspace,
                                                 const Update_Choice &choice);
