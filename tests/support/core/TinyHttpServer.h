#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// A one-connection-at-a-time HTTP server on 127.0.0.1 with an ephemeral port, for tests of
// the version query. It records the last request's head and answers every request with the
// given raw response, or never answers when `silent`.
class TinyHttpServer {
public:
  explicit TinyHttpServer(std::string raw_response, bool silent = false);
  ~TinyHttpServer();
  TinyHttpServer(const TinyHttpServer &) = delete;
  TinyHttpServer &operator=(const TinyHttpServer &) = delete;

  // "http://127.0.0.1:<port>"
  std::string Base_Url() const;
  // The head (request line and headers) of the last request received.
  std::string Last_Request() const;

  // A complete response with status 200 and `body`.
  static std::string Ok(const std::string &body);

private:
  void Serve();

  std::string response_;
  bool silent_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::string last_request_;
  std::thread thread_;
};
