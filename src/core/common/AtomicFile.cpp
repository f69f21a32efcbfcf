#include "common/AtomicFile.h"

#include <algorithm>
#include <set>

#include "common/ChangeJournal.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "common/ProjectLock.h"
#include "common/SaveCalls.h"

namespace fs = std::filesystem;
using Save_Calls::Target_State;

namespace {

constexpr const char *Temp_Infix = ".tmp-";
constexpr size_t Temp_Random_Length = Save_Calls::Random_Suffix_Length;
constexpr const char *Unreadable_Suffix = ".unreadable";
constexpr int Max_Link_Hops = 40;

int Ask_Hook(std::string_view call) {
  return Save_Seam::Injected_Error(call);
}

// Runs one system call of a save, unless the test seam fails it.
template <class Call> std::error_code Checked(std::string_view name, Call call) {
  if (const int injected = Ask_Hook(name); injected > 0)
    return {injected, std::generic_category()};
  return call();
}

std::string Describe_Failure(const fs::path &target, const std::error_code &error) {
  return "Cannot write \"" + target.string() + "\": " + error.message();
}

fs::path With_Suffix(const fs::path &file, const std::string &suffix) {
  fs::path named = file;
  named += suffix;
  return named;
}

// "name.unreadable", then "name.unreadable.2", "name.unreadable.3" ...
fs::path Unreadable_Copy_Name(const fs::path &file, int number) {
  return With_Suffix(file, number == 1
                               ? std::string(Unreadable_Suffix)
                               : std::string(Unreadable_Suffix) + "." + std::to_string(number));
}

// Follows symbolic links to the file that is to be replaced, and says what is there. Only a link
// that ends at a regular file is saved through; a link to anything else (a device, a FIFO, a
// folder, nothing) is itself replaced by the new file, so a save never writes outside a file.
std::error_code Resolve(const fs::path &target, fs::path &real, Target_State &state) {
  real = target;
  bool is_link = false;
  if (auto error = Save_Calls::Look_At(target, state, is_link); error || !is_link)
    return error;
  fs::path end = target;
  for (int hops = 0; is_link; ++hops) {
    fs::path to;
    if (hops == Max_Link_Hops || Save_Calls::Read_Link(end, to))
      return {};
    end = to.is_absolute() ? to : end.parent_path() / to;
    Target_State end_state = Target_State::Missing;
    const auto error = Save_Calls::Look_At(end, end_state, is_link);
    if (end_state == Target_State::File) { // a file is never a link
      if (error)
        return error;
      real = end;
      state = end_state;
    } else if (error) {
      return {};
    }
  }
  return {};
}

fs::path Folder_Of(const fs::path &file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Removes the temporary files of `real` that a killed save left behind.
void Sweep_Left_Behind(const fs::path &real) {
  const std::string prefix = real.filename().string() + Temp_Infix;
  std::error_code ec;
  for (fs::directory_iterator it(Folder_Of(real), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + Temp_Random_Length && name.starts_with(prefix) &&
        Save_Calls::Is_Left_Behind(it->path(), Save_Seam::Stale_Age_Seconds()))
      Checked("unlink", [&] { return Save_Calls::Remove(it->path()); });
  }
}

// A second name for the old file under a fresh temporary name: the rollback's source. Named
// like a temporary file, so what a killed save left is swept like one.
std::error_code Link_Aside(const fs::path &real, fs::path &aside) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = With_Suffix(real, Temp_Infix + Save_Calls::Random_Suffix());
    const auto error = Checked("link", [&] { return Save_Calls::Link(real, candidate); });
    if (error == std::errc::file_exists)
      continue;
    if (!error)
      aside = candidate;
    return error;
  }
  return std::make_error_code(std::errc::file_exists);
}

// The project a change belongs to: its files stay inside it and its journal lives there.
struct Change_Scope {
  fs::path Project_Dir;
  fs::path Canonical; // the folder with every link in its path followed
};

fs::path Canonical_Folder(const fs::path &folder) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  const fs::path canonical = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : canonical;
}

// The file as the system reaches it, every link on the way followed.
fs::path Canonical_File(const fs::path &real) {
  return Canonical_Folder(Folder_Of(real)) / real.filename();
}

bool Lies_Inside(const fs::path &folder, const fs::path &file) {
  auto folder_part = folder.begin();
  for (auto file_part = file.begin(); folder_part != folder.end(); ++folder_part, ++file_part)
    if (file_part == file.end() || (*folder_part != *file_part && !folder_part->empty()))
      return false;
  return true;
}

// One file of a save and how far it got.
struct Pending {
  const File_Save *Request = nullptr;
  fs::path Real;
  Target_State State = Target_State::Missing;
  Save_Calls::Temp_File Temp;
  bool Temp_Open = false;
  fs::path Kept; // the kept copy of the old file
  bool Kept_By_Rename = false;
  fs::path Backup; // a second name of the old file, for the rollback
  long long Backup_Hold = -1;
  bool Replaced = false; // the new file (or its absence, for a removal) is in place
};

bool Removes(const Pending &file) {
  return file.Request->Remove;
}

std::error_code Keep_Old_Copy(Pending &file) {
  for (int number = 1; number < 10000; ++number) {
    const fs::path copy = Unreadable_Copy_Name(file.Real, number);
    auto error = Checked("link", [&] { return Save_Calls::Link(file.Real, copy); });
    if (error == std::errc::file_exists)
      continue;
    if (error) {
      // No second name here (a file system without hard links, or a file the user may not
      // link): the file itself moves aside, and comes back if the save fails.
      error = Checked("rename", [&] { return Save_Calls::Rename_No_Replace(file.Real, copy); });
      if (error == std::errc::file_exists)
        continue;
      file.Kept_By_Rename = !error;
    }
    if (!error)
      file.Kept = copy;
    return error;
  }
  return std::make_error_code(std::errc::file_exists);
}

std::error_code Write_Temp(Pending &file) {
  const fs::path prefix = With_Suffix(file.Real, Temp_Infix);
  if (auto error = Checked("mkstemp", [&] { return Save_Calls::Create_Temp(prefix, file.Temp); }))
    return error;
  file.Temp_Open = true;
  std::string_view rest = file.Request->Bytes;
  while (!rest.empty()) {
    size_t written = 0;
    const int injected = Ask_Hook("write");
    if (injected > 0)
      return {injected, std::generic_category()};
    const std::string_view chunk = injected == Save_Seam::Short_Write ? rest.substr(0, 1) : rest;
    if (auto error = Save_Calls::Write_Some(file.Temp, chunk, written))
      return error;
    rest.remove_prefix(written);
  }
  if (auto error = Checked("fchmod", [&] { return Save_Calls::Set_Mode(file.Temp, file.Real); }))
    return error;
  if (auto error = Checked("fsync", [&] { return Save_Calls::Sync(file.Temp); }))
    return error;
  file.Temp_Open = false;
  const auto closed = Save_Calls::Close(file.Temp);
  const int injected = Ask_Hook("close");
  return injected > 0 ? std::error_code{injected, std::generic_category()} : closed;
}

// Where no second name can be made (a file system without hard links): the rollback's source
// is a copy of the old bytes, written like a new file before anything is replaced.
bool Copy_Aside(Pending &file) {
  const std::optional<std::string> old = Read_Whole_File(file.Real);
  if (!old)
    return false;
  Pending copy;
  const File_Save request{file.Real, *old, false};
  copy.Request = &request;
  copy.Real = file.Real;
  if (Write_Temp(copy)) {
    if (copy.Temp_Open)
      Save_Calls::Close(copy.Temp);
    if (!copy.Temp.Path.empty())
      Save_Calls::Remove(copy.Temp.Path);
    return false;
  }
  file.Backup = copy.Temp.Path;
  return true;
}

// A link that leads out of the project folder: the project is something users receive, and a
// file of it must never write elsewhere.
std::optional<std::string> Outside_Refusal(const Pending &file, const Change_Scope *scope) {
  if (!scope)
    return std::nullopt;
  const fs::path reached = Canonical_File(file.Real);
  if (Lies_Inside(scope->Canonical, reached))
    return std::nullopt;
  return "Cannot write \"" + Utf8_Of(file.Request->Target) + "\": it leads to \"" +
         Utf8_Of(reached) + "\", outside the project folder \"" + Utf8_Of(scope->Project_Dir) +
         "\"";
}

std::error_code Prepare(Pending &file, bool rollback_needed) {
  Sweep_Left_Behind(file.Real);
  if (Removes(file)) {
    if (file.State != Target_State::File || !rollback_needed)
      return {};
    if (const auto error = Link_Aside(file.Real, file.Backup))
      return error;
    file.Backup_Hold = Save_Calls::Hold(file.Backup);
    return {};
  }
  if (file.State == Target_State::File && file.Request->Keep_Old) {
    if (auto error = Keep_Old_Copy(file))
      return error;
  } else if (file.State == Target_State::File && rollback_needed) {
    if (const auto error = Link_Aside(file.Real, file.Backup)) {
      if (error == std::errc::file_exists || !Copy_Aside(file))
        return error;
    }
    file.Backup_Hold = Save_Calls::Hold(file.Backup);
  }
  return Write_Temp(file);
}

// Where the old file is now, to be renamed back; empty when there was none.
fs::path Old_Version(const Pending &file) {
  if (!file.Backup.empty())
    return file.Backup;
  return file.Kept;
}

// Undoes what a failed save did to one file. Returns what could not be undone.
std::string Undo(Pending &file) {
  if (file.Temp_Open) {
    Save_Calls::Close(file.Temp);
    file.Temp_Open = false;
  }
  if (!file.Temp.Path.empty() && !file.Replaced)
    Save_Calls::Remove(file.Temp.Path);
  if (Removes(file) && file.State == Target_State::Missing)
    return {};
  std::string problem;
  const fs::path old = Old_Version(file);
  const bool must_come_back = file.Replaced || file.Kept_By_Rename;
  if (must_come_back && !old.empty()) {
    if (auto error = Checked("rename", [&] { return Save_Calls::Replace(old, file.Real); }))
      problem = " \"" + file.Request->Target.string() + "\" could not be put back (" +
                error.message() + "); its old content is in \"" + old.string() + "\".";
  } else if (file.Replaced && file.State == Target_State::File) {
    // A single file changed without a second name of the old one: nothing to put back, and the
    // failure must not pass for "nothing changed".
    problem = " \"" + file.Request->Target.string() + "\" is " +
              (Removes(file) ? "removed" : "written") + " all the same.";
  } else if (file.Replaced && file.State == Target_State::Missing) {
    if (auto error = Checked("unlink", [&] { return Save_Calls::Remove(file.Real); }))
      problem = " The new \"" + file.Request->Target.string() + "\" could not be removed (" +
                error.message() + ").";
  } else {
    // Extra names of a file that was never touched.
    if (!file.Kept.empty() && !file.Kept_By_Rename)
      Save_Calls::Remove(file.Kept);
    if (!file.Backup.empty())
      Save_Calls::Remove(file.Backup);
  }
  Save_Calls::Release(file.Backup_Hold);
  file.Backup_Hold = -1;
  return problem;
}

std::set<fs::path> Folders_Of(const std::vector<Pending> &pending) {
  std::set<fs::path> folders;
  for (const Pending &file : pending)
    folders.insert(Folder_Of(file.Real));
  return folders;
}

fs::path Journal_Path(const Change_Scope &scope) {
  return scope.Project_Dir / Change_Journal_Name;
}

std::optional<Files_Save_Failure> Fail(std::vector<Pending> &pending, const File_Save &failed,
                                       const std::string &reason, const Change_Scope *journal) {
  std::string text = reason;
  std::string undo_problems;
  for (Pending &file : pending)
    undo_problems += Undo(file);
  for (const fs::path &folder : Folders_Of(pending))
    Save_Calls::Sync_Folder(folder);
  if (journal && undo_problems.empty())
    Remove_File_Durably(Journal_Path(*journal));
  if (pending.size() > 1)
    text += undo_problems.empty() ? ". No file was changed." : "." + undo_problems;
  else if (!undo_problems.empty())
    text += "." + undo_problems;
  if (journal && !undo_problems.empty())
    text += " The other files are as they were. The next program to open the project puts the "
            "files named back from the journal \"" +
            Utf8_Of(Journal_Path(*journal)) + "\".";
  return Files_Save_Failure{std::move(text), failed.Target, undo_problems.empty()};
}

std::optional<Files_Save_Failure> Fail(std::vector<Pending> &pending, const File_Save &failed,
                                       const std::error_code &error,
                                       const Change_Scope *journal = nullptr) {
  return Fail(pending, failed, Describe_Failure(failed.Target, error), journal);
}

// The renames still to do, for the journal.
std::vector<Journal_Entry> Journal_Entries(const std::vector<Pending> &pending,
                                           const Change_Scope &scope) {
  std::vector<Journal_Entry> entries;
  for (const Pending &file : pending) {
    if (Removes(file) && file.State == Target_State::Missing)
      continue;
    const fs::path inner = Canonical_File(file.Real).lexically_relative(scope.Canonical);
    const fs::path old = Old_Version(file);
    const std::u8string target = inner.generic_u8string();
    entries.push_back({std::string(target.begin(), target.end()),
                       Removes(file) ? std::string() : Utf8_Of(file.Temp.Path.filename()),
                       old.empty() ? std::string() : Utf8_Of(old.filename()),
                       Removes(file) ? std::string() : Content_Hash(file.Request->Bytes)});
  }
  return entries;
}

std::optional<Files_Save_Failure> Write_Files(const std::vector<File_Save> &files,
                                              const Change_Scope *scope) {
  for (const File_Save &file : files)
    if (!file.Refusal.empty())
      return Files_Save_Failure{file.Refusal, file.Target, true};
  std::vector<Pending> pending;
  pending.reserve(files.size());
  // Where each file really is, and whether it may be written there, before anything is.
  for (const File_Save &file : files) {
    pending.push_back({});
    Pending &added = pending.back();
    added.Request = &file;
    if (auto error = Resolve(file.Target, added.Real, added.State))
      return Fail(pending, file, error);
    if (auto refused = Outside_Refusal(added, scope)) {
      pending.pop_back();
      return Fail(pending, file, *refused, nullptr);
    }
  }
  const bool rollback_needed = files.size() > 1;
  // Every new version is on the disk before the first one goes in.
  for (Pending &file : pending)
    if (auto error = Prepare(file, rollback_needed))
      return Fail(pending, *file.Request, error);
  const Change_Scope *journal = scope && rollback_needed ? scope : nullptr;
  if (journal) {
    if (auto failure = Write_File_Atomically(Journal_Path(*journal),
                                             Journal_Document(Journal_Entries(pending, *journal))))
      return Fail(pending, *pending.front().Request, *failure, nullptr);
  }
  for (Pending &file : pending) {
    if (Removes(file) && file.State == Target_State::Missing)
      continue;
    const auto error =
        Removes(file)
            ? Checked("unlink", [&] { return Save_Calls::Remove(file.Real); })
            : Checked("rename", [&] { return Save_Calls::Replace(file.Temp.Path, file.Real); });
    if (error)
      return Fail(pending, *file.Request, error, journal);
    file.Replaced = true;
  }
  // Without this a power cut could bring back the old names after the save was reported done.
  for (const fs::path &folder : Folders_Of(pending))
    if (auto error = Checked("fsync_dir", [&] { return Save_Calls::Sync_Folder(folder); }))
      return Fail(pending, *pending.front().Request, error, journal);
  for (Pending &file : pending) {
    Save_Calls::Release(file.Backup_Hold);
    if (!file.Backup.empty())
      Save_Calls::Remove(file.Backup);
  }
  // The change is whole now; a journal that stays is finished by the next opening.
  if (journal)
    Remove_File_Durably(Journal_Path(*journal));
  return std::nullopt;
}

} // namespace

std::optional<Files_Save_Failure> Write_Files_Atomically(const std::vector<File_Save> &files) {
  return Write_Files(files, nullptr);
}

std::optional<Files_Save_Failure> Write_Project_Files(const fs::path &project_dir,
                                                      const std::vector<File_Save> &files) {
  const Project_Lock lock(project_dir);
  if (!lock.Held())
    return Files_Save_Failure{lock.Problem(), files.empty() ? project_dir : files.front().Target,
                              true};
  const Change_Scope scope{project_dir, Canonical_Folder(project_dir)};
  return Write_Files(files, &scope);
}

std::optional<Files_Save_Failure> Check_Project_Files(const fs::path &project_dir,
                                                      const std::vector<File_Save> &files) {
  const Project_Lock lock(project_dir);
  if (!lock.Held())
    return Files_Save_Failure{lock.Problem(), files.empty() ? project_dir : files.front().Target,
                              true};
  const Change_Scope scope{project_dir, Canonical_Folder(project_dir)};
  for (const File_Save &file : files)
    if (!file.Refusal.empty())
      return Files_Save_Failure{file.Refusal, file.Target, true};
  // The same looks before anything is written as Write_Files takes, and nothing more; its words
  // too, which add that nothing changed once more than one file was looked at.
  const auto failure = [](const File_Save &file, std::string reason, size_t looked_at) {
    if (looked_at > 1)
      reason += ". No file was changed.";
    return Files_Save_Failure{std::move(reason), file.Target, true};
  };
  for (size_t i = 0; i < files.size(); ++i) {
    Pending looked;
    looked.Request = &files[i];
    if (auto error = Resolve(files[i].Target, looked.Real, looked.State))
      return failure(files[i], Describe_Failure(files[i].Target, error), i + 1);
    if (auto refused = Outside_Refusal(looked, &scope))
      return failure(files[i], *refused, i);
  }
  return std::nullopt;
}

std::optional<std::string> Write_File_Atomically(const fs::path &target, std::string_view bytes) {
  if (auto failure = Write_Files_Atomically({File_Save{target, bytes, false}}))
    return std::move(failure->Reason);
  return std::nullopt;
}

std::optional<std::string> Remove_File_Durably(const fs::path &target) {
  Target_State state = Target_State::Missing;
  bool is_link = false;
  std::error_code error = Save_Calls::Look_At(target, state, is_link);
  if (!error && state == Target_State::Missing)
    return std::nullopt;
  if (!error)
    error = Checked("unlink", [&] { return Save_Calls::Remove(target); });
  if (!error)
    error = Checked("fsync_dir", [&] { return Save_Calls::Sync_Folder(Folder_Of(target)); });
  if (error)
    return Describe_Failure(target, error);
  return std::nullopt;
}

fs::path Free_Unreadable_Copy_Name(const fs::path &file) {
  std::error_code ec;
  for (int number = 1;; ++number) {
    const fs::path copy = Unreadable_Copy_Name(file, number);
    if (!fs::exists(fs::symlink_status(copy, ec)))
      return copy;
  }
}

std::optional<std::string> Read_Whole_File(const fs::path &path) {
  static constexpr Input_Kind Any_File{"file", 64u << 20};
  Input_File file = Read_Input_File(path, Any_File);
  if (!file.Read())
    return std::nullopt;
  return std::move(file.Bytes);
}
