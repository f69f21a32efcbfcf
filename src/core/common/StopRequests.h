#pragma once
#include <functional>
#include <memory>

// Requests from outside to end the program: Ctrl-C and SIGTERM (and SIGHUP, the terminal going
// away) on POSIX systems; Ctrl-C, Ctrl-Break and the console closing on Windows. While an object
// of this class lives, such a request no longer ends the program at once: `request` is called
// instead, on a thread of its own, so it must only hand the request over to the program's event
// loop. Later requests call it again. When the object goes, the system's handling comes back.
class Stop_Requests {
public:
  explicit Stop_Requests(std::function<void()> request);
  ~Stop_Requests();
  Stop_Requests(const Stop_Requests &) = delete;
  Stop_Requests &operator=(const Stop_Requests &) = delete;

  struct State;

private:
  std::unique_ptr<State> state_;
};
