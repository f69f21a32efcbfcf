// Risks only Windows has: a file another program holds open, paths beyond MAX_PATH.
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "common/AtomicFile.h"
#include "support/core/TempDir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

long Entries_In(const fs::path &dir) {
  return static_cast<long>(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

// An editor or a scanner has the file open without sharing: the save is refused with the
// system's reason, the file keeps its bytes and nothing is left beside it.
TEST(WindowsFiles, AFileHeldByAnotherProgramIsNotReplaced) {
  TempDir dir;
  const fs::path file = dir.Write("DALI_Access.xml", "old");
  const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto failure = Write_File_Atomically(file, "new");
  ::CloseHandle(held);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("DALI_Access.xml"), std::string::npos) << *failure;
  EXPECT_EQ(Read_Whole_File(file), "old");
  EXPECT_EQ(Entries_In(dir.Path()), 1);
}

// A project deep in folders, its path longer than MAX_PATH (260): the file is its old or its new
// version, and a refusal names it. (The C runtime lists no folder that deep, so what lies
// beside the file is not looked at.)
TEST(WindowsFiles, APathBeyondMaxPathIsSavedOrRefusedWhole) {
  TempDir dir;
  fs::path deep = dir.Path();
  while (deep.native().size() < 300)
    deep /= std::string(40, 'd');
  std::error_code ec;
  fs::create_directories(deep, ec);
  if (ec) {
    GTEST_SKIP() << "this system makes no folder beyond MAX_PATH: " << ec.message();
  }
  const fs::path file = deep / "ParGen.xml";
  ASSERT_FALSE(Write_File_Atomically(file, "old"));
  const auto failure = Write_File_Atomically(file, "new");
  if (failure) {
    EXPECT_NE(failure->find("ParGen.xml"), std::string::npos) << *failure;
  }
  EXPECT_EQ(Read_Whole_File(file), failure ? "old" : "new");
}

#else

TEST(WindowsFiles, HeldFilesAndLongPaths) {
  GTEST_SKIP() << "Windows only: here no program can hold a file against renaming and a path "
                  "has no 260-character limit";
}

#endif

} // namespace
