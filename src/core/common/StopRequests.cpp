/*
 * Turns the platform's stop signals into calls of a callback while a Stop_Requests object lives.
 * On POSIX the signal handler only writes the signal number into a pipe, and a watcher thread
 * reads it and calls the callback outside signal context. The destructor puts back the former
 * actions and ends the watcher with a 0 byte. On Windows a console control handler calls the
 * callback through a pointer to the object's stored copy.
 */
#include "common/StopRequests.h"

#include <atomic>
#include <iterator>
#include <thread>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

#ifndef _WIN32

namespace {

constexpr int Caught[] = {SIGINT, SIGTERM, SIGHUP};
// The write end of the pipe the signal handler writes into: the only thing a handler may touch.
std::atomic<int> handler_pipe{-1};

void On_Signal(int signal_number) {
  // errno is saved and restored so the interrupted code does not see the write's errno.
  const int saved = errno;
  const char byte = static_cast<char>(signal_number);
  const int fd = handler_pipe.load();
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
  }
  errno = saved;
}

} // namespace

struct Stop_Requests::State {
  int pipe_fds[2] = {-1, -1};
  struct sigaction previous[std::size(Caught)] = {};
  std::thread watcher;
  bool catching = false;
};

// A byte 0 on the pipe wakes the watcher to end it; a signal number is a request.
Stop_Requests::Stop_Requests(std::function<void()> request) : state_(std::make_unique<State>()) {
  State &s = *state_;
  // Without a pipe no handler is installed, catching stays false and the signals keep their system
  // handling.
  if (::pipe2(s.pipe_fds, O_CLOEXEC) != 0)
    return;
  handler_pipe.store(s.pipe_fds[1]);
  s.watcher = std::thread([fd = s.pipe_fds[0], request = std::move(request)] {
    for (;;) {
      char byte = 0;
      const ssize_t got = ::read(fd, &byte, 1);
      // An interrupted read is retried rather than taken as the end.
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0 || byte == 0)
        return;
      request();
    }
  });
  struct sigaction action {};
  action.sa_handler = On_Signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Each signal's former action is kept in previous[i], in the order of Caught, for the destructor
  // to put back.
  for (size_t i = 0; i < std::size(Caught); ++i)
    ::sigaction(Caught[i], &action, &s.previous[i]);
  s.catching = true;
}

Stop_Requests::~Stop_Requests() {
  State &s = *state_;
  if (s.catching)
    for (size_t i = 0; i < std::size(Caught); ++i)
      ::sigaction(Caught[i], &s.previous[i], nullptr);
  // Cleared before the descriptors close, so a signal arriving late finds -1 and writes nothing.
  handler_pipe.store(-1);
  if (s.watcher.joinable()) {
    const char stop = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(s.pipe_fds[1], &stop, 1);
    s.watcher.join();
  }
  for (const int fd : s.pipe_fds)
    if (fd >= 0)
      ::close(fd);
}

#else

namespace {
// Points at the living object's callback, or is null; the console handler reads it.
std::function<void()> *console_request = nullptr;

BOOL WINAPI On_Console_Event(DWORD event) {
  switch (event) {
  case CTRL_C_EVENT:
  case CTRL_BREAK_EVENT:
  case CTRL_CLOSE_EVENT:
    if (console_request)
      (*console_request)();
    // The console closing ends the process when this returns: give the program time to close.
    if (event == CTRL_CLOSE_EVENT)
      Sleep(4000);
    return TRUE;
  default:
    return FALSE;
  }
}
} // namespace

struct Stop_Requests::State {
  std::function<void()> request;
  bool catching = false;
};

Stop_Requests::Stop_Requests(std::function<void()> request) : state_(std::make_unique<State>()) {
  state_->request = std::move(request);
  console_request = &state_->request;
  state_->catching = SetConsoleCtrlHandler(On_Console_Event, TRUE) != 0;
}

Stop_Requests::~Stop_Requests() {
  if (state_->catching)
    SetConsoleCtrlHandler(On_Console_Event, FALSE);
  console_request = nullptr;
}

#endif
