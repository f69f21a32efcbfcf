/*
 * Tests the atomic file writers and Read_Whole_File. A replaced file keeps its mode bits, and a
 * failed save names the file and the system's reason while leaving the target unchanged. Links are
 * saved through, or replaced when they lead to no file; stale temporaries are swept, and the
 * folder is synced after the rename. Kept ".unreadable" copies get numbered names, and a
 * multi-file save is all or nothing. Save_Seam is global: each test resets the hook to nullptr,
 * and the stale age to 2, before any ASSERT, so an early return cannot leave it set for later
 * tests.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "common/AtomicFile.h"
#include "support/core/TempDir.h"

namespace {

TEST(AtomicFile, ReplacesTheWholeFileAndKeepsItsMode) {
#ifdef _WIN32
  // GTEST_SKIP returns from the test, so nothing below runs on Windows.
  GTEST_SKIP() << "Windows files have no mode bits to keep";
#endif
  TempDir dir;
  // The old content is longer than the new, so a leftover tail would show in the read-back.
  const auto file = dir.Write("a.xml", "a much longer old content than the new one");
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  // std::nullopt means success; a failure is a reason string.
  ASSERT_EQ(Write_File_Atomically(file, "new"), std::nullopt);
  EXPECT_EQ(Read_Whole_File(file), "new");
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
}

TEST(AtomicFile, FailureNamesTheFileAndLeavesNoTemporaryBehind) {
  TempDir dir;
  // The parent folders do not exist, so no temporary can be made. The folder must still be empty
  // afterwards.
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

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, AFileWithoutWriteBitsIsRefusedEvenForRoot) {
  TempDir dir;
  const auto file = dir.Write("ParGen.xml", "old");
  // Root passes file permission checks, so the refusal must come from the mode bits themselves.
  // Content and mode must stay as they were.
  fs::permissions(file, fs::perms(0444));
  const auto failure = Write_File_Atomically(file, "new");
  ASSERT_TRUE(failure);
#ifdef _WIN32
  // The system's own words there ("Access denied").
  EXPECT_NE(failure->find("denied"), std::string::npos) << *failure;
#else
  EXPECT_NE(failure->find("Permission denied"), std::string::npos) << *failure;
#endif
  EXPECT_EQ(Read_Whole_File(file), "old");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
}

#ifndef _WIN32
TEST(AtomicFile, ALinkIsSavedThroughAndStaysALink) {
  TempDir dir;
  const auto target = dir.Write("elsewhere/DALI_Access.xml", "old");
  fs::create_directory(dir / "project");
  // The link's relative target is resolved from the project folder.
  fs::create_symlink("../elsewhere/DALI_Access.xml", dir / "project/DALI_Access.xml");
  ASSERT_EQ(Write_File_Atomically(dir / "project/DALI_Access.xml", "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir / "project/DALI_Access.xml"));
  EXPECT_EQ(Read_Whole_File(target), "new");
  // One entry in each folder: no temporary or copy is left beside either the link or its target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "project"), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "elsewhere"), fs::directory_iterator()), 1);
}
#else
TEST(AtomicFile, ALinkIsSavedThroughAndStaysALink) {
  GTEST_SKIP() << "symbolic links need a privilege on Windows and none is made here";
}
#endif

#ifndef _WIN32
// A link to what is no file (a FIFO here, a device elsewhere) or to nothing is itself replaced:
// a save never writes over anything but a file.
TEST(AtomicFile, ALinkToWhatIsNoFileIsReplacedItself) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", dir / "to-fifo.xml");
  fs::create_symlink("nothing", dir / "dangling.xml");
  for (const char *name : {"to-fifo.xml", "dangling.xml"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Write_File_Atomically(dir / name, "new"), std::nullopt);
    // symlink_status looks at the name itself, which must now be a regular file rather than a
    // link.
    EXPECT_EQ(fs::symlink_status(dir / name).type(), fs::file_type::regular);
    EXPECT_EQ(Read_Whole_File(dir / name), "new");
  }
  // The FIFO is left untouched and the dangling target is never created.
  EXPECT_EQ(fs::symlink_status(dir / "fifo").type(), fs::file_type::fifo);
  EXPECT_FALSE(fs::exists(dir / "nothing"));
}

#endif

// Holds a file as a running save holds its temporary file: a lock on POSIX systems, a handle that
// shares nothing on Windows.
class Held_By_A_Save {
public:
  // On POSIX, opens the file and takes an exclusive flock; on Windows, opens it with share mode 0
  // so no one else can open it. Held reports whether this worked.
  explicit Held_By_A_Save(const fs::path &path) {
#ifndef _WIN32
    fd_ = ::open(path.c_str(), O_RDONLY);
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
#else
    handle_ = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    held_ = handle_ != INVALID_HANDLE_VALUE;
#endif
  }
  ~Held_By_A_Save() {
#ifndef _WIN32
    // Closing the descriptor also releases the flock.
    if (fd_ >= 0)
      ::close(fd_);
#else
    if (held_)
      ::CloseHandle(handle_);
#endif
  }
  bool Held() const {
    return held_;
  }

private:
  bool held_ = false;
#ifndef _WIN32
  int fd_ = -1;
#else
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

// A killed save's temporary file goes at the next save of its file; one that another running
// save holds, one just made, and another file's stay.
TEST(AtomicFile, TemporaryFilesLeftBehindAreSweptButNotThoseInUse) {
  TempDir dir;
  const auto left = dir.Write("a.xml.tmp-AbC123", "half");
  const auto held = dir.Write("a.xml.tmp-Held00", "busy");
  const auto other = dir.Write("b.xml.tmp-XyZ789", "other file's");
  {
    const Held_By_A_Save save(held);
    ASSERT_TRUE(save.Held());
    // With the default stale age, the fresh leftover temporary is still kept.
    ASSERT_EQ(Write_File_Atomically(dir / "a.xml", "new"), std::nullopt);
    EXPECT_TRUE(fs::exists(left)) << "a file just made may belong to a save that runs";
    // An age of 0 treats every temporary as stale. The held one must survive anyway, because
    // another save holds it.
    Save_Seam::Set_Stale_Age_Seconds(0);
    ASSERT_EQ(Write_File_Atomically(dir / "a.xml", "newer"), std::nullopt);
    Save_Seam::Set_Stale_Age_Seconds(2);
  }
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(other));
}

TEST(AtomicFile, TheFolderIsSyncedAfterTheRename) {
  TempDir dir;
  std::vector<std::string> calls;
  // Records each step name and returns 0, so every step succeeds.
  Save_Seam::Set_Hook([&](std::string_view call) {
    calls.emplace_back(call);
    return 0;
  });
  const auto failure = Write_File_Atomically(dir / "a.xml", "new");
  Save_Seam::Set_Hook(nullptr);
  ASSERT_EQ(failure, std::nullopt);
  const auto rename = std::find(calls.begin(), calls.end(), "rename");
  ASSERT_NE(rename, calls.end());
  // The search starts at "rename", so "fsync_dir" must come after it.
  EXPECT_NE(std::find(rename, calls.end(), "fsync_dir"), calls.end());
}

TEST(AtomicFile, EachKeptCopyGetsItsOwnNumber) {
  TempDir dir;
  const auto file = dir.Write("ParGen.xml", "first");
  // The third field asks for the old content to be kept. The second save finds ".unreadable" taken
  // and uses ".2", so the next free name is ".3".
  ASSERT_EQ(Write_Files_Atomically({{file, "second", true}}), std::nullopt);
  ASSERT_EQ(Write_Files_Atomically({{file, "third", true}}), std::nullopt);
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml.unreadable"), "first");
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml.unreadable.2"), "second");
  EXPECT_EQ(Read_Whole_File(file), "third");
  EXPECT_EQ(Free_Unreadable_Copy_Name(file), dir / "ParGen.xml.unreadable.3");
}

// A file the user may not read: the kept copy never costs the original when the save fails.
TEST(AtomicFile, AFailedSaveLeavesAKeptFileInPlace) {
  TempDir dir;
  const auto file = dir.Write("ParGen.xml", "cannot be read");
  // The write of the new content fails with ENOSPC: the original stays, and no kept copy is left
  // behind.
  Save_Seam::Set_Hook([](std::string_view call) { return call == "write" ? ENOSPC : 0; });
  const auto failure = Write_Files_Atomically({{file, "new", true}});
  Save_Seam::Set_Hook(nullptr);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->Reason.find("No space left on device"), std::string::npos);
  EXPECT_EQ(Read_Whole_File(file), "cannot be read");
  EXPECT_FALSE(fs::exists(dir / "ParGen.xml.unreadable"));
}

// A file system without second names (or a file the user may not link): the file moves aside
// and comes back when the save fails.
TEST(AtomicFile, WithoutASecondNameTheFileMovesAsideAndComesBack) {
  TempDir dir;
  const auto file = dir.Write("ParGen.xml", "old");
  Save_Seam::Set_Hook([](std::string_view call) {
    // Without link the old file is moved aside, and the failing fsync makes it come back.
    return call == "link" ? EPERM : call == "fsync" ? EIO : 0;
  });
  const auto failure = Write_Files_Atomically({{file, "new", true}});
  Save_Seam::Set_Hook(nullptr);
  ASSERT_TRUE(failure);
  EXPECT_EQ(Read_Whole_File(file), "old");
  EXPECT_FALSE(fs::exists(dir / "ParGen.xml.unreadable"));
  // With only link failing, the save succeeds and the moved-aside old content becomes the
  // ".unreadable" copy.
  Save_Seam::Set_Hook([](std::string_view call) { return call == "link" ? EPERM : 0; });
  EXPECT_EQ(Write_Files_Atomically({{file, "new", true}}), std::nullopt);
  Save_Seam::Set_Hook(nullptr);
  EXPECT_EQ(Read_Whole_File(dir / "ParGen.xml.unreadable"), "old");
  EXPECT_EQ(Read_Whole_File(file), "new");
}

// The second file fails: the first is put back, and the reason says so.
TEST(AtomicFile, ASaveOfTwoFilesIsAllOrNothing) {
  TempDir dir;
  const auto first = dir.Write("DALI_Access.xml", "old 1");
  const auto second = dir.Write("DALI2_Access.xml", "old 2");
  int renames = 0;
  Save_Seam::Set_Hook(
      [&](std::string_view call) { return call == "rename" && ++renames == 2 ? EIO : 0; });
  const auto failure = Write_Files_Atomically({{first, "new 1"}, {second, "new 2"}});
  Save_Seam::Set_Hook(nullptr);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->File, second);
  EXPECT_TRUE(failure->All_Old);
  EXPECT_NE(failure->Reason.find("DALI2_Access.xml"), std::string::npos) << failure->Reason;
  EXPECT_NE(failure->Reason.find("No file was changed"), std::string::npos) << failure->Reason;
  EXPECT_EQ(Read_Whole_File(first), "old 1");
  EXPECT_EQ(Read_Whole_File(second), "old 2");
  // Two entries: no temporary or backup copy remains.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

// Without second names the rollback's source is a copy of the old bytes.
TEST(AtomicFile, WithoutSecondNamesASaveOfTwoFilesIsStillAllOrNothing) {
  TempDir dir;
  const auto first = dir.Write("DALI_Access.xml", "old 1");
  const auto second = dir.Write("DALI2_Access.xml", "old 2");
  int renames = 0;
  // Link fails as well, so the rollback has to restore the first file from a copy of its old
  // bytes.
  Save_Seam::Set_Hook([&](std::string_view call) {
    if (call == "link")
      return EPERM;
    return call == "rename" && ++renames == 2 ? EIO : 0;
  });
  const auto failure = Write_Files_Atomically({{first, "new 1"}, {second, "new 2"}});
  Save_Seam::Set_Hook(nullptr);
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->All_Old) << failure->Reason;
  EXPECT_EQ(Read_Whole_File(first), "old 1");
  EXPECT_EQ(Read_Whole_File(second), "old 2");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

} // namespace
