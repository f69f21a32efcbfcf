/*
 * Tests Read_Input_File, which reports a status, the bytes, whether the path was a regular file
 * and a reason, and Input_Problem, which turns a failed read into a message naming the path. A
 * path that does not exist, even behind a dangling link or a missing folder, reads as Missing.
 * Special files from Odd_Files are Refused with no bytes and their own reason. A file above its
 * kind's Max_Bytes, or an image of any size but three, is Refused with its size named.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "common/InputFile.h"
#include "image/ImageDecode.h"
#include "support/core/OddFiles.h"
#include "support/core/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Every input kind; the odd-file and size checks run once for each entry.
const Input_Kind *const Kinds[] = {&Settings_Input, &Language_Input, &Project_Input, &Image_Input};

TEST(InputFile, ReadsARegularFileAndOneBehindALink) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows that a user seldom has";
#endif
  TempDir dir;
  const auto file = dir.Write("a.xml", "<a/>");
  // The target is relative, so it resolves against the link's own folder, dir.
  fs::create_symlink("a.xml", dir / "link.xml");
  for (const auto &path : {file, dir / "link.xml"}) {
    const Input_File read = Read_Input_File(path, Project_Input);
    EXPECT_EQ(read.Status, Input_Status::Read) << path;
    EXPECT_EQ(read.Bytes, "<a/>");
  }
}

TEST(InputFile, NothingThereIsMissingADanglingLinkToo) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows that a user seldom has";
#endif
  TempDir dir;
  fs::create_symlink("gone.xml", dir / "dangling.xml");
  // The last path has a missing parent folder, which must also read as Missing rather than as
  // another error.
  for (const auto &path : {dir / "none.xml", dir / "dangling.xml", dir / "none/sub.xml"}) {
    const Input_File read = Read_Input_File(path, Project_Input);
    EXPECT_EQ(read.Status, Input_Status::Missing) << path;
    EXPECT_EQ(Input_Problem(path, read),
              "Cannot read \"" + path.string() + "\": it does not exist.");
  }
}

// A FIFO would block an ordinary open for ever, /dev/zero never ends, a loop never resolves.
TEST(InputFile, EveryKindRefusesWhatIsNoFileWithItsReason) {
  for (const Odd_File &odd : Odd_Files())
    for (const Input_Kind *kind : Kinds) {
      TempDir dir;
      const auto path = dir / "odd";
      odd.make(path);
      const Input_File read = Read_Input_File(path, *kind);
      SCOPED_TRACE(std::string(odd.name) + " as " + kind->Name);
      EXPECT_EQ(read.Status, Input_Status::Refused);
      // Regular_File false sets these apart from an oversized regular file, which is refused with
      // Regular_File true.
      EXPECT_FALSE(read.Regular_File);
      EXPECT_TRUE(read.Bytes.empty());
      EXPECT_NE(Input_Problem(path, read).find(odd.reason), std::string::npos)
          << Input_Problem(path, read);
    }
}

TEST(InputFile, ALargerFileThanItsKindMayHaveIsRefusedUnread) {
  for (const Input_Kind *kind : Kinds) {
    TempDir dir;
    SCOPED_TRACE(kind->Name);
    // A terabyte: reading it would take hours and more memory than there is.
    Make_Sparse_File(dir / "huge", std::uintmax_t{1} << 40);
    // The sparse file takes almost no disk, so the reader has to refuse it from its size alone.
    const Input_File huge = Read_Input_File(dir / "huge", *kind);
    EXPECT_EQ(huge.Status, Input_Status::Refused);
    EXPECT_TRUE(huge.Regular_File);
    // 2 to the 40th is 1099511627776, and the reason gives the size in plain digits.
    EXPECT_NE(huge.Reason.find("1099511627776 bytes"), std::string::npos) << huge.Reason;

    // Max_Bytes itself is read in full and one byte more is refused, so the limit is inclusive.
    Make_Sparse_File(dir / "limit", kind->Max_Bytes);
    EXPECT_EQ(Read_Input_File(dir / "limit", *kind).Bytes.size(), kind->Max_Bytes);
    Make_Sparse_File(dir / "beyond", kind->Max_Bytes + 1);
    EXPECT_EQ(Read_Input_File(dir / "beyond", *kind).Status, Input_Status::Refused);
  }
}

TEST(InputFile, AnImageFileHasOneOfItsThreeSizes) {
  TempDir dir;
  // Only these three exact sizes are read; the second loop probes zero and each size's neighbours.
  for (const std::uintmax_t size : {10496u, 2048u, 8448u}) {
    Make_Sparse_File(dir / "image", size);
    EXPECT_EQ(Read_Input_File(dir / "image", Image_Input).Bytes.size(), size);
  }
  for (const std::uintmax_t size : {0u, 2047u, 2049u, 8447u, 10495u}) {
    Make_Sparse_File(dir / "image", size);
    const Input_File read = Read_Input_File(dir / "image", Image_Input);
    EXPECT_EQ(read.Status, Input_Status::Refused) << size;
    // The reason names each accepted image file with its size, the same three sizes accepted
    // above.
    EXPECT_EQ(read.Reason, "it is " + std::to_string(size) +
                               " bytes, which is none of bank.bin (10496), bank_ESP32_1.bin "
                               "(2048) or bank_ESP32_2.bin (8448)");
  }
}

} // namespace
