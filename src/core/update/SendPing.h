#pragma once
#include <chrono>
#include <functional>
#include <string>

class Echo_Client;

// The data every echo request of the reachability check carries.
inline constexpr const char *Ping_Payload = "abcdefghijklmnopqrstuvwa";

// Outcome of the last echo, as the update window keeps it in `ping_res`.
enum Ping_Outcome : int { Ping_None = 0, Ping_Answered = 1, Ping_Not_Answered = 2 };

// What the check needs besides the echo client: a pause of 10 ms (the window lets itself
// repaint in it) and a millisecond clock. Tests replace both. `Stopped`, when set, is asked
// after every pause: true ends the check at once (the user has closed the window).
struct Ping_Pacing {
  std::function<void()> Pause;
  std::function<std::chrono::milliseconds()> Now;
  std::function<bool()> Stopped = {};
};

// Sleeps 10 ms; a steady millisecond clock.
Ping_Pacing Default_Ping_Pacing();

// Checks that `host` answers ICMP echo requests: echoes one after the other until two were
// answered or more than 5000 ms have passed. The outcome is that of the last echo, so an answer
// followed only by lost echoes counts as unreachable. An echo that cannot be sent ends the check
// at once with false and leaves `ping_res` as it was (Ping_None when it was the first);
// `error`, when given, then gets the reason. A stop ends the check with false.
bool Send_Ping(const std::string &host, Echo_Client &client, const Ping_Pacing &pacing,
               int &ping_res, std::string *error = nullptr);
