/*
 * Tests Start_Program: how long it waits, and how it reports a program that ends, one still
 * running at the limit, and one that cannot start. It also checks how the single parameter reaches
 * the program. StandInUpdater writes a record of its pid and arguments, which the tests read back;
 * Timed measures calls and Eventually polls for conditions. Outside Windows, further cases use
 * shell scripts, a signal, and a fake wine on PATH to start a Windows program.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "common/AtomicFile.h"
#include "support/core/StandInUpdater.h"
#include "support/core/TempDir.h"
#include "update/StartProgram.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Milliseconds that `work` took.
template <class Work> milliseconds Timed(Work work) {
  // A steady clock, so wall-clock changes cannot distort the measured time.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
}

// Waits up to `limit` for `done`.
template <class Done> bool Eventually(Done done, milliseconds limit = milliseconds(10000)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // Checks done before the deadline, so a condition met at the last poll still counts; it sleeps
  // 10 ms between checks.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until)
      return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

// An updater that runs 0.5 s and gets an empty parameter: the record must show no arguments. The
// call must take at least 500 ms but return well before 1500 ms, and the child must already be
// reaped when it returns.
TEST(StartProgram, ReturnsSoonAfterAQuickUpdaterEndsWhichGotNoArguments) {
  TempDir dir;
  StandInUpdater updater(dir.Path(), 0.5);
  Program_Run run;
  const milliseconds took = Timed([&] { run = Start_Program(updater.Program(), "", 0); });
  EXPECT_EQ(run.Result, Program_Run::Outcome::Ended);
  EXPECT_EQ(run.Exit_Status, 0);
  EXPECT_FALSE(run.Through_Wine);
  const auto record = updater.Read();
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->args.empty());
  EXPECT_GE(took, milliseconds(500));
  // Looked at every 10 ms; the rest is the shell's own start and end.
  EXPECT_LT(took, milliseconds(1500));
  EXPECT_TRUE(Process_Gone(record->pid)) << "the ended updater was collected";
}

// The updater runs 2 s against a 300 ms limit, so Start_Program returns Still_Running after 300 to
// 1500 ms. The child keeps running and must be reaped later without the caller waiting.
TEST(StartProgram, GivesUpAtTheLimitAndTheUpdaterIsCollectedWhenItEnds) {
  TempDir dir;
  StandInUpdater updater(dir.Path(), 2);
  Program_Run run;
  const milliseconds took =
      Timed([&] { run = Start_Program(updater.Program(), "", 0, milliseconds(300)); });
  EXPECT_EQ(run.Result, Program_Run::Outcome::Still_Running);
  EXPECT_GE(took, milliseconds(300));
  EXPECT_LT(took, milliseconds(1500));
  // The updater may not have written its record yet when Start_Program returns, so the test polls
  // for it.
  ASSERT_TRUE(Eventually([&] { return updater.Read().has_value(); }));
  const int pid = updater.Read()->pid;
  EXPECT_TRUE(Process_Running(pid)) << "the updater goes on after the limit";
  EXPECT_TRUE(Eventually([&] { return Process_Gone(pid); }))
      << "an updater that ends after the limit must not stay a zombie";
}

// Each failure must come back in under 500 ms, as Not_Started with a non-empty reason. Outside
// Windows the reason is the system's error text for the failed start.
TEST(StartProgram, ProgramThatCannotStartReturnsAtOnceWithTheSystemsReason) {
  TempDir dir;
#ifdef _WIN32
  // The shell opens a folder in a window of its own, so only a missing program and a file that
  // is no program are programs that cannot start there.
  const fs::path no_program = dir.Write("Ethernet_Update.exe", "no program at all");
  for (const fs::path &program : {dir / "missing.exe", no_program}) {
    Program_Run run;
    EXPECT_LT(Timed([&] { run = Start_Program(program, "", 0, milliseconds(3000)); }),
              milliseconds(500))
        << program;
    EXPECT_FALSE(run.Started()) << program;
    EXPECT_FALSE(run.Reason.empty()) << program;
  }
#else
  const fs::path not_executable = dir.Write("Ethernet_Update.exe", "#!/bin/sh\nsleep 5\n");
  // Read and write only, without execute permission, so the start fails with "Permission denied".
  fs::permissions(not_executable, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path no_program = dir.Write("garbage.exe", "not a program\n");
  // Executable but with neither a shebang nor a binary header, so the system rejects the format.
  fs::permissions(no_program, fs::perms::owner_all);
  const struct {
    fs::path program;
    const char *reason;
  } cases[] = {
      {dir / "missing.exe", "No such file or directory"},
      {not_executable, "Permission denied"},
      {dir.Path(), "Permission denied"},
      {no_program, "Exec format error"},
  };
  for (const auto &c : cases) {
    Program_Run run;
    EXPECT_LT(Timed([&] { run = Start_Program(c.program, "", 0); }), milliseconds(500))
        << c.program;
    EXPECT_FALSE(run.Started()) << c.program;
    EXPECT_EQ(run.Result, Program_Run::Outcome::Not_Started) << c.program;
    EXPECT_EQ(run.Reason, c.reason) << c.program;
    // None of these files begins with "MZ", so none is taken for a Windows program.
    EXPECT_FALSE(run.Needs_Wine) << c.program;
  }
#endif
}

#ifndef _WIN32
// One file name is rewritten for each case. A script killed by SIGKILL reports signal 9 and an
// exit status of 0.
TEST(StartProgram, TellsHowTheProgramEnded) {
  TempDir dir;
  const struct {
    const char *script;
    int exit_status, signal;
  } cases[] = {
      {"#!/bin/sh\nexit 0\n", 0, 0},
      {"#!/bin/sh\nexit 7\n", 7, 0},
      {"#!/bin/sh\nkill -KILL $$\n", 0, 9},
  };
  for (const auto &c : cases) {
    const fs::path program = dir.Write("Ethernet_Update.exe", c.script);
    fs::permissions(program, fs::perms::owner_all);
    const Program_Run run = Start_Program(program, "", 0);
    EXPECT_EQ(run.Result, Program_Run::Outcome::Ended) << c.script;
    EXPECT_EQ(run.Exit_Status, c.exit_status) << c.script;
    EXPECT_EQ(run.Signal, c.signal) << c.script;
  }
}

// Sets PATH for one test and puts the old one back.
class Search_Path {
public:
  // The old value is copied into a string before setenv, because the pointer getenv returns may
  // not stay valid after PATH changes.
  explicit Search_Path(const std::string &path) {
    if (const char *old = std::getenv("PATH"))
      old_ = old;
    ::setenv("PATH", path.c_str(), 1);
  }
  ~Search_Path() { ::setenv("PATH", old_.c_str(), 1); }

private:
  std::string old_;
};

// A Windows program begins with "MZ"; here it needs no execute permission of its own.
fs::path Windows_Program(const TempDir &dir) {
  // The explicit length of 8 keeps the embedded zero bytes, which would otherwise end the string
  // literal.
  return dir.Write("Ethernet_Update.exe", std::string("MZ\x90\0\3\0\0\0", 8) + "PE stub");
}

// The fake wine writes each argument on its own line to wine.args and exits with 4. PATH puts its
// folder first, so it is the one found.
TEST(StartProgram, WindowsProgramStartsThroughWineFromThePath) {
  TempDir dir;
  const fs::path program = Windows_Program(dir);
  const fs::path wine =
      dir.Write("bin/wine", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" +
                                (dir / "wine.args").string() + "\"\nexit 4\n");
  fs::permissions(wine, fs::perms::owner_all);
  const Search_Path path((dir / "bin").string() + ":/usr/bin:/bin");
  const Program_Run run = Start_Program(program, "", 0);
  EXPECT_EQ(run.Result, Program_Run::Outcome::Ended);
  EXPECT_TRUE(run.Through_Wine);
  EXPECT_EQ(run.Exit_Status, 4) << "wine passes the program's status on";
  // A single line holding the program's path shows that wine received exactly one argument.
  EXPECT_EQ(Read_Whole_File(dir / "wine.args"), program.string() + "\n")
      << "wine gets the program and nothing else";
}

// PATH names only an empty folder, so no wine is found. The run is Not_Started with Needs_Wine set
// and no system reason.
TEST(StartProgram, WindowsProgramWithoutWineSaysWineIsNeeded) {
  TempDir dir;
  const fs::path program = Windows_Program(dir);
  fs::create_directories(dir / "empty");
  const Search_Path path((dir / "empty").string());
  const Program_Run run = Start_Program(program, "", 0);
  EXPECT_EQ(run.Result, Program_Run::Outcome::Not_Started);
  EXPECT_TRUE(run.Needs_Wine);
  EXPECT_TRUE(run.Reason.empty());
}
#else
TEST(StartProgram, TellsHowTheProgramEnded) {
  GTEST_SKIP() << "the cases are shell scripts, signals and wine found on the PATH; the Windows "
                  "updater test covers the exit status there";
}
#endif

// Spaces, a semicolon and $HOME reach the program unchanged as a single argument, so no shell
// splits or expands the parameter.
TEST(StartProgram, ParameterIsOneArgumentWithoutAShell) {
  TempDir dir;
  StandInUpdater updater(dir.Path(), 0);
  EXPECT_TRUE(Start_Program(updater.Program(), "two words; $HOME", 1).Started());
  const auto record = updater.Read();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->args, std::vector<std::string>{"two words; $HOME"});
}

} // namespace
