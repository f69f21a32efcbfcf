#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// How long Start_Program waits for the program it started.
inline constexpr std::chrono::milliseconds Updater_Wait_Limit(150000);

// How a run of Start_Program came out.
struct Program_Run {
  enum class Outcome {
    Not_Started,   // the program could not be started; Reason or Needs_Wine says why
    Ended,         // the program ended within the limit; Exit_Status or Signal says how
    Still_Running, // the limit passed and the program goes on
  };
  Outcome Result = Outcome::Not_Started;
  // Ended: the program's exit status, or the signal that ended it (0 when it exited).
  int Exit_Status = 0;
  int Signal = 0;
  // Not_Started: the system's own words ("No such file or directory"); empty with Needs_Wine.
  std::string Reason;
  // Not_Started because the program is a Windows program and wine is not on the PATH.
  bool Needs_Wine = false;
  // The program is a Windows program and was started through wine.
  bool Through_Wine = false;
  // Still_Running: true for as long as the program left running runs.
  std::shared_ptr<const std::atomic<bool>> Runs_On;

  bool Started() const { return Result != Outcome::Not_Started; }
  // The program was left running at the limit and has not ended since.
  bool Left_Running() const { return Runs_On && Runs_On->load(); }
};

// Starts `NomeSW` directly, without a shell, and waits until it ends or `limit` has passed,
// looking every 10 ms. A non-empty `Parameter` is passed as the program's one argument; empty
// means none. `tipo` 0 asks for the program's window to be shown normally, any other value for
// it to be hidden (systems without that distinction ignore it). A Windows program (its file
// starts with "MZ") is started through wine on systems that are not Windows. A program that is
// missing or cannot be started returns at once with the reason. A program still running at the
// limit is left running, and is reaped when it ends, so it never lingers as a zombie.
Program_Run Start_Program(const std::filesystem::path &NomeSW, const std::string &Parameter,
                          uint8_t tipo, std::chrono::milliseconds limit = Updater_Wait_Limit);

// How a run came out, in plain words for records and reports: "exit status 0", "ended by
// signal 9", "still running after 150 s", "not started: <reason>".
std::string Updater_Ending(const Program_Run &run,
                           std::chrono::milliseconds limit = Updater_Wait_Limit);
