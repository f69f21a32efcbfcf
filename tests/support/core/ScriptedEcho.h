#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "update/EchoClient.h"
#include "update/SendPing.h"

// An echo client that answers from a script, on a clock of its own: an answered echo takes
// 1 ms, a lost one the full 400 ms of the receive time-out. The last entry repeats. Nothing
// goes onto the network.
struct ScriptedEcho : Echo_Client {
  enum Reply { Answer, Lost, Cannot_Send };
  std::vector<Reply> script{Answer};
  std::chrono::milliseconds clock{100000};
  int echoes = 0, pauses = 0;
  std::vector<std::string> hosts, payloads;
  // Runs at every echo, before it is answered.
  std::function<void()> during;

  Echo_Result Echo(const std::string &host, std::string_view payload) override {
    const Reply reply = script[std::min<size_t>(static_cast<size_t>(echoes), script.size() - 1)];
    ++echoes;
    hosts.push_back(host);
    payloads.emplace_back(payload);
    if (during)
      during();
    Echo_Result result;
    if (reply == Cannot_Send) {
      result.Error = "cannot send";
      return result;
    }
    result.Sent = true;
    result.Bytes_Received = reply == Answer ? 32 : 0;
    clock += std::chrono::milliseconds(reply == Answer ? 1 : 400);
    return result;
  }
  std::chrono::milliseconds Now() const { return clock; }
  // A 10 ms pause on the script's clock.
  Ping_Pacing Pacing() {
    return {[this] {
              ++pauses;
              clock += std::chrono::milliseconds(10);
            },
            [this] { return clock; }};
  }
};
