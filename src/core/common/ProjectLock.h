#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

// One writer per project at a time: every action that writes a project's files, images or
// history holds this lock for the whole of its reading and writing, so two programs (two
// windows, a window and the command-line tool) never mix two versions in one project. It is a
// system lock on a small file in the project folder, so a program that dies releases it. A
// program holds it once however often it asks: an action may take it inside another.
//
// Taking it first finishes a change a crash interrupted (see ChangeJournal.h), before anything
// else reads or writes the project.

inline constexpr const char *Project_Lock_Name = ".cf20431-lock";

class Project_Lock {
public:
  // How long the second of two writers waits for the first before it refuses.
  static constexpr std::chrono::milliseconds Default_Wait{3000};

  explicit Project_Lock(const std::filesystem::path &project_dir,
                        std::chrono::milliseconds wait = Default_Wait);
  ~Project_Lock();
  Project_Lock(const Project_Lock &) = delete;
  Project_Lock &operator=(const Project_Lock &) = delete;

  bool Held() const { return held_; }
  // Why it is not held: another program changes the project, the lock file cannot be made, or
  // an interrupted change could not be finished.
  const std::string &Problem() const { return problem_; }

private:
  std::string key_;
  bool held_ = false;
  std::string problem_;
};

// Finishes a change a crash interrupted, if the project has one, taking the lock for it: for
// actions that only read the project (a listing, a window that shows it). Nothing when there was
// none or it was finished; the reason otherwise.
std::optional<std::string> Finish_Interrupted_Change_Of(const std::filesystem::path &project_dir);
