#include "history/RestoreRecord.h"

#include <map>
#include <vector>

#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "common/ProjectLock.h"
#include "history/UpdateHistory.h"

namespace fs = std::filesystem;

Restore_Result Restore_Record(const fs::path &project_dir, int number) {
  Restore_Result result;
  // The whole restore is one change of the project: no other program writes it meanwhile.
  const Project_Lock lock(project_dir);
  if (!lock.Held()) {
    result.Problem = lock.Problem() + ". Nothing was restored.";
    return result;
  }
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
    for (const Skipped_Record &skipped : history.Skipped)
      if (skipped.Number == number) {
        result.Problem = "record " + std::to_string(number) +
                         " cannot be restored: " + skipped.Reason + ". Nothing was restored.";
        return result;
      }
    result.Problem = history.Records.empty() && history.Skipped.empty()
                         ? "the project has no update record"
                         : "there is no record " + std::to_string(number);
    return result;
  }
  std::optional<Record_Content> content = Read_Record(project_dir, *chosen, true, result.Problem);
  if (!content) {
    result.Problem += ". Nothing was restored.";
    return result;
  }
  // Images sent without the files they were compiled from: restoring would empty the project.
  if (content->Project_Files.empty()) {
    result.Problem = "record " + std::to_string(number) +
                     " holds no project files: its images were not compiled from the project as "
                     "it was when they were sent. Nothing was restored.";
    return result;
  }
  // The present files, read once: what the kept record holds.
  std::map<std::string, std::string> present_files;
  if (!Read_Project_Files(project_dir, present_files, result.Problem)) {
    result.Problem += " Nothing was restored.";
    return result;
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

  // Every project file at once: the record's bytes, or removed when the record lacks the file,
  // so the project is exactly as recorded, or, on any failure or crash, exactly as it was.
  std::vector<File_Save> saves;
  for (const fs::path &path : Project_File_Paths(project_dir)) {
    const auto recorded = content->Project_Files.find(path.filename().string());
    if (recorded != content->Project_Files.end())
      saves.push_back({path, recorded->second});
    else
      saves.push_back({path, {}, false, {}, true});
  }
  if (auto failure = Write_Project_Files(project_dir, saves)) {
    result.Problem = failure->Reason;
    result.Problem += failure->All_Old ? " Record " + std::to_string(result.Kept_Number) +
                                             " keeps the project files as they are."
                                       : " Record " + std::to_string(result.Kept_Number) +
                                             " keeps the project files as they were before.";
    return result;
  }
  result.Ok = true;
  return result;
}
