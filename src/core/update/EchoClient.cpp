#include "update/EchoClient.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// A dotted IPv4 address of four decimal parts 0..255, first byte first. Names are not looked
// up: a device is addressed by number only.
std::optional<std::array<uint8_t, 4>> Dotted_IPv4(const std::string &host) {
  std::array<uint8_t, 4> bytes{};
  size_t at = 0;
  for (size_t part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at >= host.size() || host[at] != '.')
        return std::nullopt;
      ++at;
    }
    unsigned value = 0;
    size_t digits = 0;
    while (at < host.size() && host[at] >= '0' && host[at] <= '9' && digits < 4) {
      value = value * 10 + static_cast<unsigned>(host[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255)
      return std::nullopt;
    bytes[part] = static_cast<uint8_t>(value);
  }
  if (at != host.size())
    return std::nullopt;
  return bytes;
}

} // namespace

#ifdef _WIN32
// <iphlpapi.h> and <icmpapi.h> need the types <winsock2.h> and <windows.h> declare.
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <icmpapi.h>
#endif

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr uint8_t Echo_Request = 8;
constexpr uint8_t Echo_Reply = 0;
constexpr size_t Icmp_Header_Size = 8;

uint16_t Internet_Checksum(const std::vector<uint8_t> &bytes) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
  if (bytes.size() % 2)
    sum += static_cast<uint32_t>(bytes.back() << 8);
  while (sum >> 16)
    sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

struct Icmp_Socket {
  int fd = -1;
  // A raw socket delivers the IP header in front of the ICMP message, and every ICMP message
  // the host receives, our own requests to the loopback address included.
  bool raw = false;
  ~Icmp_Socket() {
    if (fd >= 0)
      ::close(fd);
  }
};

// Datagram first: it needs no privilege where the system allows it to the user's group.
bool Open_Icmp_Socket(Icmp_Socket &s, std::string &error) {
  s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (s.fd >= 0)
    return true;
  const int datagram_error = errno;
  s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (s.fd >= 0) {
    s.raw = true;
    return true;
  }
  error = std::string("Cannot open an ICMP socket: ") + std::strerror(datagram_error) +
          " (datagram), " + std::strerror(errno) + " (raw)";
  return false;
}

std::vector<uint8_t> Echo_Request_Message(uint16_t id, uint16_t sequence,
                                          std::string_view payload) {
  std::vector<uint8_t> message(Icmp_Header_Size);
  message[0] = Echo_Request;
  message[4] = static_cast<uint8_t>(id >> 8);
  message[5] = static_cast<uint8_t>(id);
  message[6] = static_cast<uint8_t>(sequence >> 8);
  message[7] = static_cast<uint8_t>(sequence);
  message.insert(message.end(), payload.begin(), payload.end());
  const uint16_t checksum = Internet_Checksum(message);
  message[2] = static_cast<uint8_t>(checksum >> 8);
  message[3] = static_cast<uint8_t>(checksum);
  return message;
}

// The ICMP part of a received packet when it is the reply to our request, else nothing.
std::optional<size_t> Reply_Size(const Icmp_Socket &s, const uint8_t *packet, size_t size,
                                 uint32_t from, uint32_t to, uint16_t id, uint16_t sequence) {
  size_t offset = 0;
  if (s.raw) {
    if (size < 20)
      return std::nullopt;
    offset = static_cast<size_t>(packet[0] & 0x0F) * 4;
    if (from != to)
      return std::nullopt;
  }
  if (size < offset + Icmp_Header_Size || packet[offset] != Echo_Reply)
    return std::nullopt;
  const uint16_t got_sequence = static_cast<uint16_t>(packet[offset + 6] << 8 | packet[offset + 7]);
  if (got_sequence != sequence)
    return std::nullopt;
  // The datagram socket's kernel puts its own identifier in and matches replies itself.
  if (s.raw && static_cast<uint16_t>(packet[offset + 4] << 8 | packet[offset + 5]) != id)
    return std::nullopt;
  return size - offset;
}

} // namespace

Echo_Result Icmp_Echo_Client::Echo(const std::string &host, std::string_view payload) {
  Echo_Result result;
  const auto address = Dotted_IPv4(host);
  if (!address) {
    result.Error = "\"" + host + "\" is no IPv4 address";
    return result;
  }
  Icmp_Socket s;
  if (!Open_Icmp_Socket(s, result.Error))
    return result;

  sockaddr_in target{};
  target.sin_family = AF_INET;
  std::memcpy(&target.sin_addr, address->data(), 4);
  const uint16_t id = static_cast<uint16_t>(::getpid());
  const uint16_t sequence = ++sequence_;
  const std::vector<uint8_t> request = Echo_Request_Message(id, sequence, payload);
  ssize_t sent;
  do
    sent = ::sendto(s.fd, request.data(), request.size(), 0,
                    reinterpret_cast<const sockaddr *>(&target), sizeof target);
  while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    result.Error = "Cannot send to " + host + ": " + std::strerror(errno);
    return result;
  }
  result.Sent = true;

  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + receive_timeout_;
  uint8_t packet[1500];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      return result;
    pollfd waiting{s.fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR)
      return result;
    if (ready <= 0)
      continue;
    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    const ssize_t size =
        ::recvfrom(s.fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr *>(&from), &from_size);
    if (size <= 0)
      continue;
    if (const auto reply = Reply_Size(s, packet, static_cast<size_t>(size), from.sin_addr.s_addr,
                                      target.sin_addr.s_addr, id, sequence)) {
      result.Bytes_Received = static_cast<int>(*reply);
      return result;
    }
  }
}

bool Icmp_Available(std::string *why) {
  Icmp_Socket s;
  std::string error;
  if (Open_Icmp_Socket(s, error))
    return true;
  if (why)
    *why = error;
  return false;
}

#else

// Windows sends ICMP for every user through the IP helper, which builds the request, matches
// the reply and keeps the time-out itself.
Echo_Result Icmp_Echo_Client::Echo(const std::string &host, std::string_view payload) {
  Echo_Result result;
  const auto address = Dotted_IPv4(host);
  if (!address) {
    result.Error = "\"" + host + "\" is no IPv4 address";
    return result;
  }
  const HANDLE icmp = IcmpCreateFile();
  if (icmp == INVALID_HANDLE_VALUE) {
    result.Error = "Cannot open the ICMP service: error " + std::to_string(GetLastError());
    return result;
  }
  IPAddr target = 0;
  std::memcpy(&target, address->data(), 4);
  std::vector<char> request(payload.begin(), payload.end());
  // Room for one reply, its data and an ICMP error message, as the IP helper asks.
  std::vector<unsigned char> reply(sizeof(ICMP_ECHO_REPLY) + payload.size() + 8 + 64);
  const DWORD replies = IcmpSendEcho(
      icmp, target, request.data(), static_cast<WORD>(request.size()), nullptr, reply.data(),
      static_cast<DWORD>(reply.size()), static_cast<DWORD>(receive_timeout_.count()));
  const DWORD error = replies == 0 ? GetLastError() : 0;
  IcmpCloseHandle(icmp);
  ICMP_ECHO_REPLY echo;
  std::memcpy(&echo, reply.data(), sizeof echo);
  if (replies > 0 && echo.Status == IP_SUCCESS) {
    result.Sent = true;
    // The 8-byte ICMP header and the data, as a socket would have received them.
    result.Bytes_Received = static_cast<int>(8 + echo.DataSize);
    return result;
  }
  // No reply in time, or an answer that is no echo reply (unreachable, time exceeded): the
  // request went out all the same.
  if (replies > 0 || error == IP_REQ_TIMED_OUT || error == ERROR_TIMEOUT) {
    result.Sent = true;
    return result;
  }
  result.Error = "Cannot send to " + host + ": error " + std::to_string(error);
  return result;
}

bool Icmp_Available(std::string *why) {
  const HANDLE icmp = IcmpCreateFile();
  if (icmp != INVALID_HANDLE_VALUE) {
    IcmpCloseHandle(icmp);
    return true;
  }
  if (why)
    *why = "Cannot open the ICMP service: error " + std::to_string(GetLastError());
  return false;
}

#endif
