#ifndef _WIN32
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "common/AtomicFile.h"
#include "support/core/TempDir.h"

extern char **environ;

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// The configurator itself, run from a folder of its own (it keeps its settings beside itself)
// on the platform the tests use, stopped from outside as a terminal or a service manager would.
class StopRequest : public testing::TestWithParam<int> {};

TEST_P(StopRequest, ClosesTheProgramAsCloseDoesAndSavesTheSettings) {
  TempDir dir;
  const fs::path program = dir / "cf20431";
  fs::copy_file(CF_GUI_PATH, program);
  std::string path = program.string();
  char *argv[] = {path.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ), 0);

  // The folders appear while the windows are made, after the requests are caught.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(dir / "LANGUAGE") && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(milliseconds(20));
  ASSERT_TRUE(fs::exists(dir / "LANGUAGE")) << "the program did not start";
  EXPECT_FALSE(fs::exists(dir / "Sorvane.xml"));
  ASSERT_EQ(::kill(child, GetParam()), 0);

  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(milliseconds(20));
  if (ended != child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the program did not end on the request";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const auto settings = Read_Whole_File(dir / "Sorvane.xml");
  ASSERT_TRUE(settings) << "the settings were not saved";
  EXPECT_NE(settings->find("<ipaddress>192.168.2.205</ipaddress>"), std::string::npos) << *settings;
}

INSTANTIATE_TEST_SUITE_P(Signals, StopRequest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int> &info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

} // namespace
#else
#include <gtest/gtest.h>

// A Windows GUI program has no console and gets no signals: Windows asks it to close through its
// window, as its close button does.
TEST(StopRequest, ClosesTheProgramAsCloseDoesAndSavesTheSettings) {
  GTEST_SKIP() << "stop requests are POSIX signals; a Windows program is closed through its window";
}
#endif
