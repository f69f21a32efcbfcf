/*
 * Checks whether a host answers ICMP echoes, pacing the rounds through injected Pause, Now and
 * Stopped functions so tests can drive time.
 */
#include "update/SendPing.h"

#include <thread>

#include "update/EchoClient.h"

using std::chrono::milliseconds;

namespace {
constexpr milliseconds Pause_Step(10);
constexpr milliseconds Reply_Wait(400);
constexpr milliseconds Check_Limit(5000);
constexpr int Answers_Needed = 2;
} // namespace

Ping_Pacing Default_Ping_Pacing() {
  return {[] { std::this_thread::sleep_for(Pause_Step); },
          [] {
            return std::chrono::duration_cast<milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
          }};
}

bool Send_Ping(const std::string &host, Echo_Client &client, const Ping_Pacing &pacing,
               int &ping_res, std::string *error) {
  ping_res = Ping_None;
  const milliseconds start = pacing.Now();
  int answered = 0;
  for (;;) {
    const milliseconds sent_at = pacing.Now();
    const Echo_Result echo = client.Echo(host, Ping_Payload);
    if (!echo.Sent) {
      if (error)
        *error = echo.Error;
      return false;
    }
    ping_res = echo.Bytes_Received > 0 ? Ping_Answered : Ping_Not_Answered;
    // The reply has been recorded by now; the pause still lets the window breathe once.
    do
      pacing.Pause();
    while (ping_res == Ping_None && pacing.Now() - sent_at <= Reply_Wait);
    // Stopped is optional, so it is tested for being set before it is called.
    if (pacing.Stopped && pacing.Stopped())
      return false;
    if (ping_res == Ping_Answered)
      ++answered;
    // Answers count across rounds, not in a row: answered, lost, answered stops with true. With
    // every echo lost and the client's default 400 ms time-out plus a 10 ms pause per round, the
    // 5000 ms limit is passed after about thirteen rounds.
    if (answered >= Answers_Needed || pacing.Now() - start > Check_Limit)
      break;
  }
  return ping_res == Ping_Answered;
}
