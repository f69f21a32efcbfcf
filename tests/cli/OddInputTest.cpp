#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "support/core/CliRun.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"

namespace {

// Every command that reads a file gives one verdict for what is no readable file: it stops with
// the reader's reason and exit 1, never hangs, never runs out of memory, never passes it as
// missing.
TEST(OddInput, EveryCommandRefusesWhatIsNoReadableFile) {
  const struct {
    const char *command;
    const char *file; // inside the folder
    bool project;     // the command takes the folder, not the file
  } readers[] = {{"validate", "ParGen.xml", true},      {"validate", "DALI2_Access.xml", true},
                 {"compile", "ParGen.xml", true},       {"compile", "DALI_Access.xml", true},
                 {"compile", "DALI2_Access.xml", true}, {"dump", "bank.bin", false},
                 {"messages", "Odd.lng", false}};
  for (const auto &reader : readers)
    for (const Odd_File &odd : Odd_Files()) {
      if (!reader.project && std::string(odd.name) == "folder")
        continue; // tested with the command itself
      SCOPED_TRACE(std::string(reader.command) + " with " + reader.file + " a " + odd.name);
      TempDir dir;
      odd.make(dir / reader.file);
      const std::string argument = (reader.project ? dir.Path() : dir / reader.file).string();
      const CliRun run = Run_Cli(std::string(reader.command) + " " + Quoted(argument));
      EXPECT_EQ(run.status, 1) << run.out << run.err;
      const std::string &said = run.out + run.err;
      EXPECT_NE(said.find(odd.reason), std::string::npos) << said;
      EXPECT_NE(said.find(reader.file), std::string::npos) << said;
      EXPECT_FALSE(std::filesystem::exists(dir / "bin" / "bank.bin"));
    }
}

TEST(OddInput, AHugeFileIsRefusedByItsSizeUnread) {
  TempDir dir;
  Make_Sparse_File(dir / "ParGen.xml", std::uintmax_t{1} << 40);
  for (const std::string &arguments :
       {"validate " + Quoted(dir.Path().string()), "compile " + Quoted(dir.Path().string()),
        "dump " + Quoted((dir / "ParGen.xml").string()),
        "messages " + Quoted((dir / "ParGen.xml").string())}) {
    const CliRun run = Run_Cli(arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_NE((run.out + run.err).find("1099511627776 bytes"), std::string::npos)
        << arguments << "\n"
        << run.out << run.err;
  }
}

} // namespace
