#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "support/core/CliRun.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Arguments and output are UTF-8 text on every system: Windows once passed "Proj€" in its ANSI
// code page, which cannot hold it, so the folder was not found.
TEST(ArgumentText, AFolderWithANonAsciiNameIsCompiledAndNamedInUtf8) {
  TempDir dir;
  const std::string name = "Proj\xE2\x82\xAC Caf\xC3\xA9";
  const fs::path project = dir.Path() / fs::path(u8"Proj\u20AC Caf\u00E9");
  fs::create_directories(project / "bin");
  Write_File_Atomically(project / "ParGen.xml",
                        "<Par_Gen><MODBUS_SLAVE_IDDEVICE>17</MODBUS_SLAVE_IDDEVICE></Par_Gen>");
  const CliRun run = Run_Cli("compile " + Quoted(Utf8_Of(project)));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("wrote " + Utf8_Of(project / "bin" / "bank.bin")), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(name), std::string::npos) << run.out;
  EXPECT_EQ(Read_Whole_File(project / "bin" / "bank.bin").value_or("").size(), 10496u);
}

// "/x" is a path, never a Windows-style option.
TEST(ArgumentText, AnArgumentBeginningWithASlashIsAPath) {
  const CliRun run = Run_Cli("dump /no-such-image.bin");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("no-such-image.bin"), std::string::npos) << run.err;
}

// Line ends are "\n" on every system, so scripts read the same bytes everywhere.
TEST(ArgumentText, StandardOutputAndErrorEndLinesWithLineFeedOnly) {
  const CliRun listed = Run_Cli("messages");
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out.find('\r'), std::string::npos);
  const CliRun usage = Run_Cli("compile");
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find('\n'), std::string::npos);
  EXPECT_EQ(usage.err.find('\r'), std::string::npos);
}

} // namespace
