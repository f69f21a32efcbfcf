#pragma once
#include <chrono>
#include <string>
#include <string_view>

// What one echo request came to.
struct Echo_Result {
  // False when the request could not be sent (an address that is no dotted IPv4 address, no
  // permission to send ICMP, no route); `Error` then says why.
  bool Sent = false;
  // Bytes of the reply (ICMP header and data); 0 when no reply came in time.
  int Bytes_Received = 0;
  std::string Error;
};

// Sends ICMP echo requests, one at a time, and waits for each reply.
class Echo_Client {
public:
  virtual ~Echo_Client() = default;
  // One echo request to `host` carrying `payload`; waits up to the receive time-out.
  virtual Echo_Result Echo(const std::string &host, std::string_view payload) = 0;
};

// The platform's ICMP: a datagram ICMP socket where the system allows one to the user, otherwise
// a raw socket. Only numeric dotted IPv4 addresses are used; nothing is looked up by name.
class Icmp_Echo_Client : public Echo_Client {
public:
  explicit Icmp_Echo_Client(
      std::chrono::milliseconds receive_timeout = std::chrono::milliseconds(400))
      : receive_timeout_(receive_timeout) {}
  Echo_Result Echo(const std::string &host, std::string_view payload) override;

private:
  std::chrono::milliseconds receive_timeout_;
  unsigned short sequence_ = 0;
};

// True when this process may open an ICMP socket at all (datagram or raw); `why` says why not.
bool Icmp_Available(std::string *why = nullptr);
