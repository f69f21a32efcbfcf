/*
 * Drives the compile command on temporary projects and checks what lands in the bin folder. The
 * three image files must appear with fixed sizes, and one byte must carry a value traced from
 * ParGen.xml. Exit 1 means an unreadable project file, and nothing is written. Exit 2 means an
 * image could not be written or the arguments were bad.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "common/AtomicFile.h"
#include "support/core/CliRun.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Compile(const TempDir &project) {
  return "compile " + Quoted(project.Path().string());
}

TEST(CompileCommand, WritesTheThreeImageFiles) {
  TempDir project;
  fs::create_directory(project / "bin");
  project.Write("ParGen.xml",
                "<Par_Gen><MODBUS_SLAVE_IDDEVICE>17</MODBUS_SLAVE_IDDEVICE></Par_Gen>");
  const CliRun run = Run_Cli(Compile(project));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("bank_ESP32_2.bin"), std::string::npos) << run.out;
  const auto bank = Read_Whole_File(project / "bin" / "bank.bin");
  ASSERT_TRUE(bank);
  ASSERT_EQ(bank->size(), 10496u);
  // The slave address 17 from ParGen.xml is expected at byte 8192 + 24 of the main image.
  EXPECT_EQ(bank->at(8192 + 24), 17);
  EXPECT_EQ(Read_Whole_File(project / "bin" / "bank_ESP32_1.bin").value_or("").size(), 2048u);
  EXPECT_EQ(Read_Whole_File(project / "bin" / "bank_ESP32_2.bin").value_or("").size(), 8448u);
}

TEST(CompileCommand, NotWellFormedProjectFileExitsOneAndWritesNothing) {
  TempDir project;
  project.Write("bin/bank.bin", "old");
  project.Write("DALI2_Access.xml", "<DALI2_Access>\n<DALI2_SetAccess_Rules>\n</DALI2_Access>");
  const CliRun run = Run_Cli(Compile(project));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("DALI2_Access.xml"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  // The old image is left as it was and no other image is created, so a failed compile writes
  // nothing.
  EXPECT_EQ(Read_Whole_File(project / "bin" / "bank.bin"), "old");
  EXPECT_FALSE(fs::exists(project / "bin" / "bank_ESP32_1.bin"));
}

TEST(CompileCommand, ImageThatCannotBeWrittenExitsTwo) {
  TempDir bin_is_a_file;
  // A regular file named bin blocks the image folder, so writing fails with status 2 and names the
  // image.
  bin_is_a_file.Write("bin", "not a folder");
  const CliRun run = Run_Cli(Compile(bin_is_a_file));
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.err.find("bank.bin"), std::string::npos) << run.err;

  TempDir missing_bin;
  // A project with no bin folder still compiles, because the folder is created.
  EXPECT_EQ(Run_Cli(Compile(missing_bin)).status, 0) << "bin is made again";
  EXPECT_TRUE(fs::exists(missing_bin / "bin" / "bank.bin"));
}

TEST(CompileCommand, UsageErrors) {
  TempDir dir;
  const auto file = dir.Write("file", "x");
  const struct {
    std::string arguments;
    int status;
  } cases[] = {{"compile", 2},
               {"compile a b", 2},
               {"compile " + Quoted((dir / "nowhere").string()), 2},
               {"compile " + Quoted(file.string()), 2},
               {"compile --help", 0}};
  for (const auto &c : cases) {
    const CliRun run = Run_Cli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    // Help goes to standard output with status 0; every usage error goes to standard error.
    EXPECT_NE((c.status == 0 ? run.out : run.err).find("compile PROJECT_DIR"), std::string::npos)
        << c.arguments;
  }
}

} // namespace
