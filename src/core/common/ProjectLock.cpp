/*
 * Keeps one system lock per project folder for the whole process. The first Project_Lock for a
 * folder locks its lock file and finishes any interrupted change. Later ones for the same folder
 * only raise a count, and the last destructor releases the lock. A mutex guards the registry
 * shared by all threads.
 */
#include "common/ProjectLock.h"

#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "common/ChangeJournal.h"
#include "common/PathText.h"
#include "common/SaveCalls.h"

namespace fs = std::filesystem;

namespace {

// Handle comes from Lock_Exclusive; Count is the number of live Project_Lock objects sharing it.
struct Held_Lock {
  long long Handle = -1;
  int Count = 0;
};

std::mutex &Registry_Mutex() {
  static std::mutex mutex;
  return mutex;
}

// The locks this program holds, by project folder.
std::map<std::string, Held_Lock> &Registry() {
  static std::map<std::string, Held_Lock> held;
  return held;
}

// Keys by the absolute, canonical path, so "proj" and "./proj/../proj" share one entry. When the
// conversion reports an error, the lexically normal form of the given path is used instead.
std::string Key_Of(const fs::path &project_dir) {
  std::error_code ec;
  const fs::path absolute = fs::weakly_canonical(fs::absolute(project_dir, ec), ec);
  return Utf8_Of(ec ? project_dir.lexically_normal() : absolute);
}

} // namespace

Project_Lock::Project_Lock(const fs::path &project_dir, std::chrono::milliseconds wait) {
  const std::string key = Key_Of(project_dir);
  {
    std::lock_guard<std::mutex> guard(Registry_Mutex());
    auto held = Registry().find(key);
    // The folder is already locked by this process, so a nested action shares that lock without
    // touching the file.
    if (held != Registry().end()) {
      ++held->second.Count;
      key_ = key;
      held_ = true;
      return;
    }
  }
  const fs::path lock_file = project_dir / Project_Lock_Name;
  const auto give_up = std::chrono::steady_clock::now() + wait;
  long long handle = -1;
  // Retries every 20 ms until the deadline, about 150 attempts with the default 3000 ms. Any error
  // other than another process holding the lock ends the loop at once. The registry mutex is not
  // held while it waits.
  for (;;) {
    const std::error_code error = Save_Calls::Lock_Exclusive(lock_file, handle);
    if (!error)
      break;
    if (!Save_Calls::Is_Held_Elsewhere(error)) {
      problem_ = "Cannot lock the project \"" + Utf8_Of(project_dir) + "\" for a change (" +
                 Utf8_Of(lock_file.filename()) + ": " + error.message() + ")";
      return;
    }
    if (std::chrono::steady_clock::now() >= give_up) {
      problem_ = "\"" + Utf8_Of(project_dir) +
                 "\": the project is being changed by another program; try again when it has "
                 "finished";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Runs under the system lock but before registration, so if the change cannot be finished the
  // file is unlocked and nothing is recorded.
  if (auto unfinished = Finish_Interrupted_Change(project_dir)) {
    Save_Calls::Unlock(handle);
    problem_ = std::move(*unfinished);
    return;
  }
  std::lock_guard<std::mutex> guard(Registry_Mutex());
  Registry()[key] = {handle, 1};
  key_ = key;
  held_ = true;
}

// Only the holder that brings the count to zero unlocks the file and removes the entry.
Project_Lock::~Project_Lock() {
  if (!held_)
    return;
  std::lock_guard<std::mutex> guard(Registry_Mutex());
  auto held = Registry().find(key_);
  if (held == Registry().end() || --held->second.Count > 0)
    return;
  Save_Calls::Unlock(held->second.Handle);
  Registry().erase(held);
}

// Looks for the journal without following a link and takes the lock only when one is found. The
// constructor does the finishing, and the lock is released on return.
std::optional<std::string> Finish_Interrupted_Change_Of(const fs::path &project_dir) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(project_dir / Change_Journal_Name, ec)))
    return std::nullopt;
  const Project_Lock lock(project_dir);
  if (!lock.Held())
    return lock.Problem();
  return std::nullopt;
}
