// Changes of several project files (restore, import, compile) under crashes, failing system
// calls, two programs at once and hostile folders: the project and its images are always wholly
// old or wholly new once it is opened again, and a change that was not done is never told done.
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "common/AtomicFile.h"
#include "common/ChangeJournal.h"
#include "common/ProjectLock.h"
#include "common/ProjectXml.h"
#include "core/image/ImageTestSupport.h"
#include "dali/ProjectTables.h"
#include "exchange/ProjectExchange.h"
#include "history/RestoreRecord.h"
#include "history/UpdateHistory.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string Par_Gen(const std::string &ip4) {
  return ParGen_File("<MTCPs_IP4>" + ip4 + "</MTCPs_IP4>");
}
std::string Devices(int device) {
  return "<DALI_Access><DALI_ID_DEVICE_" + std::to_string(device) + ">1</DALI_ID_DEVICE_" +
         std::to_string(device) + "></DALI_Access>";
}
std::string Rules(int channel) {
  return Dali2_File(Enabled_Rule("DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"" +
                                 std::to_string(channel) +
                                 "\" Instance=\"2\" Command=\"9\" TimeSend=\"100\" "
                                 "TimeOut=\"500\" Function=\"0\" Position=\"3\""));
}

const char *const Watched[] = {"ParGen.xml",   "DALI_Access.xml",      "DALI2_Access.xml",
                               "bin/bank.bin", "bin/bank_ESP32_1.bin", "bin/bank_ESP32_2.bin"};

// The project files and images, "(none)" for a missing one.
using State = std::map<std::string, std::string>;
State State_Of(const fs::path &project) {
  State state;
  for (const char *name : Watched)
    state[name] = Read_Whole_File(project / name).value_or("(none)");
  return state;
}

void Set_State(const Test_Project &project, const std::string &ip4, int device, int channel) {
  project.Write("ParGen.xml", Par_Gen(ip4));
  project.Write("DALI_Access.xml", Devices(device));
  if (channel)
    project.Write("DALI2_Access.xml", Rules(channel));
  else
    fs::remove(project.Path() / "DALI2_Access.xml");
}

// One change of several files, made ready in a fresh project.
struct Change {
  const char *Name;
  // Makes the project's old state (and what the change needs).
  std::function<void(const Test_Project &, const fs::path &scratch)> Prepare;
  // Makes the change; true when it says it was done.
  std::function<bool(const Test_Project &, const fs::path &scratch)> Run;
};

const Change Changes[] = {
    {"restore",
     [](const Test_Project &project, const fs::path &) {
       // The record lacks DALI2_Access.xml: the restore removes it.
       Set_State(project, "1", 5, 0);
       ASSERT_TRUE(project.Compile().Ok());
       ASSERT_EQ(Record_Update(project.Path(), {"10.0.0.1", 0, true, "exit status 0"}),
                 std::nullopt);
       Set_State(project, "2", 7, 4);
     },
     [](const Test_Project &project, const fs::path &) {
       return Restore_Record(project.Path(), 1).Ok;
     }},
    {"import",
     [](const Test_Project &project, const fs::path &scratch) {
       Test_Project source;
       Set_State(source, "1", 9, 6);
       ASSERT_EQ(Export_Csv(source.Path(), scratch / "csv"), std::nullopt);
       Set_State(project, "1", 5, 4);
     },
     [](const Test_Project &project, const fs::path &scratch) {
       return Import_Csv(project.Path(), scratch / "csv").Written;
     }},
    {"compile",
     [](const Test_Project &project, const fs::path &) {
       Set_State(project, "1", 5, 4);
       ASSERT_TRUE(project.Compile().Ok());
       Set_State(project, "2", 7, 6);
     },
     [](const Test_Project &project, const fs::path &) { return project.Compile().Ok(); }},
};

void PrintTo(const Change &change, std::ostream *out) {
  *out << change.Name;
}

struct Old_And_New {
  State Old, New;
};

Old_And_New States_Of(const Change &change) {
  Test_Project project;
  TempDir scratch;
  change.Prepare(project, scratch.Path());
  Old_And_New states{State_Of(project.Path()), {}};
  EXPECT_TRUE(change.Run(project, scratch.Path())) << change.Name;
  states.New = State_Of(project.Path());
  EXPECT_NE(states.Old, states.New) << change.Name;
  return states;
}

const char *Which(const State &state, const Old_And_New &states) {
  return state == states.Old ? "old" : state == states.New ? "new" : "mixed";
}

struct Hook_Guard {
  ~Hook_Guard() { Save_Seam::Set_Hook(nullptr); }
};

class ProjectChange : public ::testing::TestWithParam<Change> {};

// Every system call of the change fails in turn, with each error: a change that says it was done
// is wholly new; one that failed is wholly old, or, when it says files could not be put back, is
// made whole by the next opening of the project.
TEST_P(ProjectChange, EveryFailingCallLeavesOldOrNewAndIsTold) {
  const Change &change = GetParam();
  const Old_And_New states = States_Of(change);
  Hook_Guard guard;
  for (const int error : {EIO, ENOSPC, EACCES}) {
    for (int fail_at = 1;; ++fail_at) {
      Test_Project project;
      TempDir scratch;
      change.Prepare(project, scratch.Path());
      int calls = 0;
      Save_Seam::Set_Hook([&](std::string_view) { return ++calls == fail_at ? error : 0; });
      const bool done = change.Run(project, scratch.Path());
      Save_Seam::Set_Hook(nullptr);
      const State after = State_Of(project.Path());
      const std::string at = std::string(change.Name) + ", call " + std::to_string(fail_at) +
                             " fails with " + std::strerror(error);
      if (done) {
        EXPECT_STREQ(Which(after, states), "new") << at;
      }
      // A journal that could not be removed after the last rename is finished as it stands.
      EXPECT_EQ(Finish_Interrupted_Change_Of(project.Path()), std::nullopt) << at;
      EXPECT_STREQ(Which(State_Of(project.Path()), states), done ? "new" : "old") << at;
      EXPECT_FALSE(fs::exists(project.Path() / Change_Journal_Name)) << at;
      if (calls < fail_at)
        break; // the change made fewer calls: every one has failed once
    }
  }
}

#ifndef _WIN32
// The program is killed before each system call of the change in turn, then before each call of
// the recovery too: once the project is opened, it is wholly old or wholly new.
TEST_P(ProjectChange, AKillAtAnyPointLeavesOldOrNewOnceOpened) {
  const Change &change = GetParam();
  const Old_And_New states = States_Of(change);
  const auto killed_at = [](int kill_at, const std::function<void()> &work) {
    const pid_t child = ::fork();
    if (child == 0) {
      int calls = 0;
      Save_Seam::Set_Hook([&](std::string_view) {
        if (++calls == kill_at)
          ::_exit(77); // no clean-up runs, as after SIGKILL
        return 0;
      });
      work();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 77;
  };
  int points = 0;
  for (int kill_at = 1;; ++kill_at) {
    Test_Project project;
    TempDir scratch;
    change.Prepare(project, scratch.Path());
    if (!killed_at(kill_at, [&] { change.Run(project, scratch.Path()); }))
      break;
    ++points;
    const std::string at = std::string(change.Name) + ", killed at call " + std::to_string(kill_at);
    // The recovery is killed too, at each of its calls, before it runs to its end.
    for (int recovery_kill = 1;; ++recovery_kill)
      if (!killed_at(recovery_kill, [&] { Finish_Interrupted_Change_Of(project.Path()); }))
        break;
    EXPECT_EQ(Finish_Interrupted_Change_Of(project.Path()), std::nullopt) << at;
    EXPECT_STRNE(Which(State_Of(project.Path()), states), "mixed") << at;
    EXPECT_FALSE(fs::exists(project.Path() / Change_Journal_Name)) << at;
  }
  EXPECT_GT(points, 5) << change.Name;
}
#endif

INSTANTIATE_TEST_SUITE_P(Changes, ProjectChange, ::testing::ValuesIn(Changes),
                         [](const auto &info) { return std::string(info.param.Name); });

// A journal is read from the project folder, which users receive by mail: one that names files
// outside the project changes nothing.
TEST(ChangeJournal, AJournalNamingFilesOutsideTheProjectIsRefused) {
  TempDir outer;
  const fs::path project = outer.Path() / "P";
  fs::create_directories(project);
  const fs::path victim = outer.Write("victim.txt", "mine");
  outer.Write("victim.txt.tmp-abcdef", "theirs");
  for (const std::string target : {"../victim.txt", "/etc/passwd", "sub/../../victim.txt"}) {
    outer.Write("P/" + std::string(Change_Journal_Name),
                Journal_Document({{target, "victim.txt.tmp-abcdef", "", Content_Hash("theirs")}}));
    const auto problem = Finish_Interrupted_Change(project);
    ASSERT_TRUE(problem) << target;
    EXPECT_NE(problem->find("names a file it may not change"), std::string::npos) << *problem;
    EXPECT_EQ(Read_Whole_File(victim), "mine");
  }
  // A well-formed journal whose new file is there is finished; one whose new file is lost is
  // undone.
  Test_Project p;
  p.Write("ParGen.xml", "old");
  p.Write("ParGen.xml.tmp-aaaaaa", "new");
  p.Write(Change_Journal_Name,
          Journal_Document({{"ParGen.xml", "ParGen.xml.tmp-aaaaaa", "", Content_Hash("new")}}));
  EXPECT_EQ(Finish_Interrupted_Change(p.Path()), std::nullopt);
  EXPECT_EQ(Read_Whole_File(p.Path() / "ParGen.xml"), "new");
  EXPECT_FALSE(fs::exists(p.Path() / Change_Journal_Name));
  // Readers finish it too before they read: the history listing, the tables of an export.
  for (const auto &read : std::vector<std::function<void()>>{[&] { List_Update_History(p.Path()); },
                                                             [&] {
                                                               Project_Tables tables;
                                                               Load_Project_Tables(p.Path(),
                                                                                   tables);
                                                             }}) {
    p.Write("ParGen.xml", "old");
    p.Write("ParGen.xml.tmp-bbbbbb", "newer");
    p.Write(Change_Journal_Name,
            Journal_Document({{"ParGen.xml", "ParGen.xml.tmp-bbbbbb", "", Content_Hash("newer")}}));
    read();
    EXPECT_EQ(Read_Whole_File(p.Path() / "ParGen.xml"), "newer");
    EXPECT_FALSE(fs::exists(p.Path() / Change_Journal_Name));
  }
}

#ifndef _WIN32
// A project file that is a link leading out of the project is never written through, by any
// writer; a link inside the project is.
TEST(ProjectChangeLinks, ALinkLeadingOutsideTheProjectIsRefusedNamingItsTarget) {
  TempDir outside;
  const fs::path victim = outside.Write("bashrc", "keep me");
  {
    Test_Project project;
    Set_State(project, "1", 5, 4);
    fs::remove(project.Path() / "ParGen.xml");
    fs::create_symlink(victim, project.Path() / "ParGen.xml");
    const auto failure = Save_Project_Xml(project.Path() / "ParGen.xml", "<Par_Gen/>", 0);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find(victim.string()), std::string::npos) << *failure;
    EXPECT_NE(failure->find("outside the project folder"), std::string::npos) << *failure;
  }
  {
    // A restore that would write the record's ParGen.xml through the link.
    Test_Project project;
    Set_State(project, "1", 5, 4);
    ASSERT_TRUE(project.Compile().Ok());
    ASSERT_EQ(Record_Update(project.Path(), {"10.0.0.1", 0, true, "exit status 0"}), std::nullopt);
    fs::remove(project.Path() / "ParGen.xml");
    fs::create_symlink(victim, project.Path() / "ParGen.xml");
    const Restore_Result restore = Restore_Record(project.Path(), 1);
    EXPECT_FALSE(restore.Ok);
    EXPECT_NE(restore.Problem.find("outside the project folder"), std::string::npos)
        << restore.Problem;
    EXPECT_EQ(Read_Whole_File(project.Path() / "DALI2_Access.xml"), Rules(4));
  }
  {
    // Compile with bin a link to a folder elsewhere.
    Test_Project project;
    Set_State(project, "1", 5, 4);
    fs::remove(project.Bin());
    fs::create_directory_symlink(outside.Path(), project.Bin());
    const Compile_Result result = project.Compile();
    EXPECT_EQ(result.Status, Compile_Status::Cannot_Write_Image);
    EXPECT_NE(result.Message.find("outside the project folder"), std::string::npos)
        << result.Message;
    EXPECT_FALSE(fs::exists(outside.Path() / "bank.bin"));
    EXPECT_FALSE(fs::exists(outside.Path() / Compiled_From_Folder));
  }
  EXPECT_EQ(Read_Whole_File(victim), "keep me");
  {
    // Inside the project a link is saved through, as before.
    Test_Project project;
    project.Write("kept/ParGen.xml", Par_Gen("1"));
    fs::create_symlink("kept/ParGen.xml", project.Path() / "ParGen.xml");
    EXPECT_EQ(Save_Project_Xml(project.Path() / "ParGen.xml", Par_Gen("2"), 0), std::nullopt);
    EXPECT_EQ(Read_Whole_File(project.Path() / "kept/ParGen.xml"), Par_Gen("2"));
    EXPECT_TRUE(fs::is_symlink(project.Path() / "ParGen.xml"));
  }
}

// Another program holds the project: a change waits a moment, then refuses and names why; the
// lock goes with the program that held it, however it ended.
TEST(ProjectLockTest, ASecondWriterWaitsThenRefusesAndADeadHolderReleases) {
  Test_Project project;
  Set_State(project, "1", 5, 4);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const Project_Lock lock(project.Path());
    const char held = lock.Held() ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  {
    const Project_Lock second(project.Path(), std::chrono::milliseconds(100));
    EXPECT_FALSE(second.Held());
    EXPECT_NE(second.Problem().find("the project is being changed by another program"),
              std::string::npos)
        << second.Problem();
  }
  const State before = State_Of(project.Path());
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  const Project_Lock after(project.Path(), std::chrono::milliseconds(100));
  EXPECT_TRUE(after.Held()) << after.Problem();
  // Held twice by one program: a change inside another change.
  EXPECT_TRUE(project.Compile().Ok());
  EXPECT_EQ(State_Of(project.Path())["ParGen.xml"], before.at("ParGen.xml"));
}

// Two programs restore two records of one project at the same moment, and a third compiles: the
// project ends as one record wholly, and the images are those of one state of the project.
TEST(ProjectLockTest, TwoRestoresAndACompileAtOnceNeverMixTwoVersions) {
  for (int round = 0; round < 10; ++round) {
    Test_Project project;
    Set_State(project, "1", 5, 4);
    ASSERT_TRUE(project.Compile().Ok());
    ASSERT_EQ(Record_Update(project.Path(), {"10.0.0.1", 0, true, "exit status 0"}), std::nullopt);
    const State first = State_Of(project.Path());
    Set_State(project, "2", 7, 0);
    ASSERT_TRUE(project.Compile().Ok());
    ASSERT_EQ(Record_Update(project.Path(), {"10.0.0.2", 0, true, "exit status 0"}), std::nullopt);
    const State second = State_Of(project.Path());
    std::vector<pid_t> children;
    for (const std::function<bool()> &work :
         std::vector<std::function<bool()>>{[&] { return Restore_Record(project.Path(), 1).Ok; },
                                            [&] { return Restore_Record(project.Path(), 2).Ok; },
                                            [&] { return project.Compile().Ok(); }}) {
      const pid_t child = ::fork();
      if (child == 0)
        ::_exit(work() ? 0 : 1);
      children.push_back(child);
    }
    for (const pid_t child : children)
      ::waitpid(child, nullptr, 0);
    // The project files are one record's and the images those of one state of the project
    // (the compile ran before, between or after the restores).
    const auto part = [](const State &state, bool images) {
      State kept;
      for (const auto &[name, bytes] : state)
        if (name.starts_with("bin/") == images)
          kept[name] = bytes;
      return kept;
    };
    const State after = State_Of(project.Path());
    EXPECT_TRUE(part(after, false) == part(first, false) ||
                part(after, false) == part(second, false))
        << "round " << round;
    EXPECT_TRUE(part(after, true) == part(first, true) || part(after, true) == part(second, true))
        << "round " << round;
  }
}
#endif

} // namespace
