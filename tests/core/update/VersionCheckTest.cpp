/*
 * Tests Conv_Version's parsing of version text, the default server settings, and Check_Version and
 * Fetch_Version_Body against a TinyHttpServer that serves a fixed response. Check_Version reports
 * an update only when a successful response's body parses above 1401. A 404 or 500 status, an
 * unparsable or oversized body, no answer in time, or no server at all all count as no update.
 */
#include <gtest/gtest.h>

#include "support/core/TinyHttpServer.h"
#include "update/VersionCheck.h"

namespace {

using namespace std::chrono_literals;

// An optional "VER." prefix and spaces are skipped. One digit, any one character, then three
// digits make major × 1000 + minor, and extra digits are ignored. "VER. 1.402" gives 1402, while
// "1.40" and "2.1" give -1.
TEST(VersionCheck, ConvVersion) {
  const std::pair<const char *, int> cases[] = {
      {"VER. 1.402", 1402},  {"1.401", 1401},      {"VER.  1.500 ", 1500}, {"VER. 2.1", -1},
      {"VER. 1.4021", 1402}, {"VER. 1x402", 1402}, {"VER. a.402", -1},     {"", -1},
      {"VER. 1.40", -1},     {"garbage", -1},
  };
  for (const auto &[text, value] : cases)
    EXPECT_EQ(Conv_Version(text), value) << '"' << text << '"';
}

// The default server must give up within five seconds.
TEST(VersionCheck, TheMakersServerHasAShortLimitAndTheProductsQuery) {
  const Version_Server maker = Maker_Version_Server();
  EXPECT_EQ(maker.Base_Url, "http://www.norvik.example");
  EXPECT_LE(maker.Time_Limit, 5000ms);
  EXPECT_EQ(Version_Query_Target(), "/home/download/GetversionSW.asp?nomesw=CF20431");
}

TEST(VersionCheck, AnswersOfTheServer) {
  // "1.402" is newer and "1.401" is not, so 1401 is the boundary. The "VER." prefix is matched in
  // any case, and a good version in a failed response does not count.
  const std::pair<std::string, bool> cases[] = {
      {TinyHttpServer::Ok("VER. 1.402"), true},
      {TinyHttpServer::Ok("VER. 1.401"), false},
      {TinyHttpServer::Ok("ver. 1.500"), true},
      {TinyHttpServer::Ok("  VER. 1.402\r\n"), true},
      {TinyHttpServer::Ok("VER. 0.000"), false},
      {TinyHttpServer::Ok("VER. 2.1"), false},
      {TinyHttpServer::Ok("VER. 1.400"), false},
      {TinyHttpServer::Ok("<html>Not here</html>"), false},
      {TinyHttpServer::Ok(""), false},
      {"HTTP/1.0 404 Not Found\r\nContent-Length: 10\r\n\r\nVER. 9.999", false},
      {"HTTP/1.0 500 Oops\r\n\r\nVER. 9.999", false},
      // A body past 64 KiB is no answer, whatever it starts with.
      {TinyHttpServer::Ok("VER. 9.999" + std::string(1 << 20, ' ')), false},
      {"not http at all", false},
  };
  for (const auto &[response, newer] : cases) {
    TinyHttpServer server(response);
    EXPECT_EQ(Check_Version({server.Base_Url(), 2000ms}), newer) << response.substr(0, 60);
  }
}

TEST(VersionCheck, TheRequestIsHttp10WithTheAcceptHeaderAndNoCookie) {
  TinyHttpServer server(TinyHttpServer::Ok("VER. 1.401"));
  Fetch_Version_Body({server.Base_Url(), 2000ms});
  const std::string request = server.Last_Request();
  EXPECT_EQ(request.rfind("GET /home/download/GetversionSW.asp?nomesw=CF20431 HTTP/1.0\r\n", 0), 0u)
      << request;
  EXPECT_NE(request.find("\r\nAccept: "
                         "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"),
            std::string::npos)
      << request;
  EXPECT_EQ(request.find("Cookie"), std::string::npos) << request;
}

TEST(VersionCheck, AServerThatNeverAnswersIsGivenUpAtTheLimit) {
  // The server is told not to answer. Check_Version must return false once the 300 ms limit
  // passes.
  TinyHttpServer server(std::string(), true);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(Check_Version({server.Base_Url(), 300ms}));
  // Bounded by the limit, not by the server: far below the default wait of the client.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

TEST(VersionCheck, NoServerAtAllIsNoUpdate) {
  std::string base;
  {
    // The server is destroyed at the end of the block, so connecting to its address finds nothing
    // listening.
    TinyHttpServer closed(TinyHttpServer::Ok(""));
    base = closed.Base_Url();
  }
  EXPECT_FALSE(Check_Version({base, 1000ms}));
}

} // namespace
