/*
 * Tests the job command, which writes Ethernet_Update.xml into the folder given by --exe-dir. The
 * expected file comes from Job_Document, called with an Update_Choice that matches the arguments,
 * so the command's output must equal what that function writes. Further tests cover splitting the
 * address, turning relative folders into full paths, and usage errors that exit 2 and write
 * nothing. A job that cannot be written exits 1 with the system's reason.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "common/AtomicFile.h"
#include "support/core/CliRun.h"
#include "support/core/TempDir.h"
#include "update/UpdateJob.h"

namespace fs = std::filesystem;

namespace {

struct JobCommand : testing::Test {
  TempDir exe;
  TempDir project;

  // Both folders and the address are quoted; option and read-back are passed as typed, so a test
  // can hand in invalid text such as "yes".
  std::string Job(const std::string &ip, const std::string &option, const std::string &read_back) {
    return "job --exe-dir " + Quoted(exe.Path().string()) + " --project-dir " +
           Quoted(project.Path().string()) + " --ip " + Quoted(ip) + " --option " + option +
           " --read-back " + read_back;
  }
  // Empty when Read_Whole_File yields nothing; the usage-error cases take that as proof that no
  // job was written.
  std::optional<std::string> Written() const {
    return Read_Whole_File(exe / "Ethernet_Update.xml");
  }
};

TEST_F(JobCommand, WritesTheJobAsTheUpdateWindowDoes) {
  // Each case pairs the command-line text of --option and --read-back with the integer and bool
  // the Update_Choice must hold, e.g. "1","0" gives option 1 without read back.
  struct Case {
    const char *option, *read_back;
    int as_option;
    bool as_read_back;
  } cases[] = {{"0", "1", 0, true}, {"1", "0", 1, false}, {"2", "1", 2, true}};
  for (const Case &c : cases) {
    const CliRun run = Run_Cli(Job("192.168.1.7", c.option, c.read_back));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "wrote " + (exe / "Ethernet_Update.xml").string() + "\n");
    Update_Choice choice;
    choice.IP = {"192", "168", "1", "7"};
    choice.Option = c.as_option;
    choice.Read_Back = c.as_read_back;
    // Job_Document takes the MASTER folder under the exe folder and the project folder. The
    // relative-path test shows these lead to MASTER/Img20431.sim and bin/bank.bin in the job.
    EXPECT_EQ(Written(), Job_Document(choice, exe / "MASTER", project.Path()))
        << "option " << c.option;
  }
}

TEST_F(JobCommand, AddressIsSplitAtItsFirstThreeDotsAndKeptAsTyped) {
  // Only the first three dots split the address, and nothing is trimmed or checked. " 10.0x1..a.b
  // " gives " 10", "0x1", an empty part, and "a.b " with its later dot kept.
  const CliRun run = Run_Cli(Job(" 10.0x1..a.b ", "2", "0"));
  ASSERT_EQ(run.status, 0) << run.err;
  Update_Choice choice;
  choice.IP = {" 10", "0x1", "", "a.b "};
  choice.Option = 2;
  choice.Read_Back = false;
  EXPECT_EQ(Written(), Job_Document(choice, exe / "MASTER", project.Path()));
}

TEST_F(JobCommand, RelativeFoldersBecomeFullPathsAndEqualsFormIsAccepted) {
  fs::create_directory(exe / "proj");
  const fs::path before = fs::current_path();
  // The working directory is switched so that "." and "proj/" resolve inside the exe folder. It is
  // restored right after the run, before any ASSERT could leave the test early.
  fs::current_path(exe.Path());
  const CliRun run =
      Run_Cli("job --exe-dir=. --project-dir=proj/ --ip=1.2.3.4 --option=0 --read-back=1");
  fs::current_path(before);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto job = Written();
  ASSERT_TRUE(job);
  // The job holds full paths, so they are compared against the canonical form of the exe folder,
  // with relative parts and the trailing slash of "proj/" resolved.
  const fs::path exe_dir = fs::canonical(exe.Path());
  for (const fs::path &file :
       {exe_dir / "MASTER" / "Img20431.sim", exe_dir / "proj" / "bin" / "bank.bin"})
    EXPECT_NE(job->find("<Ope_FileName>" + file.string() + "<"), std::string::npos) << *job;
}

TEST_F(JobCommand, UsageErrorsWriteNothing) {
  const std::string exe_dir = Quoted(exe.Path().string()), proj = Quoted(project.Path().string());
  const std::string rest = " --ip 1.2.3.4 --option 0 --read-back 1";
  // Each case gives a command line and a text its error must contain. Every case must also exit 2,
  // print the job usage and leave no job file behind.
  struct Case {
    std::string arguments, problem;
  } cases[] = {
      {"job", "--exe-dir is required"},
      {"job --exe-dir " + exe_dir + " --ip 1.2.3.4 --option 0 --read-back 1",
       "--project-dir is required"},
      {"job --exe-dir " + exe_dir + " --project-dir " + proj + rest + " --option 1",
       "--option: At Most 1 required but received 2"},
      {"job --exe-dir " + exe_dir + " --project-dir " + proj + rest + " --force 1",
       "not expected: 1 --force"},
      {"job --exe-dir " + exe_dir + " --project-dir " + proj + rest + " --ip",
       "--ip: 1 required TEXT missing"},
      {"job --exe-dir " + Quoted((exe / "none").string()) + " --project-dir " + proj + rest,
       "is not a folder"},
      {"job --exe-dir " + exe_dir + " --project-dir " + Quoted((exe / "none").string()) + rest,
       "is not a folder"},
      {"job --exe-dir " + exe_dir + " --project-dir " + proj +
           " --ip 1.2.3 --option 0 --read-back 1",
       "fewer than three dots"},
      {"job --exe-dir " + exe_dir + " --project-dir " + proj +
           " --ip 1.2.3.4 --option 3 --read-back 1",
       "--option must be 0, 1 or 2"},
      {"job --exe-dir " + exe_dir + " --project-dir " + proj +
           " --ip 1.2.3.4 --option 0 --read-back yes",
       "--read-back must be 0 or 1"},
  };
  for (const Case &c : cases) {
    const CliRun run = Run_Cli(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: cf20431-cli job --exe-dir DIR"), std::string::npos) << run.err;
    EXPECT_FALSE(Written()) << c.arguments;
  }
}

TEST_F(JobCommand, JobThatCannotBeWrittenExitsOneWithTheReason) {
  // A non-empty folder stands at the job file's path, so writing the job must fail there.
  fs::create_directories(exe / "Ethernet_Update.xml" / "in-the-way");
  const CliRun run = Run_Cli(Job("1.2.3.4", "0", "1"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Ethernet_Update.xml"), std::string::npos) << run.err;
#ifdef _WIN32
  // The system's text ("Access denied" there), never a text that says all went well.
  EXPECT_EQ(run.err.find("Success"), std::string::npos) << run.err;
#else
  // On this platform the reason must be the system's own text for writing onto a folder (EISDIR).
  EXPECT_NE(run.err.find(std::strerror(EISDIR)), std::string::npos) << run.err;
#endif
  EXPECT_EQ(run.out, "");
}

} // namespace
