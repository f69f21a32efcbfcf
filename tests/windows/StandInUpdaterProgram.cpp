// The stand-in updater on Windows: copied to DIR/Ethernet_Update.exe, it does what the shell
// script of the POSIX tests does: counts its start in DIR/updater.runs, records its process id,
// arguments, the job file beside it and the size of every file the job names, stays running for
// the seconds in DIR/updater.seconds and exits with the status in DIR/updater.status.
#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/AtomicFile.h"
#include "common/PathText.h"

namespace fs = std::filesystem;

int main() {
  wchar_t buffer[4096];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 4096);
  const fs::path here = fs::path(std::wstring(buffer, length)).parent_path();
  std::ofstream(here / "updater.runs", std::ios::app) << "run\n";
  std::ostringstream record;
  record << "pid " << GetCurrentProcessId() << "\n";
  int count = 0;
  wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; i < count; ++i)
    record << "arg " << Utf8_From_Wide(arguments[i]) << "\n";
  LocalFree(arguments);
  std::error_code ec;
  fs::remove(here / "updater.job", ec);
  if (const auto job = Read_Whole_File(here / "Ethernet_Update.xml")) {
    Write_File_Atomically(here / "updater.job", *job);
    for (size_t at = job->find("<Ope_FileName>"); at != std::string::npos;
         at = job->find("<Ope_FileName>", at + 1)) {
      const size_t begin = at + 14, end = job->find("</Ope_FileName>", begin);
      const std::string name = job->substr(begin, end - begin);
      const auto size = fs::file_size(Path_From_Utf8(name), ec);
      record << "size " << (ec ? -1L : static_cast<long>(size)) << " " << name << "\n";
    }
  }
  Write_File_Atomically(here / "updater.record", record.str());
  double seconds = 0;
  std::ifstream(here / "updater.seconds") >> seconds;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  int status = 0;
  std::ifstream(here / "updater.status") >> status;
  return status;
}
