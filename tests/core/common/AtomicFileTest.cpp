#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "support/core/TempDir.h"

namespace {

TEST(AtomicFile, ReplacesTheWholeFileAndKeepsItsMode) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no mode bits to keep";
#endif
  TempDir dir;
  const auto file = dir.Write("a.xml", "a much longer old content than the new one");
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  ASSERT_EQ(Write_File_Atomically(file, "new"), std::nullopt);
  EXPECT_EQ(Read_Whole_File(file), "new");
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
}

TEST(AtomicFile, FailureNamesTheFileAndLeavesNoTemporaryBehind) {
  TempDir dir;
  const auto failure = Write_File_Atomically(dir / "missing/sub/a.xml", "x");
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("a.xml"), std::string::npos);
#ifndef _WIN32
  EXPECT_NE(failure->find(std::strerror(ENOENT)), std::string::npos) << *failure;
#endif
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(AtomicFile, ReadOfAMissingFileGivesNothing) {
  TempDir dir;
  EXPECT_EQ(Read_Whole_File(dir / "none"), std::nullopt);
}

} // namespace
