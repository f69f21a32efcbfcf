#include "update/StartProgram.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "common/InputFile.h"

#ifndef _WIN32
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char **environ;
#else
// <shellapi.h> needs the types <windows.h> declares.
#include <windows.h>

#include <shellapi.h>

#include "common/PathText.h"
#endif

namespace {
constexpr std::chrono::milliseconds Poll_Step(10);
} // namespace

#ifndef _WIN32

namespace {

constexpr const char *Wine = "wine";

// A Windows program begins with the "MZ" of its DOS header.
bool Windows_Program(const std::filesystem::path &program) {
  const Input_File start = Read_Input_Start(program, 2);
  return start.Read() && start.Bytes == "MZ";
}

Program_Run Not_Started(int error) {
  Program_Run run;
  run.Reason = std::strerror(error);
  return run;
}

} // namespace

Program_Run Start_Program(const std::filesystem::path &NomeSW, const std::string &Parameter,
                          uint8_t /*tipo*/, std::chrono::milliseconds limit) {
  std::string program = NomeSW.string();
  std::string argument = Parameter;
  std::string wine = Wine;
  const bool through_wine = Windows_Program(NomeSW);
  std::vector<char *> argv;
  if (through_wine)
    argv.push_back(wine.data());
  argv.push_back(program.data());
  if (!argument.empty())
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  // The program starts with no signal blocked and default handling, and gets only the standard
  // streams of ours.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  pid_t child = 0;
  // wine is looked up on the PATH; the program itself is started by its own path only.
  const int failed =
      through_wine
          ? ::posix_spawnp(&child, Wine, &actions, &attributes, argv.data(), environ)
          : ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    Program_Run run = Not_Started(failed);
    if (through_wine && failed == ENOENT) {
      run.Reason.clear();
      run.Needs_Wine = true;
    }
    return run;
  }

  Program_Run run;
  run.Through_Wine = through_wine;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) {
      run.Result = Program_Run::Outcome::Ended;
      if (WIFEXITED(status))
        run.Exit_Status = WEXITSTATUS(status);
      else if (WIFSIGNALED(status))
        run.Signal = WTERMSIG(status);
      return run;
    }
    if (ended < 0 && errno != EINTR) {
      // Collected by someone else: it has ended, how is not known.
      run.Result = Program_Run::Outcome::Ended;
      return run;
    }
    if (std::chrono::steady_clock::now() - start >= limit)
      break;
    std::this_thread::sleep_for(Poll_Step);
  }
  // Given up waiting: the program goes on, and a thread of its own collects it when it ends and
  // then says so.
  auto runs_on = std::make_shared<std::atomic<bool>>(true);
  std::thread([child, runs_on] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    runs_on->store(false);
  }).detach();
  run.Result = Program_Run::Outcome::Still_Running;
  run.Runs_On = std::move(runs_on);
  return run;
}

#else

namespace {
// `text` as one argument of a Windows command line: in quotes when it holds a blank, a tab or a
// quote, with each quote and the backslashes before a quote or the closing quote doubled as
// the C runtime's splitting expects.
std::wstring Command_Line_Argument(const std::wstring &text) {
  if (!text.empty() && text.find_first_of(L" \t\n\v\"") == std::wstring::npos)
    return text;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : text) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}
} // namespace

Program_Run Start_Program(const std::filesystem::path &NomeSW, const std::string &Parameter,
                          uint8_t tipo, std::chrono::milliseconds limit) {
  const std::wstring file = NomeSW.wstring();
  const std::wstring arguments =
      Parameter.empty() ? std::wstring() : Command_Line_Argument(Wide_From_Utf8(Parameter));
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  // No box of the shell's own: the caller reports the reason, in its window, once. (Without
  // this flag a GUI program got the shell's box and then "Invalid window handle" as the reason.)
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  request.lpFile = file.c_str();
  request.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
  request.nShow = tipo == 0 ? SW_SHOWNORMAL : SW_HIDE;
  Program_Run run;
  if (!ShellExecuteExW(&request)) {
    run.Reason = std::system_category().message(static_cast<int>(GetLastError()));
    return run;
  }
  if (!request.hProcess) {
    // Handed to a program already running: nothing to wait for or to take a status from.
    run.Reason = "The shell started no process of its own for it.";
    return run;
  }
  const ULONGLONG start = GetTickCount64();
  run.Result = Program_Run::Outcome::Ended;
  while (WaitForSingleObject(request.hProcess, static_cast<DWORD>(Poll_Step.count())) ==
         WAIT_TIMEOUT)
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(limit.count())) {
      run.Result = Program_Run::Outcome::Still_Running;
      break;
    }
  if (run.Result == Program_Run::Outcome::Still_Running) {
    // The program goes on; a thread of its own says when it has ended.
    auto runs_on = std::make_shared<std::atomic<bool>>(true);
    std::thread([process = request.hProcess, runs_on] {
      WaitForSingleObject(process, INFINITE);
      CloseHandle(process);
      runs_on->store(false);
    }).detach();
    run.Runs_On = std::move(runs_on);
    return run;
  }
  DWORD code = 0;
  if (GetExitCodeProcess(request.hProcess, &code))
    run.Exit_Status = static_cast<int>(code);
  CloseHandle(request.hProcess);
  return run;
}

#endif

std::string Updater_Ending(const Program_Run &run, std::chrono::milliseconds limit) {
  switch (run.Result) {
  case Program_Run::Outcome::Ended:
    return run.Signal != 0 ? "ended by signal " + std::to_string(run.Signal)
                           : "exit status " + std::to_string(run.Exit_Status);
  case Program_Run::Outcome::Still_Running:
    return "still running after " +
           std::to_string(std::chrono::ceil<std::chrono::seconds>(limit).count()) + " s";
  case Program_Run::Outcome::Not_Started:
    break;
  }
  return "not started: " + (run.Needs_Wine ? std::string("wine is needed") : run.Reason);
}
