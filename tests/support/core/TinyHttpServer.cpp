/*
 * Serves HTTP on the loopback address from one background thread. The constructor opens a
 * listening socket on a port the system picks, reads that port back, then starts Serve. Serve
 * accepts one connection at a time and reads until the blank line that ends the head. It stores
 * the head under mutex_ for Last_Request, then sends the whole raw response, or in silent mode
 * keeps the connection open until stopping_ is set. The destructor joins the thread before closing
 * the listener.
 */
#include "support/core/TinyHttpServer.h"

#ifdef _WIN32
#include <chrono>
#include <winsock2.h>
#include <ws2tcpip.h>
namespace {
// With no sockets to wait on, this sleeps for the time-out instead; the silent branch uses it as a
// plain pause.
int Poll(pollfd *fds, unsigned long count, int timeout) {
  if (count == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
    return 0;
  }
  return WSAPoll(fds, count, timeout);
}
void Close_Socket(int s) {
  closesocket(static_cast<SOCKET>(s));
}
// Windows send takes no such flag, so 0 leaves the calls unchanged. On POSIX, MSG_NOSIGNAL keeps a
// closed peer from raising SIGPIPE.
constexpr int MSG_NOSIGNAL = 0;
} // namespace
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
namespace {
void Close_Socket(int s) {
  close(s);
}
int Poll(pollfd *fds, nfds_t count, int timeout) {
  return poll(fds, count, timeout);
}
} // namespace
#endif

TinyHttpServer::TinyHttpServer(std::string raw_response, bool silent)
    : response_(std::move(raw_response)), silent_(silent) {
#ifdef _WIN32
  // WSAStartup runs once per process, however many servers are made.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  (void)started;
#endif
  listener_ = static_cast<int>(socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname then reports.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address);
  listen(listener_, 4);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

TinyHttpServer::~TinyHttpServer() {
  stopping_ = true;
  thread_.join();
  Close_Socket(listener_);
}

std::string TinyHttpServer::Base_Url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

std::string TinyHttpServer::Last_Request() const {
  std::lock_guard lock(mutex_);
  return last_request_;
}

std::string TinyHttpServer::Ok(const std::string &body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Polls in short steps so the destructor can stop it.
void TinyHttpServer::Serve() {
  while (!stopping_) {
    pollfd waiting{};
    waiting.fd = listener_;
    waiting.events = POLLIN;
    if (Poll(&waiting, 1, 20) <= 0)
      continue;
    const int connection = static_cast<int>(accept(listener_, nullptr, nullptr));
    if (connection < 0)
      continue;
    std::string head;
    char buffer[4096];
    // Reading stops at the blank line, at 64 KiB, when the peer closes or fails, or on stop. Bytes
    // after the head that arrive in the same chunk stay in head.
    while (!stopping_ && head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
      pollfd reading{};
      reading.fd = connection;
      reading.events = POLLIN;
      if (Poll(&reading, 1, 20) <= 0)
        continue;
      const auto got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0)
        break;
      head.append(buffer, static_cast<size_t>(got));
    }
    {
      std::lock_guard lock(mutex_);
      last_request_ = head;
    }
    if (silent_) {
      // The connection is held, not closed, until the destructor runs, so the client waits without
      // a reply.
      while (!stopping_)
        Poll(nullptr, 0, 20);
    } else {
      size_t sent = 0;
      // send may take only part of the response, so the loop continues from the first unsent byte.
      while (sent < response_.size()) {
        const auto put = send(connection, response_.data() + sent,
                              static_cast<int>(response_.size() - sent), MSG_NOSIGNAL);
        if (put <= 0)
          break;
        sent += static_cast<size_t>(put);
      }
    }
    Close_Socket(connection);
  }
}
