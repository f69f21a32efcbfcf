/*
 * Tests Send_Ping in two ways: against a scripted echo client, and against the real ICMP client
 * where the process may open an ICMP socket. The scripted cases fix, for each sequence of answers,
 * lost echoes and send failures, how many echoes go out, how many pauses follow and what ends up
 * in ping_res. The real-client cases check the size of the loopback reply, host texts that cannot
 * be used, and giving up after five seconds inside a silent namespace. Every case builds its own
 * client, so no counter carries over from one case to the next.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

#include "support/core/ScriptedEcho.h"
#include "support/core/SilentNamespace.h"
#include "update/EchoClient.h"
#include "update/SendPing.h"

using std::chrono::milliseconds;

namespace {

// The last reply of a script repeats for every later echo. A check succeeds after two answers,
// even with a lost echo between them. It fails once five seconds of lost echoes pass, and it stops
// at once when an echo cannot be sent.
TEST(SendPing, OutcomeIsTheLastEchosAfterTwoAnswersOrFiveSeconds) {
  using R = ScriptedEcho::Reply;
  struct Case {
    const char *what;
    std::vector<R> script;
    bool reached;
    // Expected ping_res after the call, and the number of Echo calls the client saw.
    int ping_res, echoes;
  } cases[] = {
      {"answers at once", {R::Answer}, true, Ping_Answered, 2},
      // 410 ms per lost echo: the 13th crosses 5000 ms.
      {"never answers", {R::Lost}, false, Ping_Not_Answered, 13},
      {"answers once, then is lost", {R::Answer, R::Lost}, false, Ping_Not_Answered, 14},
      {"lost twice, then answers", {R::Lost, R::Lost, R::Answer}, true, Ping_Answered, 4},
      {"a lost echo between two answers", {R::Answer, R::Lost, R::Answer}, true, Ping_Answered, 3},
      {"cannot send at first", {R::Cannot_Send}, false, Ping_None, 1},
      {"cannot send after an answer", {R::Answer, R::Cannot_Send}, false, Ping_Answered, 2},
      {"cannot send after a lost echo", {R::Lost, R::Cannot_Send}, false, Ping_Not_Answered, 2},
  };
  for (const Case &c : cases) {
    ScriptedEcho client;
    client.script = c.script;
    // Starting from Not_Answered shows that a check that cannot send even once overwrites ping_res
    // with Ping_None and does not leave the old value.
    int ping_res = Ping_Not_Answered; // left from an earlier check
    EXPECT_EQ(Send_Ping("10.1.2.3", client, client.Pacing(), ping_res), c.reached) << c.what;
    EXPECT_EQ(ping_res, c.ping_res) << c.what;
    EXPECT_EQ(client.echoes, c.echoes) << c.what;
    // The index is clamped because the last scripted reply repeats. For "never answers", 13 echoes
    // give min(12, 0) = 0, which is Lost, so 13 pauses. For "cannot send after an answer", 2
    // echoes give min(1, 1) = 1, which is Cannot_Send, so 1 pause.
    const bool last_sent =
        c.script[std::min<size_t>(c.echoes - 1, c.script.size() - 1)] != ScriptedEcho::Cannot_Send;
    EXPECT_EQ(client.pauses, last_sent ? c.echoes : c.echoes - 1)
        << c.what << ": one 10 ms pause after every echo sent";
  }
}

// Both answers of a successful check go to the same host, so two identical entries.
TEST(SendPing, EveryEchoGoesToTheHostWithTheTwentyFourCharacterPayload) {
  ScriptedEcho client;
  client.script = {ScriptedEcho::Answer};
  int ping_res = 0;
  Send_Ping("127.0.0.1", client, client.Pacing(), ping_res);
  EXPECT_EQ(client.hosts, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
  EXPECT_EQ(client.payloads[0], "abcdefghijklmnopqrstuvwa");
  EXPECT_EQ(client.payloads[0].size(), 24u);
}

// The optional error pointer receives the reason text of the failed send.
TEST(SendPing, EchoThatCannotBeSentGivesItsReason) {
  ScriptedEcho client;
  client.script = {ScriptedEcho::Answer, ScriptedEcho::Cannot_Send};
  int ping_res = 0;
  std::string error;
  EXPECT_FALSE(Send_Ping("10.1.2.3", client, client.Pacing(), ping_res, &error));
  EXPECT_EQ(error, "cannot send");
}

// Stopped first returns true after the second echo, but that echo's pause still runs. The check
// ends unreached, with 2 echoes and 2 pauses.
TEST(SendPing, StopEndsTheCheckAfterThePauseOfTheEchoInFlight) {
  ScriptedEcho client;
  client.script = {ScriptedEcho::Lost};
  Ping_Pacing pacing = client.Pacing();
  pacing.Stopped = [&client] { return client.echoes >= 2; };
  int ping_res = 0;
  EXPECT_FALSE(Send_Ping("10.1.2.3", client, pacing, ping_res));
  EXPECT_EQ(client.echoes, 2) << "no echo after the stop";
  EXPECT_EQ(client.pauses, 2);
}

// Counts the echoes of a real client.
struct Counting_Echo : Echo_Client {
  // Forwards each echo to the real client and records Bytes_Received per call, so the tests can
  // count calls and check reply sizes.
  Icmp_Echo_Client real;
  int echoes = 0;
  std::vector<int> bytes;
  Echo_Result Echo(const std::string &host, std::string_view payload) override {
    ++echoes;
    Echo_Result result = real.Echo(host, payload);
    bytes.push_back(result.Bytes_Received);
    return result;
  }
};

class IcmpTest : public testing::Test {
protected:
  // Elsewhere an ICMP socket may need privileges, so a refusal skips the test instead of failing
  // it.
  void SetUp() override {
    std::string why;
#ifdef _WIN32
    // Windows gives ICMP echo to every user.
    ASSERT_TRUE(Icmp_Available(&why)) << why;
#else
    if (!Icmp_Available(&why))
      GTEST_SKIP() << "this process may not open an ICMP socket: " << why;
#endif
  }
};

TEST_F(IcmpTest, LoopbackAnswersTwice) {
  Counting_Echo client;
  int ping_res = 0;
  EXPECT_TRUE(Send_Ping("127.0.0.1", client, Default_Ping_Pacing(), ping_res));
  EXPECT_EQ(ping_res, Ping_Answered);
  EXPECT_EQ(client.echoes, 2);
  // 8 bytes of ICMP header plus the 24-byte payload make 32 for every reply.
  for (int received : client.bytes)
    EXPECT_EQ(received, 8 + 24) << "ICMP header and the payload come back";
}

// Each malformed or non-numeric host costs exactly one Echo call that cannot be sent. ping_res
// drops from Answered to Ping_None.
TEST_F(IcmpTest, AddressOfLettersCannotBeUsedAndNothingIsSent) {
  for (const char *host : {"abc.168.2.205", "192.168.2.", "...", "192.168.2.256", "1.2.3.4.5",
                           " 127.0.0.1", "localhost"}) {
    Counting_Echo client;
    int ping_res = Ping_Answered;
    EXPECT_FALSE(Send_Ping(host, client, Default_Ping_Pacing(), ping_res)) << host;
    EXPECT_EQ(ping_res, Ping_None) << host;
    EXPECT_EQ(client.echoes, 1) << host;
  }
}

// Inside the silent namespace loopback gets no answers. The lambda reports back through captured
// references.
TEST_F(IcmpTest, SilentDeviceIsGivenUpAfterFiveSeconds) {
  bool reached = true;
  int ping_res = 0, echoes = 0;
  milliseconds took{};
  std::string why_not;
  const bool ran = Run_In_Silent_Namespace(
      [&] {
        Counting_Echo client;
        const auto start = std::chrono::steady_clock::now();
        reached = Send_Ping("127.0.0.1", client, Default_Ping_Pacing(), ping_res);
        took = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
        echoes = client.echoes;
      },
      why_not);
  // Without such a namespace, the scripted "never answers" case still covers the timing.
  if (!ran)
    GTEST_SKIP() << "no silent device (" << why_not
                 << "); the scripted client covers the lost echoes";
  EXPECT_FALSE(reached);
  EXPECT_EQ(ping_res, Ping_Not_Answered);
  EXPECT_GE(took, milliseconds(5000));
  // With 400 ms per lost echo, 13 echoes take 5200 ms, the first count to reach 5000.
  EXPECT_LE(echoes, 13) << "each lost echo waits 400 ms";
}

} // namespace
