/*
 * Writes, reads and replays the journal that a multi-file save leaves in the project folder. Each
 * entry names a target, its new temporary file, the second name of its old version and a hash of
 * the new bytes. Parse_Journal rejects any entry whose target leaves the project or whose names
 * are not save names of that target. Finish_Interrupted_Change uses the hashes to decide whether
 * every new version can still be reached. If so it completes the renames; otherwise it puts each
 * old version back, then removes the leftovers and finally the journal.
 */
#include "common/ChangeJournal.h"

#include <cstdio>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "common/Fnv1a.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "common/SaveCalls.h"
#include "common/SaveSeam.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *Root_Name = "CF20431_Change";
// Journal input is capped at 1 MiB (1u << 20 bytes).
constexpr Input_Kind Journal_Input{"change journal", 1u << 20};

// A path the journal may name: relative, inside the project, no empty or dot parts.
bool Is_Inner_Path(const std::string &text) {
  // A leading slash, backslashes and colons are refused outright. Then each part is checked:
  // "a//b" fails on its empty part and "a/../b" on "..". A trailing slash is tested last because
  // getline yields no empty final part for "a/".
  if (text.empty() || text.front() == '/' || text.find('\\') != std::string::npos ||
      text.find(':') != std::string::npos)
    return false;
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, '/');)
    if (part.empty() || part == "." || part == "..")
      return false;
  return text.back() != '/';
}

// What follows the file's own name in a second name a save made: ".tmp-XXXXXX" (a temporary
// file, a backup) or ".unreadable[.N]" (a kept copy). Empty for any other name.
std::string Save_Suffix(const std::string &name, const std::string &target) {
  // For a target without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole target is
  // the file name. For example, "img/a.png" gives "a.png", and the name "a.png.tmp-123456" then
  // leaves ".tmp-123456".
  const std::string file = target.substr(target.rfind('/') + 1);
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      !name.starts_with(file))
    return {};
  const std::string rest = name.substr(file.size());
  return rest.starts_with(".tmp-") || rest.starts_with(".unreadable") ? rest : std::string();
}

bool Is_Save_Name_Of(const std::string &name, const std::string &target) {
  return !Save_Suffix(name, target).empty();
}

// A positive injected code from the test seam replaces the real call, so each recovery step can be
// made to fail.
std::error_code Seamed(std::string_view call, const std::function<std::error_code()> &run) {
  if (const int injected = Save_Seam::Injected_Error(call); injected > 0)
    return {injected, std::generic_category()};
  return run();
}

bool Exists(const fs::path &path) {
  Save_Calls::Target_State state = Save_Calls::Target_State::Missing;
  bool is_link = false;
  // The result of Look_At is not examined; a link counts as present through is_link even when the
  // state reads Missing.
  Save_Calls::Look_At(path, state, is_link);
  return state != Save_Calls::Target_State::Missing || is_link;
}

// A project file or image is far below the project files' limit; the reader refuses the rest.
bool Holds(const fs::path &path, const std::string &hash) {
  static constexpr Input_Kind Changed_File{"file", 64u << 20};
  // A file the reader refuses or cannot read counts as not holding the hash, the same as different
  // bytes.
  const Input_File file = Read_Input_File(path, Changed_File);
  return file.Read() && Content_Hash(file.Bytes) == hash;
}

// The entry's names made into full paths beside the target. New_In_Place says the target already
// shows the new version: gone for a removal, otherwise bytes matching New_Hash.
struct Entry_Paths {
  fs::path Target, New, Old;
  const Journal_Entry *Entry = nullptr;
  bool New_In_Place = false;
};

std::string Quoted(const fs::path &path) {
  return "\"" + Utf8_Of(path) + "\"";
}

} // namespace

std::string Content_Hash(std::string_view bytes) {
  char text[17];
  // Sixteen zero-padded lowercase hex digits plus the terminator fill the 17 bytes;
  // Parse_Journal's length check of 16 relies on this width.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv1a_64(bytes)));
  return text;
}

std::string Journal_Document(const std::vector<Journal_Entry> &entries) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(Root_Name);
  for (const Journal_Entry &entry : entries) {
    pugi::xml_node file = root.append_child("File");
    file.append_attribute("Target") = entry.Target.c_str();
    file.append_attribute("New") = entry.New_Name.c_str();
    file.append_attribute("Old") = entry.Old_Name.c_str();
    file.append_attribute("Hash") = entry.New_Hash.c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::optional<std::vector<Journal_Entry>> Parse_Journal(std::string_view bytes,
                                                        std::string &problem) {
  pugi::xml_document doc;
  // A parse failure or a wrong root rejects the whole document, and no entry of it is returned.
  if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) {
    problem = "it is not well-formed";
    return std::nullopt;
  }
  const pugi::xml_node root = doc.child(Root_Name);
  if (!root) {
    problem = "it is no change journal of this program";
    return std::nullopt;
  }
  std::vector<Journal_Entry> entries;
  std::set<std::string> targets;
  for (const pugi::xml_node file : root.children("File")) {
    Journal_Entry entry{file.attribute("Target").value(), file.attribute("New").value(),
                        file.attribute("Old").value(), file.attribute("Hash").value()};
    // Duplicate targets fail through the set insert. A removal has an empty New_Name and needs no
    // hash, while a write needs a 16-character hash. One bad entry rejects the whole journal, so a
    // replay never touches a file outside these rules.
    const bool fine = Is_Inner_Path(entry.Target) && targets.insert(entry.Target).second &&
                      (entry.New_Name.empty() || Is_Save_Name_Of(entry.New_Name, entry.Target)) &&
                      (entry.Old_Name.empty() || Is_Save_Name_Of(entry.Old_Name, entry.Target)) &&
                      (entry.New_Name.empty() || entry.New_Hash.size() == 16);
    if (!fine) {
      problem = "it names a file it may not change (\"" + entry.Target + "\")";
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<std::string> Finish_Interrupted_Change(const fs::path &project_dir) {
  const fs::path journal = project_dir / Change_Journal_Name;
  Input_File file = Read_Input_File(journal, Journal_Input);
  // No journal means no interrupted change. A journal that is present but unreadable is reported
  // rather than ignored.
  if (file.Status == Input_Status::Missing)
    return std::nullopt;
  const std::string failed = "A change of the project that was interrupted could not be finished";
  if (!file.Read())
    return failed + ": " + Input_Problem(journal, file);
  std::string problem;
  const auto entries = Parse_Journal(file.Bytes, problem);
  if (!entries)
    return failed + ": " + Quoted(journal) + " cannot be used: " + problem +
           ". Remove it once the project files are checked.";

  std::vector<Entry_Paths> files;
  // forward stays true only if each write's new bytes are found either at the target or still in
  // its temporary file; one lost new version turns the whole change back.
  bool forward = true;
  for (const Journal_Entry &entry : *entries) {
    Entry_Paths paths;
    paths.Entry = &entry;
    paths.Target = project_dir / Path_From_Utf8(entry.Target);
    paths.New = entry.New_Name.empty() ? fs::path() : paths.Target.parent_path() / entry.New_Name;
    paths.Old = entry.Old_Name.empty() ? fs::path() : paths.Target.parent_path() / entry.Old_Name;
    paths.New_In_Place =
        entry.New_Name.empty() ? !Exists(paths.Target) : Holds(paths.Target, entry.New_Hash);
    if (!paths.New_In_Place && !entry.New_Name.empty() && !Holds(paths.New, entry.New_Hash))
      forward = false;
    files.push_back(std::move(paths));
  }

  // Every new version is there: the change is finished. Otherwise it never reached its first
  // rename, or a new file was lost: every file gets its old version back.
  std::string stuck;
  std::set<fs::path> folders;
  for (const Entry_Paths &paths : files) {
    folders.insert(paths.Target.parent_path());
    std::error_code error;
    if (forward) {
      // Going forward, only files not yet in place are touched: a write renames its temporary file
      // over the target, and a removal unlinks it.
      if (!paths.New_In_Place)
        error =
            paths.New.empty()
                ? Seamed("unlink", [&] { return Save_Calls::Remove(paths.Target); })
                : Seamed("rename", [&] { return Save_Calls::Replace(paths.New, paths.Target); });
    } else if (!paths.Old.empty() && Exists(paths.Old)) {
      // Going back, an existing old version is renamed over the target, whatever the target holds
      // now.
      error = Seamed("rename", [&] { return Save_Calls::Replace(paths.Old, paths.Target); });
    } else if (paths.Old.empty() && paths.New_In_Place && !paths.New.empty()) {
      // A target with no old version whose new version already went in was created by the change,
      // so it is removed.
      error = Seamed("unlink", [&] { return Save_Calls::Remove(paths.Target); });
    }
    // Errors are gathered for every file rather than stopping at the first, so as many files as
    // possible reach the chosen version.
    if (error)
      stuck += " " + Quoted(paths.Target) + " (" + error.message() + ")";
  }
  for (const fs::path &folder : folders)
    if (auto error = Seamed("fsync_dir", [&] { return Save_Calls::Sync_Folder(folder); }))
      stuck += " " + Quoted(folder) + " (" + error.message() + ")";
  // While anything is stuck, the journal and the spare versions stay, so a later call retries with
  // the same names.
  if (!stuck.empty())
    return failed + ": these could not be brought to their " + (forward ? "new" : "old") +
           " version:" + stuck + ". The journal " + Quoted(journal) + " stays for the next try.";
  // The versions no longer needed; a leftover one is swept by the next save of its file.
  for (const Entry_Paths &paths : files) {
    // A kept ".unreadable" copy stays: it is the user's, not the change's.
    if (forward && Save_Suffix(paths.Entry->Old_Name, paths.Entry->Target).starts_with(".tmp-"))
      Save_Calls::Remove(paths.Old);
    // Going back, the new temporary files are no longer needed.
    if (!forward && !paths.New.empty())
      Save_Calls::Remove(paths.New);
  }
  // The journal goes only after every rename and folder sync succeeded; removing it earlier would
  // lose the record needed to redo or undo.
  if (auto error = Seamed("unlink", [&] { return Save_Calls::Remove(journal); }))
    return failed + ": " + Quoted(journal) + " could not be removed (" + error.message() + ")";
  // Syncing the project folder makes the journal's removal durable.
  Seamed("fsync_dir", [&] { return Save_Calls::Sync_Folder(project_dir); });
  return std::nullopt;
}
