#include "history/UpdateHistory.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <random>
#include <set>

#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "common/LocalTime.h"
#include "common/MessageFormat.h"
#include "common/PathText.h"
#include "common/ProjectLock.h"
#include "history/HistoryMessages.h"
#include "history/HistoryReasons.h"
#include "image/CompileProject.h"
#include "image/ImageDecode.h"
#include "image/ImageFiles.h"
#include "shell/ProductIdentity.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"
#include "update/UpdateJob.h"

namespace fs = std::filesystem;

namespace {

// A manifest is a few hundred bytes.
constexpr Input_Kind Manifest_Input{"update record", 64u << 10};
// Taken names beyond this are refused rather than searched for ever.
constexpr int Max_Name_Attempts = 999;
constexpr const char *Image_Names[] = {Bank_File_Name, Esp32_1_File_Name, Esp32_2_File_Name};

bool Digits(const std::string &text, size_t from, size_t count) {
  if (from + count > text.size())
    return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                     text.begin() + static_cast<std::ptrdiff_t>(from + count),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Numbers beyond this are no record's: a name cannot make the next number overflow.
constexpr int Max_Record_Number = 99'999'999;

bool Is_Time_Name(const std::string &name, size_t at) {
  return Digits(name, at, 8) && name.size() >= at + 15 && name[at + 8] == '-' &&
         Digits(name, at + 9, 6);
}

// Earlier versions' records sort by their time, then by the number of a second record in the
// same second.
std::pair<std::string, int> Sort_Key(const std::string &name) {
  if (name.size() <= 15)
    return {name, 1};
  return {name.substr(0, 15), std::stoi(name.substr(16))};
}

// The numbers of the records in `names`: from the name, or for the earlier versions' names by
// their place in time among all of them, readable or not, so that no damaged record moves
// another's number; they take the numbers no named record has. Names that are no record's get 0.
std::map<std::string, int> Record_Numbers(const std::vector<std::string> &names) {
  std::vector<std::string> unnumbered;
  std::map<std::string, int> numbers;
  for (const std::string &name : names) {
    if (!Is_Record_Name(name))
      numbers[name] = 0;
    else if (const int number = Number_In_Record_Name(name); number > 0)
      numbers[name] = number;
    else
      unnumbered.push_back(name);
  }
  std::sort(unnumbered.begin(), unnumbered.end(),
            [](const std::string &a, const std::string &b) { return Sort_Key(a) < Sort_Key(b); });
  std::set<int> taken;
  for (const auto &[name, number] : numbers)
    taken.insert(number);
  int next = 0;
  for (const std::string &name : unnumbered) {
    while (taken.contains(++next)) {
    }
    numbers[name] = next;
  }
  return numbers;
}

// Newest first: by number, the folders that are no record last, by name.
void Sort_Newest_First(std::vector<std::string> &names, const std::map<std::string, int> &numbers) {
  std::sort(names.begin(), names.end(), [&](const std::string &a, const std::string &b) {
    const int na = numbers.at(a), nb = numbers.at(b);
    if (na != nb)
      return na > nb;
    return a < b;
  });
}

// The record named `name` when its manifest reads and every file it names is there at its size.
std::optional<History_Entry> Check_Record(const fs::path &history_dir, const std::string &name,
                                          std::string &problem) {
  if (!Is_Record_Name(name)) {
    problem = "the name is no record name of this program";
    return std::nullopt;
  }
  const fs::path folder = history_dir / name;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (status.type() != fs::file_type::directory) {
    problem = status.type() == fs::file_type::symlink ? "it is a link, not a record folder"
                                                      : "it is not a folder";
    return std::nullopt;
  }
  // A manifest that is a link could make any file of the disk pass for a record.
  if (fs::symlink_status(folder / Manifest_File_Name, ec).type() == fs::file_type::symlink) {
    problem = std::string("its ") + Manifest_File_Name + " is a link, not a file of the record";
    return std::nullopt;
  }
  const Input_File manifest_file = Read_Input_File(folder / Manifest_File_Name, Manifest_Input);
  if (!manifest_file.Read()) {
    problem =
        manifest_file.Status == Input_Status::Missing
            ? std::string("its ") + Manifest_File_Name + " is missing"
            : std::string("its ") + Manifest_File_Name + " cannot be read: " + manifest_file.Reason;
    return std::nullopt;
  }
  std::optional<Record_Manifest> manifest = Parse_Manifest(manifest_file.Bytes, problem);
  if (!manifest)
    return std::nullopt;
  // What was sent to the device is the point of an update record: all three images.
  if (manifest->Kind == Record_Kind::Update)
    for (const char *image : Image_Names)
      if (!manifest->File(image)) {
        problem = std::string("its ") + Manifest_File_Name + " lists no " + image;
        return std::nullopt;
      }
  for (const Held_File &file : manifest->Files) {
    const Path_Look held = Look_At_Path(folder / file.Name);
    if (held.What == Path_Look::Kind::Missing) {
      problem = "its " + file.Name + " is missing";
      return std::nullopt;
    }
    if (held.What != Path_Look::Kind::Plain_File) {
      problem = "its " + file.Name + " is not a plain file";
      return std::nullopt;
    }
    if (held.Size != file.Size) {
      problem = "its " + file.Name + " has " + std::to_string(held.Size) + " bytes, not the " +
                std::to_string(file.Size) + " recorded";
      return std::nullopt;
    }
  }
  // Sizes can agree on altered bytes: a record is only what it recorded when every hash does.
  for (const Held_File &file : manifest->Files) {
    const bool image = std::find(std::begin(Image_Names), std::end(Image_Names), file.Name) !=
                       std::end(Image_Names);
    const Input_File held =
        Read_Input_File(folder / file.Name, image ? Image_Input : Project_Input);
    if (!held.Read()) {
      problem = "its " + file.Name + " cannot be read: " + held.Reason;
      return std::nullopt;
    }
    if (Bytes_Hash(held.Bytes) != file.Hash) {
      problem = "its " + file.Name + " is not the file recorded (its bytes differ)";
      return std::nullopt;
    }
  }
  return History_Entry{0, name, std::move(*manifest)};
}

// Why the history folder is none of the project's own (a link leads to another project's
// records, or anywhere), or empty when it is a folder or not there at all.
std::string History_Folder_Problem(const fs::path &history_dir) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(history_dir, ec);
  if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory)
    return {};
  if (ec)
    return "cannot look at \"" + Utf8_Of(history_dir) + "\": " + ec.message();
  return "\"" + Utf8_Of(history_dir) + "\" is " +
         (status.type() == fs::file_type::symlink ? "a link, not the project's own history folder"
                                                  : "not a folder");
}

// Names of the folders under history/, hidden ones left out; `problem` says why the folder
// could not be listed.
std::vector<std::string> Folder_Names(const fs::path &history_dir, std::string &problem) {
  std::vector<std::string> names;
  problem = History_Folder_Problem(history_dir);
  if (!problem.empty())
    return names;
  std::error_code ec;
  fs::directory_iterator it(history_dir, ec);
  if (ec == std::errc::no_such_file_or_directory)
    return names;
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::string name = Utf8_Of(it->path().filename());
    if (!name.empty() && name[0] != '.')
      names.push_back(std::move(name));
  }
  if (ec) {
    problem = "cannot read \"" + Utf8_Of(history_dir) + "\": " + ec.message();
    names.clear();
  }
  return names;
}

std::string Base_Name(const std::string &local_time) {
  // "2026-12-12 14:03:12" -> "20261212-140312"
  std::string name;
  for (const char c : local_time) {
    if (c >= '0' && c <= '9')
      name += c;
    if (name.size() == 8 && c == ' ')
      name += '-';
  }
  return name;
}

// Removes the hidden folders of records that were never finished (the program was killed while
// writing one). Only those untouched for an hour: another instance's record takes a second.
void Remove_Stale_Temporaries(const fs::path &history_dir) {
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(history_dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Utf8_Of(it->path().filename());
    std::error_code look;
    if (name.starts_with(".new-") && it->is_directory(look) && !it->is_symlink(look) &&
        now - it->last_write_time(look) > std::chrono::hours(1) && !look)
      fs::remove_all(it->path(), look);
  }
}

// Writes the files and the manifest into a hidden folder, then renames it to a free record
// name. Returns the name, or nothing and the reason.
std::optional<std::string> Write_Record(const fs::path &project_dir, Record_Manifest manifest,
                                        const std::map<std::string, std::string> &files,
                                        std::string &problem) {
  // The next number is free only while no other program records.
  const Project_Lock lock(project_dir);
  if (!lock.Held()) {
    problem = lock.Problem();
    return std::nullopt;
  }
  const fs::path history_dir = History_Dir(project_dir);
  std::error_code ec;
  if (std::string refused = History_Folder_Problem(history_dir); !refused.empty()) {
    problem = std::move(refused);
    return std::nullopt;
  }
  fs::create_directories(history_dir, ec);
  if (ec) {
    problem = "cannot create \"" + Utf8_Of(history_dir) + "\": " + ec.message();
    return std::nullopt;
  }
  Remove_Stale_Temporaries(history_dir);
  const std::string base = Base_Name(manifest.Local_Time);
  // A name of its own, so a second program recording in the same second never meets it.
  const fs::path temp =
      history_dir / (".new-" + base + "-" + std::to_string(std::random_device{}()));
  if (!fs::create_directory(temp, ec) || ec) {
    problem = "cannot create \"" + Utf8_Of(temp) + "\": " + ec.message();
    return std::nullopt;
  }
  const auto fail = [&](std::string reason) -> std::optional<std::string> {
    problem = std::move(reason);
    std::error_code ignored;
    fs::remove_all(temp, ignored);
    return std::nullopt;
  };
  for (const auto &[name, bytes] : files) {
    if (auto failure = Write_File_Atomically(temp / name, bytes))
      return fail(*failure);
    manifest.Files.push_back({name, bytes.size(), Bytes_Hash(bytes)});
  }
  if (auto failure = Write_File_Atomically(temp / Manifest_File_Name, Manifest_Document(manifest)))
    return fail(*failure);
  // The next number after every record there, readable or not, so no number is given twice.
  std::string unlisted;
  const std::vector<std::string> names = Folder_Names(history_dir, unlisted);
  if (!unlisted.empty())
    return fail(unlisted);
  int number = 0;
  for (const auto &[name, taken] : Record_Numbers(names))
    number = std::max(number, taken);
  for (int attempt = 0; attempt < Max_Name_Attempts; ++attempt) {
    if (++number > Max_Record_Number)
      return fail("the history holds too many records");
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%04d-", number);
    const std::string name = prefix + base;
    const fs::path target = history_dir / name;
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found)
      continue;
    fs::rename(temp, target, ec);
    if (!ec)
      return name;
    if (fs::symlink_status(target, ec).type() == fs::file_type::not_found)
      return fail("cannot rename \"" + Utf8_Of(temp) + "\" to \"" + Utf8_Of(target) + "\"");
  }
  return fail("no free record number after " + std::to_string(number));
}

std::string *Image_Buffer(Image_Buffers &images, std::string_view name) {
  if (name == Bank_File_Name)
    return &images.Bank;
  if (name == Esp32_1_File_Name)
    return &images.Esp32_1;
  if (name == Esp32_2_File_Name)
    return &images.Esp32_2;
  return nullptr;
}

} // namespace

std::array<fs::path, 3> Project_File_Paths(const fs::path &project_dir) {
  Workspace workspace;
  workspace.Project_Dir = project_dir;
  Set_Files(workspace);
  return {workspace.Files.File_ParGen, workspace.Files.File_DALI_Access,
          workspace.Files.File_DALI2_Access};
}

bool Read_Project_Files(const fs::path &project_dir, std::map<std::string, std::string> &files,
                        std::string &problem) {
  for (const fs::path &path : Project_File_Paths(project_dir)) {
    Input_File file = Read_Input_File(path, Project_Input);
    if (file.Status == Input_Status::Refused) {
      problem = Input_Problem(path, file);
      return false;
    }
    if (file.Read())
      files[path.filename().string()] = std::move(file.Bytes);
  }
  return true;
}

fs::path History_Dir(const fs::path &project_dir) {
  return project_dir / History_Folder_Name;
}

int Number_In_Record_Name(const std::string &name) {
  const size_t dash = name.find('-');
  if (dash < 4 || dash > 8 || !Digits(name, 0, dash) || name.size() != dash + 16 ||
      !Is_Time_Name(name, dash + 1))
    return 0;
  const int number = std::stoi(name.substr(0, dash));
  return number <= Max_Record_Number ? number : 0;
}

bool Is_Record_Name(const std::string &name) {
  if (Number_In_Record_Name(name) > 0)
    return true;
  if (name.size() < 15 || !Digits(name, 0, 8) || name[8] != '-' || !Digits(name, 9, 6))
    return false;
  if (name.size() == 15)
    return true;
  // "-2" .. "-999", no leading zero.
  return name.size() >= 17 && name.size() <= 19 && name[15] == '-' && name[16] != '0' &&
         Digits(name, 16, name.size() - 16);
}

Update_History List_Update_History(const fs::path &project_dir) {
  Update_History history;
  // A change a crash interrupted is finished first: a listing never shows half of one.
  if (auto unfinished = Finish_Interrupted_Change_Of(project_dir)) {
    history.Problem = std::move(*unfinished);
    return history;
  }
  const fs::path history_dir = History_Dir(project_dir);
  std::vector<std::string> names = Folder_Names(history_dir, history.Problem);
  const std::map<std::string, int> numbers = Record_Numbers(names);
  Sort_Newest_First(names, numbers);
  std::set<int> given;
  for (const std::string &name : names) {
    int number = numbers.at(name);
    std::string problem;
    std::optional<History_Entry> entry;
    // Two folders of one number (a copied record folder): only the first is that record.
    if (number > 0 && !given.insert(number).second) {
      problem = "another record has the number " + std::to_string(number);
      number = 0;
    } else {
      entry = Check_Record(history_dir, name, problem);
    }
    if (entry) {
      entry->Number = number;
      history.Records.push_back(std::move(*entry));
    } else {
      history.Skipped.push_back({name, problem, number});
    }
  }
  return history;
}

std::optional<History_Entry> Last_Configuration_Update(const fs::path &project_dir,
                                                       std::optional<History_Entry> *failed_since) {
  const fs::path history_dir = History_Dir(project_dir);
  // A history folder that cannot be listed has no last update to show.
  std::string unlisted;
  std::vector<std::string> names = Folder_Names(history_dir, unlisted);
  const std::map<std::string, int> numbers = Record_Numbers(names);
  std::erase_if(names, [](const std::string &name) { return !Is_Record_Name(name); });
  Sort_Newest_First(names, numbers);
  for (const std::string &name : names) {
    std::string problem;
    std::optional<History_Entry> entry = Check_Record(history_dir, name, problem);
    if (!entry || !entry->Manifest.Sent_Configuration())
      continue;
    entry->Number = numbers.at(name);
    if (entry->Manifest.Updater_Ended_Well())
      return entry;
    if (failed_since && !*failed_since)
      *failed_since = std::move(entry);
  }
  return std::nullopt;
}

const History_Entry *Last_Configuration_Update(const Update_History &history,
                                               const History_Entry **failed_since) {
  for (const History_Entry &entry : history.Records) {
    if (!entry.Manifest.Sent_Configuration())
      continue;
    if (entry.Manifest.Updater_Ended_Well())
      return &entry;
    if (failed_since && !*failed_since)
      *failed_since = &entry;
  }
  return nullptr;
}

std::optional<Record_Content> Read_Record(const fs::path &project_dir, const History_Entry &entry,
                                          bool with_project_files, std::string &problem) {
  const fs::path folder = History_Dir(project_dir) / entry.Name;
  Record_Content content;
  for (const Held_File &held : entry.Manifest.Files) {
    std::string *image = Image_Buffer(content.Images, held.Name);
    if (!image && !with_project_files)
      continue;
    Input_File file = Read_Input_File(folder / held.Name, image ? Image_Input : Project_Input);
    if (!file.Read()) {
      problem = "record " + entry.Name + ": " + Input_Problem(folder / held.Name, file);
      return std::nullopt;
    }
    if (file.Bytes.size() != held.Size || Bytes_Hash(file.Bytes) != held.Hash) {
      problem = "record " + entry.Name + ": its " + held.Name + " is not the file recorded";
      return std::nullopt;
    }
    if (image)
      *image = std::move(file.Bytes);
    else
      content.Project_Files[held.Name] = std::move(file.Bytes);
  }
  return content;
}

std::optional<Update_Snapshot> Take_Update_Snapshot(const fs::path &project_dir,
                                                    std::string &problem) {
  // No compile or restore between the images and the copies.
  const Project_Lock lock(project_dir);
  if (!lock.Held()) {
    problem = lock.Problem();
    return std::nullopt;
  }
  Update_Snapshot snapshot;
  const fs::path bin_dir = Image_Bin_Dir(project_dir);
  Image_Buffers sent;
  for (const char *name : Image_Names) {
    Input_File image = Read_Input_File(bin_dir / name, Image_Input);
    if (!image.Read()) {
      problem = Input_Problem(bin_dir / name, image);
      return std::nullopt;
    }
    *Image_Buffer(sent, name) = image.Bytes;
    snapshot.Files[name] = std::move(image.Bytes);
  }
  const fs::path copies = bin_dir / Compiled_From_Folder;
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(copies, ec))) {
    for (const fs::path &path : Project_File_Paths(project_dir)) {
      Input_File copy = Read_Input_File(copies / path.filename(), Project_Input);
      if (copy.Status == Input_Status::Refused) {
        problem = Input_Problem(copies / path.filename(), copy);
        return std::nullopt;
      }
      if (copy.Read())
        snapshot.Files[Utf8_Of(path.filename())] = std::move(copy.Bytes);
    }
    return snapshot;
  }
  // Images of a version that kept no copies: the project files only when they give these images.
  std::map<std::string, std::string> present;
  if (!Read_Project_Files(project_dir, present, problem))
    return std::nullopt;
  Workspace workspace;
  workspace.Project_Dir = project_dir;
  Set_Files(workspace);
  Image_Records image;
  if (Image_From_Sources(workspace.Files, present, image).Ok()) {
    const Image_Buffers compiled = Build_Image_Buffers(image);
    if (compiled.Bank == sent.Bank && compiled.Esp32_1 == sent.Esp32_1 &&
        compiled.Esp32_2 == sent.Esp32_2)
      snapshot.Files.merge(present);
  }
  return snapshot;
}

std::optional<std::string> Record_Update(const fs::path &project_dir, const Update_Facts &facts) {
  std::string problem;
  const std::optional<Update_Snapshot> snapshot = Take_Update_Snapshot(project_dir, problem);
  if (!snapshot)
    return problem;
  return Record_Update(project_dir, facts, *snapshot);
}

std::optional<std::string> Record_Update(const fs::path &project_dir, const Update_Facts &facts,
                                         const Update_Snapshot &snapshot) {
  std::string problem;
  const std::map<std::string, std::string> &files = snapshot.Files;
  Record_Manifest manifest;
  manifest.Kind = Record_Kind::Update;
  manifest.Local_Time = Local_Time_Now();
  manifest.Device_Address = facts.Device_Address;
  manifest.Update_Option = facts.Update_Option;
  manifest.Read_Back = facts.Read_Back;
  manifest.Configurator_Version = Current_Version;
  manifest.Updater_Ending = facts.Updater_Ending;
  if (!Write_Record(project_dir, std::move(manifest), files, problem))
    return problem;
  return std::nullopt;
}

std::optional<std::string> Record_Update(const Workspace &workspace, const Update_Choice &choice,
                                         const std::string &updater_ending,
                                         const std::optional<Update_Snapshot> &snapshot,
                                         const std::string &snapshot_problem) {
  const Update_Facts facts{Address_Text(choice), choice.Option, choice.Read_Back, updater_ending};
  const std::optional<std::string> failure =
      snapshot ? Record_Update(workspace.Project_Dir, facts, *snapshot) : snapshot_problem;
  if (failure)
    return Fill_Texts(workspace.Message(History_Messages::Not_Recorded),
                      {History_Reason_In_Words(*failure, workspace.Message_Table)});
  return std::nullopt;
}

std::optional<std::string> Record_Present_State(const fs::path &project_dir,
                                                std::map<std::string, std::string> files,
                                                std::string &problem) {
  // The images it compiles to, when it compiles: what an update would send now.
  Workspace workspace;
  workspace.Project_Dir = project_dir;
  Set_Files(workspace);
  Image_Records image;
  if (Read_Project_Image(workspace.Files, image).Ok()) {
    Image_Buffers images = Build_Image_Buffers(image);
    files[Bank_File_Name] = std::move(images.Bank);
    files[Esp32_1_File_Name] = std::move(images.Esp32_1);
    files[Esp32_2_File_Name] = std::move(images.Esp32_2);
  }
  Record_Manifest manifest;
  manifest.Kind = Record_Kind::Before_Restore;
  manifest.Local_Time = Local_Time_Now();
  manifest.Configurator_Version = Current_Version;
  return Write_Record(project_dir, std::move(manifest), files, problem);
}
