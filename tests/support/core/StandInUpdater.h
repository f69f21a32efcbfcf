#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A stand-in for the maker's updater: a shell script (on Windows a small program) at
// DIR/Ethernet_Update.exe that records its process id, its arguments, the job file it found
// beside itself and the size of every file the job names, then stays running for a chosen time
// and exits with a chosen status. Every start is also counted.
class StandInUpdater {
public:
  StandInUpdater(const std::filesystem::path &dir, double run_seconds, int exit_status = 0);

  // What the last run recorded; nothing when it has not run (yet).
  struct Record {
    int pid = 0;
    std::vector<std::string> args;
    // The job file's bytes, or nothing when there was none.
    std::optional<std::string> job;
    // Size of each file the job names, -1 when it was missing.
    std::map<std::string, long> file_sizes;
  };
  std::optional<Record> Read() const;
  // How often it has been started.
  int Runs() const;
  const std::filesystem::path &Program() const { return program_; }

private:
  std::filesystem::path dir_, program_;
};

// True while a process of that id exists and is no zombie.
bool Process_Running(int pid);
// True when no process of that id exists any more, not even as a zombie.
bool Process_Gone(int pid);
