#include "update/StartProgram.h"

#include <cerrno>
#include <thread>
#include <vector>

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

void Start_Program(const std::filesystem::path &NomeSW, const std::string &Parameter,
                   uint8_t /*tipo*/, std::chrono::milliseconds limit) {
  std::string program = NomeSW.string();
  std::string argument = Parameter;
  std::vector<char *> argv{program.data()};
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
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  pid_t child = 0;
  const int failed =
      ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0)
    return;

  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR))
      return;
    if (std::chrono::steady_clock::now() - start >= limit)
      break;
    std::this_thread::sleep_for(Poll_Step);
  }
  // Given up waiting: the program goes on, and a thread of its own collects it when it ends.
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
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

void Start_Program(const std::filesystem::path &NomeSW, const std::string &Parameter, uint8_t tipo,
                   std::chrono::milliseconds limit) {
  const std::wstring file = NomeSW.wstring();
  const std::wstring arguments =
      Parameter.empty() ? std::wstring() : Command_Line_Argument(Wide_From_Utf8(Parameter));
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_NOCLOSEPROCESS;
  request.lpFile = file.c_str();
  request.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
  request.nShow = tipo == 0 ? SW_SHOWNORMAL : SW_HIDE;
  if (!ShellExecuteExW(&request) || !request.hProcess)
    return;
  const ULONGLONG start = GetTickCount64();
  while (WaitForSingleObject(request.hProcess, static_cast<DWORD>(Poll_Step.count())) ==
         WAIT_TIMEOUT)
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(limit.count()))
      break;
  CloseHandle(request.hProcess);
}

#endif
