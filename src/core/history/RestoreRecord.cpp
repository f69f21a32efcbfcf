#include "history/RestoreRecord.h"

#include <map>
#include <vector>

#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "history/UpdateHistory.h"

namespace fs = std::filesystem;

namespace {

// What one project file was before the restore touched it: its bytes, or absent.
struct Present_File {
  fs::path Path;
  std::optional<std::string> Bytes;
};

void Put_Back(const std::vector<Present_File> &replaced) {
  std::error_code ec;
  for (const Present_File &file : replaced) {
    if (file.Bytes)
      Write_File_Atomically(file.Path, *file.Bytes);
    else
      fs::remove(file.Path, ec);
  }
}

} // namespace

Restore_Result Restore_Record(const fs::path &project_dir, int number) {
  Restore_Result result;
  const Update_History history = List_Update_History(project_dir);
  if (!history.Problem.empty()) {
    result.Problem = history.Problem;
    return result;
  }
  const History_Entry *chosen = nullptr;
  for (const History_Entry &entry : history.Records)
    if (entry.Number == number)
      chosen = &entry;
  if (!chosen) {
    result.Problem = history.Records.empty()
                         ? "the project has no update record"
                         : "there is no record " + std::to_string(number) + " (records 1 to " +
                               std::to_string(history.Records.size()) + ")";
    return result;
  }
  std::optional<Record_Content> content = Read_Record(project_dir, *chosen, true, result.Problem);
  if (!content)
    return result;
  // The present files, read once: what the kept record holds and what a failure puts back.
  std::map<std::string, std::string> present_files;
  if (!Read_Project_Files(project_dir, present_files, result.Problem)) {
    result.Problem += " Nothing was restored.";
    return result;
  }
  std::vector<Present_File> present;
  for (const fs::path &path : Project_File_Paths(project_dir)) {
    const auto bytes = present_files.find(path.filename().string());
    present.push_back({path, bytes == present_files.end()
                                 ? std::nullopt
                                 : std::optional<std::string>(bytes->second)});
  }
  const std::optional<std::string> kept =
      Record_Present_State(project_dir, std::move(present_files), result.Problem);
  if (!kept) {
    result.Problem =
        "the present state could not be kept (" + result.Problem + "), so nothing was restored";
    return result;
  }
  result.Kept_Record = *kept;
  for (const History_Entry &entry : List_Update_History(project_dir).Records)
    if (entry.Name == *kept)
      result.Kept_Number = entry.Number;

  std::vector<Present_File> replaced;
  for (const Present_File &file : present) {
    const auto recorded = content->Project_Files.find(file.Path.filename().string());
    std::optional<std::string> failure;
    if (recorded != content->Project_Files.end())
      failure = Write_File_Atomically(file.Path, recorded->second);
    else if (file.Bytes)
      failure = Remove_File_Durably(file.Path);
    if (failure) {
      Put_Back(replaced);
      result.Problem = *failure + ". The project files were put back as they were; record " +
                       std::to_string(result.Kept_Number) + " keeps them too.";
      return result;
    }
    replaced.push_back(file);
  }
  result.Ok = true;
  return result;
}
