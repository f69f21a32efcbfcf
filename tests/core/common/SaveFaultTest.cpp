// Fault injection over every writer: each system call of a save fails in turn (alone, and
// together with every later call of the rollback), or the process is killed there. After each
// trial every file is its old or its new version, a failed save of several files leaves them all
// old, the caller was told, and a failed save leaves no file behind that was not there. The kills
// and the full disk need fork and a mount namespace: those trials run on POSIX systems only.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "common/AtomicFile.h"
#include "common/InputFile.h"
#include "common/ProjectLock.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "dali/DaliFilesSave.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "exchange/ProjectExchange.h"
#include "image/ImageFiles.h"
#include "parameters/ParGenFile.h"
#include "shell/Settings.h"
#include "shell/Workspace.h"
#include "support/core/TempDir.h"
#include "update/UpdateJob.h"

namespace fs = std::filesystem;

namespace {

using Save_Result = std::optional<std::string>;

// One writer of the program, run in a fresh folder.
struct Writer {
  const char *name;
  bool together; // several files, all or nothing
  std::vector<std::string> files;
  std::function<Save_Result(const fs::path &dir)> save;
  std::function<void(const fs::path &dir)> prepare = [](const fs::path &) {};
  // Refuses to run over old files it cannot read (an import lists what it changes).
  bool needs_readable_old = false;
};

Workspace Workspace_In(const fs::path &dir) {
  Workspace workspace;
  workspace.Exe_Dir = dir;
  workspace.Master_Dir = dir / "MASTER";
  workspace.Project_Dir = dir / "P";
  workspace.Project_Name = "P";
  return workspace;
}

Save_Result Import_Text(const fs::path &dir) {
  const Import_Result result = Import_Csv(dir / "P", dir / "csv");
  if (result.Ok())
    return std::nullopt;
  return Problem_Text(result.Problems.front());
}

std::vector<Writer> Writers() {
  return {
      {"settings",
       false,
       {"Sorvane.xml"},
       [](const fs::path &dir) { return Save_Setting(Workspace_In(dir)); }},
      {"job file",
       false,
       {Job_File_Name},
       [](const fs::path &dir) {
         return Compile_XML_Parameter(Workspace_In(dir), {{"10", "0", "0", "7"}, 0, true});
       }},
      {"ParGen.xml",
       false,
       {"P/ParGen.xml"},
       [](const fs::path &dir) { return Save_ParGen(dir / "P/ParGen.xml", ParameterSet{}); }},
      {"DALI_Access.xml",
       false,
       {"P/DALI_Access.xml"},
       [](const fs::path &dir) {
         return Save_DALI_Access(dir / "P/DALI_Access.xml", Device_Records{});
       }},
      {"DALI2_Access.xml",
       false,
       {"P/DALI2_Access.xml"},
       [](const fs::path &dir) {
         return Save_DALI2_Access(dir / "P/DALI2_Access.xml", Function_Table{}, Rule_Table{});
       }},
      {"images",
       false,
       {"P/bin/bank.bin", "P/bin/bank_ESP32_1.bin", "P/bin/bank_ESP32_2.bin"},
       [](const fs::path &dir) {
         return Write_Image_Files(dir / "P/bin", {"new bank", "new esp 1", "new esp 2"});
       }},
      {"DALI Access OK",
       true,
       {"P/DALI_Access.xml", "P/DALI2_Access.xml"},
       [](const fs::path &dir) -> Save_Result {
         ProjectFiles files;
         files.File_DALI_Access = dir / "P/DALI_Access.xml";
         files.File_DALI2_Access = dir / "P/DALI2_Access.xml";
         if (auto failure =
                 Save_DALI_Files(files, Device_Records{}, Function_Table{}, Rule_Table{}))
           return failure->Reason;
         return std::nullopt;
       }},
      {"import",
       true,
       {"P/DALI_Access.xml", "P/DALI2_Access.xml"},
       Import_Text,
       [](const fs::path &dir) {
         fs::create_directories(dir / "empty");
         ASSERT_FALSE(Export_Csv(dir / "empty", dir / "csv"));
       },
       true},
  };
}

// A file's bytes with the folder of the trial written as "DIR" (the job file names it).
std::string Bytes_In(const fs::path &dir, const fs::path &file) {
  std::string bytes = Read_Whole_File(file).value_or("(cannot read)");
  const std::string folder = dir.string();
  for (size_t at; (at = bytes.find(folder)) != std::string::npos;)
    bytes.replace(at, folder.size(), "DIR");
  return bytes;
}

// What a folder holds, by relative path. The project lock's file holds nothing of the project.
std::map<std::string, std::string> Contents(const fs::path &dir) {
  std::map<std::string, std::string> files;
  for (const auto &entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().filename() != Project_Lock_Name)
      files[fs::relative(entry.path(), dir).generic_string()] = Bytes_In(dir, entry.path());
  return files;
}

// The old files: well-formed or not (a file the program could not read is kept on save).
void Write_Old(const TempDir &dir, const Writer &writer, bool well_formed) {
  writer.prepare(dir.Path());
  for (const std::string &file : writer.files)
    dir.Write(file, well_formed ? "<Old>" + file + "</Old>" : "<Old>" + file);
}

struct Fault {
  int at = -1;                 // which call fails (counted from 0)
  int error = EIO;             // with which errno
  bool undo_fails_too = false; // every later rename, link and unlink fails as well
  bool kill = false;           // the process dies at that call instead
};

class Seam {
public:
  explicit Seam(const Fault &fault) {
    Save_Seam::Set_Hook([this, fault](std::string_view call) {
      const int index = calls_++;
      if (index == fault.at) {
        if (fault.kill)
          std::_Exit(0);
        return fault.error;
      }
      if (fault.undo_fails_too && fault.at >= 0 && index > fault.at &&
          (call == "rename" || call == "link" || call == "unlink"))
        return EIO;
      return 0;
    });
  }
  ~Seam() { Save_Seam::Set_Hook(nullptr); }
  int Calls() const { return calls_; }

private:
  int calls_ = 0;
};

class Save_Faults : public ::testing::TestWithParam<bool> {
protected:
#ifndef _WIN32
  // fsync on a tmpfs costs nothing; the trials need no disk.
  void SetUp() override {
    if (fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0)
      ::setenv("TMPDIR", "/dev/shm", 1);
  }
  void TearDown() override {
    ::unsetenv("TMPDIR");
  }
#endif

  // Runs the writer once without a fault: its new bytes and how many calls it makes.
  static std::map<std::string, std::string> New_Bytes(const Writer &writer, bool well_formed,
                                                      int &calls) {
    TempDir dir;
    Write_Old(dir, writer, well_formed);
    const Seam seam({});
    EXPECT_EQ(writer.save(dir.Path()), std::nullopt) << writer.name;
    calls = seam.Calls();
    std::map<std::string, std::string> bytes;
    for (const std::string &file : writer.files)
      bytes[file] = Bytes_In(dir.Path(), dir / file);
    return bytes;
  }
};

TEST_P(Save_Faults, EveryFileIsOldOrNewAndAFailureIsTold) {
  const bool well_formed = GetParam();
  for (const Writer &writer : Writers()) {
    if (!well_formed && writer.needs_readable_old)
      continue;
    int calls = 0;
    const auto new_bytes = New_Bytes(writer, well_formed, calls);
    ASSERT_GT(calls, 3) << writer.name;
    for (int at = 0; at < calls; ++at)
      for (const Fault &fault : {Fault{at, EIO}, Fault{at, ENOSPC, true}}) {
        SCOPED_TRACE(std::string(writer.name) + ", call " + std::to_string(at) +
                     (fault.undo_fails_too ? ", rollback failing too" : ""));
        TempDir dir;
        Write_Old(dir, writer, well_formed);
        const auto before = Contents(dir.Path());
        Save_Result result;
        {
          const Seam seam(fault);
          result = writer.save(dir.Path());
        }
        const auto after = Contents(dir.Path());
        bool all_new = true, all_old = true;
        for (const std::string &file : writer.files) {
          const std::string &now = after.count(file) ? after.at(file) : "(missing)";
          const bool is_old = now == before.at(file), is_new = now == new_bytes.at(file);
          EXPECT_TRUE(is_old || is_new) << file << " holds: " << now;
          all_new &= is_new;
          all_old &= is_old;
        }
        if (!all_new) {
          EXPECT_TRUE(result) << "a file was not written and nobody was told";
        }
        if (!result)
          continue;
        EXPECT_NE(result->find("Cannot write"), std::string::npos) << *result;
        if (!fault.undo_fails_too) {
          for (const auto &[name, bytes] : after)
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " was left behind";
          if (writer.together) {
            EXPECT_TRUE(all_old) << *result;
          }
          // Nothing of the failed save stays: no temporary file, no second name, no copy.
          if (all_old) {
            EXPECT_EQ(after, before) << *result;
          }
        } else if (writer.together && !all_old) {
          // The rollback failed: the user is told where the old bytes are, and they are there.
          EXPECT_NE(result->find("could not be put back"), std::string::npos) << *result;
          std::set<std::string> kept;
          for (const auto &[name, bytes] : after)
            kept.insert(bytes);
          for (const std::string &file : writer.files)
            EXPECT_TRUE(kept.count(before.at(file))) << "the old " << file << " is gone";
        }
      }
  }
}

// A read of an old file that fails while the import saves (the disk failed once: the same file
// read well a moment before, for the list of changes) is an error: the import is refused, no
// file is written and no copy is set aside as if the file were damaged.
TEST(Read_Faults, AReadThatFailsDuringAnImportRefusesItAndKeepsNoCopy) {
  TempDir dir;
  const Writer import = Writers().back();
  ASSERT_STREQ(import.name, "import");
  Write_Old(dir, import, true);
  const auto before = Contents(dir.Path());
  int reads = 0;
  Input_Seam::Set_Hook([&](const fs::path &path) {
    return path.filename() == "DALI2_Access.xml" && ++reads == 2 ? EIO : 0;
  });
  const Save_Result result = import.save(dir.Path());
  Input_Seam::Set_Hook(nullptr);
  ASSERT_EQ(reads, 2) << "the failing read was not reached";
  ASSERT_TRUE(result) << "the import went on over a file it could not read";
  EXPECT_NE(result->find("DALI2_Access.xml"), std::string::npos) << *result;
  EXPECT_NE(result->find(std::strerror(EIO)), std::string::npos) << *result;
  EXPECT_EQ(Contents(dir.Path()), before) << "a file was written or a copy kept";
}

#ifndef _WIN32
// A save killed at any call leaves every file old or new; the next save sweeps what it left.
TEST_P(Save_Faults, AKilledSaveLeavesOldOrNewAndTheNextSaveSweepsItsTemporaryFiles) {
  const bool well_formed = GetParam();
  for (const Writer &writer : Writers()) {
    if (!well_formed && writer.needs_readable_old)
      continue;
    int calls = 0;
    const auto new_bytes = New_Bytes(writer, well_formed, calls);
    for (int at = 0; at < calls; ++at) {
      SCOPED_TRACE(std::string(writer.name) + ", killed at call " + std::to_string(at));
      TempDir dir;
      Write_Old(dir, writer, well_formed);
      const auto before = Contents(dir.Path());
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const Seam seam({at, 0, false, true});
        writer.save(dir.Path());
        ::_exit(1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the fault was not reached";
      const auto after = Contents(dir.Path());
      for (const std::string &file : writer.files) {
        const std::string now = after.count(file) ? after.at(file) : "(missing)";
        EXPECT_TRUE(now == before.at(file) || now == new_bytes.at(file))
            << file << " holds: " << now;
      }
      Save_Seam::Set_Stale_Age_Seconds(0);
      EXPECT_EQ(writer.save(dir.Path()), std::nullopt);
      Save_Seam::Set_Stale_Age_Seconds(2);
      for (const auto &[name, bytes] : Contents(dir.Path()))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " was left behind";
    }
  }
}

#endif

INSTANTIATE_TEST_SUITE_P(OldFiles, Save_Faults, ::testing::Values(true, false),
                         [](const auto &info) {
                           return info.param ? "WellFormed" : "NotWellFormed";
                         });

#ifndef _WIN32
// A small file system of its own, mounted in a mount namespace of this test process only.
class Small_Disk : public ::testing::Test {
protected:
  void SetUp() override {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      GTEST_SKIP() << "no mount namespace may be made here: " << std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk_.Path().c_str(), "tmpfs", 0, "size=400k") != 0)
      GTEST_SKIP() << "no tmpfs may be mounted here: " << std::strerror(errno);
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_)
      ::umount2(disk_.Path().c_str(), MNT_DETACH);
  }
  // Fills the disk until `free_bytes` are left.
  void Leave_Free(std::uintmax_t free_bytes) const {
    const std::uintmax_t available = fs::space(disk_.Path()).available;
    ASSERT_GT(available, free_bytes);
    disk_.Write("filler", std::string(available - free_bytes, 'f'));
  }

  TempDir disk_;
  TempDir outside_;
  bool mounted_ = false;
};

// A project whose DALI2_Access.xml is not well-formed, on a nearly full disk: the copy kept of
// it must not take the room a rollback needs. The import either writes both files (the old
// bytes kept beside) or neither. The sizes are such that a copy of the bytes would take every
// page left once the new DALI_Access.xml is in, and then neither the new DALI2_Access.xml nor
// the old DALI_Access.xml would fit again.
TEST_F(Small_Disk, AnImportOnAFullDiskLosesNoBytes) {
  const fs::path project = disk_ / "P";
  fs::create_directories(project);
  fs::create_directories(outside_ / "empty");
  ASSERT_FALSE(Export_Csv(outside_ / "empty", outside_ / "csv"));
  const std::string old_devices = "<DALI_Access>" + std::string(20 << 10, ' ') + "</DALI_Access>";
  const std::string old_rules = std::string(26 << 10, ' ') + "<DALI2_Access><row>";
  disk_.Write("P/DALI_Access.xml", old_devices);
  disk_.Write("P/DALI2_Access.xml", old_rules);
  Leave_Free(16 << 10);
  const Import_Result result = Import_Csv(project, outside_ / "csv");
  if (result.Ok()) {
    EXPECT_NE(Read_Whole_File(project / "DALI_Access.xml"), old_devices);
    EXPECT_EQ(Read_Whole_File(project / "DALI2_Access.xml.unreadable"), old_rules);
    return;
  }
  EXPECT_FALSE(result.Files_Changed);
  EXPECT_EQ(Read_Whole_File(project / "DALI_Access.xml"), old_devices)
      << Problem_Text(result.Problems[0]);
  EXPECT_EQ(Read_Whole_File(project / "DALI2_Access.xml"), old_rules);
  EXPECT_FALSE(fs::exists(project / "DALI2_Access.xml.unreadable"));
}

// Every single-file writer on a full disk: the old file stays and the reason is the system's.
TEST_F(Small_Disk, EveryWriterOnAFullDiskKeepsTheOldFileAndSaysWhy) {
  for (const Writer &writer : Writers()) {
    SCOPED_TRACE(writer.name);
    const fs::path dir = disk_ / writer.name;
    writer.prepare(dir);
    std::map<std::string, std::string> old;
    for (const std::string &file : writer.files) {
      fs::create_directories((dir / file).parent_path());
      old[file] = "<Old>" + file + "</Old>";
      std::ofstream(dir / file, std::ios::binary) << old[file];
    }
  }
  Leave_Free(0);
  for (const Writer &writer : Writers()) {
    SCOPED_TRACE(writer.name);
    const fs::path dir = disk_ / writer.name;
    const Save_Result result = writer.save(dir);
    ASSERT_TRUE(result);
    EXPECT_NE(result->find("No space left on device"), std::string::npos) << *result;
    for (const std::string &file : writer.files)
      EXPECT_EQ(Read_Whole_File(dir / file), "<Old>" + file + "</Old>");
  }
}

#else
TEST(Save_Faults, KilledSavesAndAFullDisk) {
  GTEST_SKIP() << "the kill trials fork the save and the full disk is a tmpfs in a mount "
                  "namespace; Windows has neither";
}
#endif

} // namespace
