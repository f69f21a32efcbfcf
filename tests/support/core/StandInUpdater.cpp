/*
 * Puts a recording program into a folder and reads back what its runs left there; it also tells
 * whether a process id is still alive. The constructor writes a shell script on POSIX, or copies a
 * built program plus two settings files on Windows. It then deletes any old record and run count,
 * so Read and Runs reflect only later starts. On POSIX, Process_Running and Process_Gone read
 * /proc/PID/stat; on Windows they ask for the process's exit code.
 */
#include "support/core/StandInUpdater.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/AtomicFile.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {
// Names of files inside dir_ that the script writes and the readers below open.
constexpr const char *Record_Name = "updater.record";
constexpr const char *Job_Copy_Name = "updater.job";
constexpr const char *Runs_Name = "updater.runs";
} // namespace

#ifdef _WIN32

// The program built from tests/windows/StandInUpdaterProgram.cpp, copied in.
StandInUpdater::StandInUpdater(const fs::path &dir, double run_seconds, int exit_status)
    : dir_(dir), program_(dir / "Ethernet_Update.exe") {
  // Overwriting replaces a copy left in the folder by an earlier object.
  fs::copy_file(CF_STAND_IN_UPDATER, program_, fs::copy_options::overwrite_existing);
  std::ofstream(dir_ / "updater.seconds") << run_seconds;
  std::ofstream(dir_ / "updater.status") << exit_status;
  fs::remove(dir_ / Record_Name);
  fs::remove(dir_ / Runs_Name);
}

#else

StandInUpdater::StandInUpdater(const fs::path &dir, double run_seconds, int exit_status)
    : dir_(dir), program_(dir / "Ethernet_Update.exe") {
  std::ostringstream script;
  // The script deletes the old job copy first, so a run without Ethernet_Update.xml leaves none.
  // It writes the record to a .part file and renames it, so Read sees either a whole record or
  // none. sed prints each Ope_FileName value, and a missing file gets size -1.
  script << "#!/bin/sh\n"
            "here=$(dirname \"$0\")\n"
            "echo run >> \"$here/"
         << Runs_Name
         << "\"\n"
            "rm -f \"$here/"
         << Job_Copy_Name
         << "\"\n"
            "{\n"
            "  echo \"pid $$\"\n"
            "  for a in \"$@\"; do echo \"arg $a\"; done\n"
            "  if [ -f \"$here/Ethernet_Update.xml\" ]; then\n"
            "    cp \"$here/Ethernet_Update.xml\" \"$here/"
         << Job_Copy_Name
         << "\"\n"
            "    sed -n 's:.*<Ope_FileName>\\(.*\\)</Ope_FileName>.*:\\1:p' "
            "\"$here/Ethernet_Update.xml\" |\n"
            "    while IFS= read -r f; do\n"
            "      if [ -f \"$f\" ]; then echo \"size $(wc -c < \"$f\") $f\";\n"
            "      else echo \"size -1 $f\"; fi\n"
            "    done\n"
            "  fi\n"
            "} > \"$here/"
         << Record_Name << ".part\"\n"
         << "mv \"$here/" << Record_Name << ".part\" \"$here/" << Record_Name << "\"\n"
         << "sleep " << run_seconds << "\n"
         << "exit " << exit_status << "\n";
  std::ofstream(program_, std::ios::binary) << script.str();
  // owner_all includes the execute bit, so the script can be started directly.
  fs::permissions(program_, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  fs::remove(dir_ / Record_Name);
  fs::remove(dir_ / Runs_Name);
}

#endif

int StandInUpdater::Runs() const {
  const auto text = Read_Whole_File(dir_ / Runs_Name);
  // Each start appends one "run" line, so the newline count is the number of starts; a missing
  // file means 0.
  return text ? static_cast<int>(std::count(text->begin(), text->end(), '\n')) : 0;
}

std::optional<StandInUpdater::Record> StandInUpdater::Read() const {
  const auto text = Read_Whole_File(dir_ / Record_Name);
  if (!text)
    return std::nullopt;
  Record record;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    // rfind with position 0 only tests whether the line starts with the prefix.
    if (line.rfind("pid ", 0) == 0)
      record.pid = std::stoi(line.substr(4));
    else if (line.rfind("arg ", 0) == 0)
      record.args.push_back(line.substr(4));
    else if (line.rfind("size ", 0) == 0) {
      // Reads the number, then everything after the following blanks as the path, so paths with
      // spaces survive. "size 12 /a b" gives 12 for "/a b". A path named twice keeps its last
      // size.
      std::istringstream fields(line.substr(5));
      long size = 0;
      fields >> size;
      std::string path;
      std::getline(fields >> std::ws, path);
      record.file_sizes[path] = size;
    }
  }
  // Stays empty when the script found no job file, because it deleted the old copy first.
  record.job = Read_Whole_File(dir_ / Job_Copy_Name);
  return record;
}

#ifdef _WIN32

// A process that ended is gone once its last handle closes: Windows has no zombies.
bool Process_Running(int pid) {
  // OpenProcess fails when no process has that id. An ended process that some handle still holds
  // reports an exit code other than STILL_ACTIVE.
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!process)
    return false;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

bool Process_Gone(int pid) {
  return !Process_Running(pid);
}

#else

namespace {
// The state letter of /proc/PID/stat, or nothing when there is no such process.
std::optional<char> Process_State(int pid) {
  const auto stat = Read_Whole_File("/proc/" + std::to_string(pid) + "/stat");
  if (!stat)
    return std::nullopt;
  // The command name in parentheses may itself hold ")" and spaces, so the last ")" is used. The
  // state letter sits two characters after it, past one space: "12 (a) b) S 1" gives 'S'.
  const size_t close = stat->rfind(')');
  if (close == std::string::npos || close + 2 >= stat->size())
    return std::nullopt;
  return (*stat)[close + 2];
}
} // namespace

bool Process_Running(int pid) {
  const auto state = Process_State(pid);
  // A zombie ('Z') or dead ('X') entry counts as not running, yet Process_Gone stays false while
  // its stat file exists.
  return state && *state != 'Z' && *state != 'X';
}

bool Process_Gone(int pid) {
  return !Process_State(pid);
}

#endif
