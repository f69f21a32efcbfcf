#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "support/core/StandInUpdater.h"
#include "support/core/TempDir.h"
#include "update/StartProgram.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Milliseconds that `work` took.
template <class Work> milliseconds Timed(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
}

// Waits up to `limit` for `done`.
template <class Done> bool Eventually(Done done, milliseconds limit = milliseconds(10000)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until)
      return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

TEST(StartProgram, ReturnsSoonAfterAQuickUpdaterEndsWhichGotNoArguments) {
  TempDir dir;
  StandInUpdater updater(dir.Path(), 0.5);
  const milliseconds took = Timed([&] { Start_Program(updater.Program(), "", 0); });
  const auto record = updater.Read();
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->args.empty());
  EXPECT_GE(took, milliseconds(500));
  // Looked at every 10 ms; the rest is the shell's own start and end.
  EXPECT_LT(took, milliseconds(1500));
  EXPECT_TRUE(Process_Gone(record->pid)) << "the ended updater was collected";
}

TEST(StartProgram, GivesUpAtTheLimitAndTheUpdaterIsCollectedWhenItEnds) {
  TempDir dir;
  StandInUpdater updater(dir.Path(), 2);
  const milliseconds took =
      Timed([&] { Start_Program(updater.Program(), "", 0, milliseconds(300)); });
  EXPECT_GE(took, milliseconds(300));
  EXPECT_LT(took, milliseconds(1500));
  ASSERT_TRUE(Eventually([&] { return updater.Read().has_value(); }));
  const int pid = updater.Read()->pid;
  EXPECT_TRUE(Process_Running(pid)) << "the updater goes on after the limit";
  EXPECT_TRUE(Eventually([&] { return Process_Gone(pid); }))
      << "an updater that ends after the limit must not stay a zombie";
}

TEST(StartProgram, ProgramThatCannotStartReturnsAtOnce) {
  TempDir dir;
#ifdef _WIN32
  // The shell opens a folder in a window of its own, so only a missing program and a file that
  // is no program are programs that cannot start there.
  const fs::path no_program = dir.Write("Ethernet_Update.exe", "no program at all");
  for (const fs::path &program : {dir / "missing.exe", no_program})
    EXPECT_LT(Timed([&] { Start_Program(program, "", 0, milliseconds(3000)); }), milliseconds(500))
        << program;
  return;
#endif
  const fs::path not_executable = dir.Write("Ethernet_Update.exe", "#!/bin/sh\nsleep 5\n");
  fs::permissions(not_executable, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path cases[] = {dir / "missing.exe", not_executable, dir.Path()};
  for (const fs::path &program : cases)
    EXPECT_LT(Timed([&] { Start_Program(program, "", 0); }), milliseconds(500)) << program;
}

TEST(StartProgram, ParameterIsOneArgumentWithoutAShell) {
  TempDir dir;
  StandInUpdater updater(dir.Path(), 0);
  Start_Program(updater.Program(), "two words; $HOME", 1);
  const auto record = updater.Read();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->args, std::vector<std::string>{"two words; $HOME"});
}

} // namespace
