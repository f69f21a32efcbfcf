#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A change of several files of a project (an import's two files, a restore's three, a compile's
// three images) renames its new files in one after another. So that a crash between two renames
// never leaves old and new files together, the change first writes every new file, then this
// journal of the renames to do, then renames, and removes the journal last. Whoever opens the
// project next finishes the change the journal names, or, when its new files are not all there,
// undoes it: the files are wholly old or wholly new.

// In the project folder, beside the project lock.
inline constexpr const char *Change_Journal_Name = ".cf20431-change";

// One file of a change, every path relative to the project folder.
struct Journal_Entry {
  // The file that changes ("ParGen.xml", "bin/bank.bin").
  std::string Target;
  // The name, in Target's folder, of the new version; empty when the change removes the file.
  std::string New_Name;
  // The name, in Target's folder, of a second name of the old version; empty when there was none.
  std::string Old_Name;
  // Content_Hash of the new version.
  std::string New_Hash;
};

// 16 hex digits of a 64-bit FNV-1a of the bytes: tells the new version from the old one.
std::string Content_Hash(std::string_view bytes);

std::string Journal_Document(const std::vector<Journal_Entry> &entries);
// Nothing and the reason when the bytes are not a journal of this program or name a file
// outside the project folder (an absolute path, "..", a name that is no temporary file's).
std::optional<std::vector<Journal_Entry>> Parse_Journal(std::string_view bytes,
                                                        std::string &problem);

// Finishes or undoes the change a crash left in the project, if any: afterwards every file it
// names is wholly its old or wholly its new version and the journal is gone. Nothing when there
// was nothing to do or it was done; the reason, naming the files and where their versions are,
// when it could not be done (the journal then stays for the next try).
std::optional<std::string> Finish_Interrupted_Change(const std::filesystem::path &project_dir);
