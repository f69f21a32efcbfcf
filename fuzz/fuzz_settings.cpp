// Sorvane.xml: whatever the file holds, reading gives values, and saving them then reading again
// gives the same values.
#include "FuzzSupport.h"
#include "shell/Settings.h"
#include "shell/Workspace.h"

namespace {

// Compares only the seven named fields of two workspaces; Exe_Dir and every other member are left
// out of the comparison.
bool Same_Values(const Workspace &a, const Workspace &b) {
  return a.Project_Name == b.Project_Name && a.Last_IP_Address == b.Last_IP_Address &&
         a.Language_Name == b.Language_Name && a.Enable_Internet == b.Enable_Internet &&
         a.Enable_Update == b.Enable_Update &&
         a.Enable_Jump_Field_Tables == b.Enable_Jump_Field_Tables &&
         a.Enable_Double_Click_Auto_Size == b.Enable_Double_Click_Auto_Size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Workspace first;
  first.Exe_Dir = Scratch_Dir();
  Put_File(first.Exe_Dir / "Sorvane.xml", Bytes(data, size));
  // The first read takes whatever the fuzzed Sorvane.xml holds. The save must then return a false
  // value before the second workspace reads back the file it wrote.
  Read_Settings(first);
  FUZZ_CHECK(!Save_Setting(first));
  Workspace again;
  again.Exe_Dir = first.Exe_Dir;
  Read_Settings(again);
  FUZZ_CHECK(Same_Values(first, again));
  // The documents built from both workspaces must also be equal, which covers whatever
  // Settings_Document writes beyond the seven compared fields.
  FUZZ_CHECK(Settings_Document(first) == Settings_Document(again));
  return 0;
}
