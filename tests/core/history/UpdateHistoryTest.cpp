/*
 * Tests the project's update history: each recorded update becomes a folder under the project's
 * history folder holding the three compiled images, the project files they came from and a
 * record.xml manifest. The fixture writes three project files in SetUp. Update compiles into bin
 * and then records, so a test builds history by calling it in order. Records are numbered from the
 * oldest and listed newest first. Changes_Since_Last_Update and the one-line summary compare the
 * project, compiled in memory, with the last update that ended well, while a restore first keeps
 * the present state as a new record, so numbers only grow.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "core/image/ImageTestSupport.h"
#include "history/HistoryCompare.h"
#include "history/RestoreRecord.h"
#include "history/UpdateHistory.h"
#include "image/CompileProject.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

namespace fs = std::filesystem;

namespace {

// Fixture content for DALI_Access.xml; restore tests compare the restored file with this exact
// string, so editing it changes what a restore must bring back.
const std::string Dali_Access = "<DALI_Access><DALI_ID_DEVICE_5>1</DALI_ID_DEVICE_5></DALI_Access>";
// One enabled rule, kept as a string so the record's copy of DALI2_Access.xml can be checked byte
// for byte.
const std::string Dali2_Access =
    Dali2_File(Enabled_Rule("DeviceSensor=\"Sensor\" Type=\"Push Button\" ChannelNumber=\"5\" "
                            "Instance=\"2\" Command=\"9\" TimeSend=\"100\" TimeOut=\"500\" "
                            "Function=\"0\" Position=\"3\""));

std::string Par_Gen(const std::string &ip4) {
  return ParGen_File("<MTCPs_IP4>" + ip4 + "</MTCPs_IP4>");
}

// Each test gets a fresh Test_Project, so history numbering starts at 1 in every test.
struct UpdateHistoryTest : ::testing::Test {
  Test_Project project;

  // All three project files exist before any test body runs; tests that need a file gone remove it
  // themselves after SetUp.
  void SetUp() override {
    project.Write("ParGen.xml", Par_Gen("77"));
    project.Write("DALI_Access.xml", Dali_Access);
    project.Write("DALI2_Access.xml", Dali2_Access);
  }
  fs::path History() const { return History_Dir(project.Path()); }
  // Compiles into bin, as Update Device UDP does, then records the update.
  void Update(int option = 0, const std::string &address = "127.0.0.1") {
    // A fatal assertion here returns only from this helper, not from the test; the test goes on,
    // and its own later checks then fail.
    ASSERT_TRUE(Compile_Project(project.Files(), project.Bin()).Ok());
    // Record_Update gives std::nullopt on success and a message otherwise; the second and fourth
    // fields become the manifest's Update_Option and Updater_Ending.
    ASSERT_EQ(Record_Update(project.Path(), {address, option, true, "exit status 0"}),
              std::nullopt);
  }
  Update_History List() const { return List_Update_History(project.Path()); }
  // A fresh English table is built on every call, so tests that change nothing else always compare
  // against the default texts.
  std::string Line() const {
    MessageTable english;
    Build_Default_Messages(english);
    return History_Line(Changes_Since_Last_Update(project.Path()), english);
  }
};

// One update to a given address with option 2, then every field of the manifest and every kept
// file is checked against what was sent and compiled.
TEST_F(UpdateHistoryTest, RecordKeepsWhatWasSentAndTheProjectFiles) {
  Update(2, "192.168.2.205");
  const Update_History history = List();
  ASSERT_EQ(history.Records.size(), 1u);
  EXPECT_TRUE(history.Skipped.empty());
  const History_Entry &entry = history.Records[0];
  EXPECT_EQ(entry.Number, 1);
  EXPECT_TRUE(Is_Record_Name(entry.Name)) << entry.Name;
  EXPECT_EQ(entry.Manifest.Device_Address, "192.168.2.205");
  EXPECT_EQ(entry.Manifest.Update_Option, 2);
  EXPECT_EQ(entry.Manifest.Configurator_Version, "1.401");
  EXPECT_EQ(entry.Manifest.Updater_Ending, "exit status 0");
  // Only the length of the stored time is checked, not its value, so the test does not depend on
  // the clock.
  EXPECT_EQ(entry.Manifest.Local_Time.size(), 19u);

  std::string problem;
  const auto content = Read_Record(project.Path(), entry, true, problem);
  ASSERT_TRUE(content) << problem;
  // The record's images must equal the bin files the compile just wrote, which is what the updater
  // sends.
  EXPECT_EQ(content->Images.Bank, Read_Bin(project, "bank.bin"));
  EXPECT_EQ(content->Images.Esp32_1, Read_Bin(project, "bank_ESP32_1.bin"));
  EXPECT_EQ(content->Images.Esp32_2, Read_Bin(project, "bank_ESP32_2.bin"));
  EXPECT_EQ(content->Project_Files.at("ParGen.xml"), Par_Gen("77"));
  EXPECT_EQ(content->Project_Files.at("DALI2_Access.xml"), Dali2_Access);
  // Nothing but the record's folder was left in history/.
  EXPECT_EQ(std::distance(fs::directory_iterator(History()), fs::directory_iterator()), 1);
}

// With no history folder at all, listing, comparison, the line and a restore must all give an
// empty or refused answer rather than fail.
TEST_F(UpdateHistoryTest, NoRecordsNoLine) {
  // A project copied without its records, or never updated.
  EXPECT_TRUE(List().Records.empty());
  EXPECT_FALSE(Changes_Since_Last_Update(project.Path()).Last);
  EXPECT_EQ(Line(), "");
  // Record 1 does not exist, so the restore is refused and nothing is written.
  EXPECT_FALSE(Restore_Record(project.Path(), 1).Ok);
}

TEST_F(UpdateHistoryTest, UnchangedThenChangedSince) {
  Update();
  // The expected line is built from the stored time through Display_Time, so the test holds
  // whatever the time of the run.
  const std::string when = Display_Time(List().Records[0].Manifest.Local_Time);
  EXPECT_EQ(Line(), "Updated " + when + " to 127.0.0.1 - unchanged since");

  // ParGen.xml changes only in its IP address, so the comparison must report exactly one change.
  project.Write("ParGen.xml", Par_Gen("78"));
  const Since_Last_Update since = Changes_Since_Last_Update(project.Path());
  ASSERT_TRUE(since.Changes) << since.Problem;
  ASSERT_EQ(since.Changes->size(), 1u);
  EXPECT_EQ(Change_Text((*since.Changes)[0]), "parameter IP address: 192.168.0.77 -> 192.168.0.78");
  EXPECT_EQ(Line(), "Updated " + when + " to 127.0.0.1 - changed since (1 change)");

  // DALI_Access.xml loses device 5: one more change, making two in all.
  project.Write("DALI_Access.xml", "<DALI_Access/>");
  EXPECT_EQ(Line(), "Updated " + when + " to 127.0.0.1 - changed since (2 changes)");

  // The image files in bin do not matter: the project is compiled in memory.
  fs::remove_all(project.Bin());
  EXPECT_EQ(Line(), "Updated " + when + " to 127.0.0.1 - changed since (2 changes)");
  // A project file that is not well-formed cannot be compiled, so the line says it cannot be
  // compared instead of giving a count.
  project.Write("ParGen.xml", "<ParGen>");
  EXPECT_EQ(Line(), "Updated " + when + " to 127.0.0.1 - the project cannot be compared now");
}

TEST_F(UpdateHistoryTest, FirmwareOnlyUpdateLeavesTheConfigurationOnTheDevice) {
  Update(0, "10.0.0.1");
  project.Write("ParGen.xml", Par_Gen("78"));
  Update(1, "10.0.0.2");
  const Since_Last_Update since = Changes_Since_Last_Update(project.Path());
  ASSERT_TRUE(since.Last);
  EXPECT_EQ(since.Last->Manifest.Device_Address, "10.0.0.1");
  ASSERT_TRUE(since.Changes);
  EXPECT_EQ(since.Changes->size(), 1u);
}

// Three updates in order: index 0 is the newest with number 3, index 2 the oldest with number 1.
TEST_F(UpdateHistoryTest, NewestFirstNumberedFromTheOldest) {
  for (const char *address : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
    Update(0, address);
  const Update_History history = List();
  ASSERT_EQ(history.Records.size(), 3u);
  EXPECT_EQ(history.Records[0].Manifest.Device_Address, "10.0.0.3");
  EXPECT_EQ(history.Records[0].Number, 3);
  EXPECT_EQ(history.Records[2].Manifest.Device_Address, "10.0.0.1");
  EXPECT_EQ(history.Records[2].Number, 1);
}

// A record name is a date, a dash and a time, with an optional suffix: "-2" and "-999" pass, while
// "-0", a leading zero, an empty suffix, four digits, other separators, path parts and stray
// characters are refused.
TEST(RecordNames, OnlyDateTimeAndASecondNumber) {
  for (const char *name : {"20261212-140312", "20261212-140312-2", "20261212-140312-999"})
    EXPECT_TRUE(Is_Record_Name(name)) << name;
  for (const char *name : {"", "..", "20261212-140312-0", "20261212-140312-02", "20261212-140312-",
                           "20261212-140312-1000", "2026121-1403120", "20261212_140312",
                           "20261212-140312/..", "x20261212-140312", "20261212-14031a"})
    EXPECT_FALSE(Is_Record_Name(name)) << name;
}

// Each way a record can be damaged or foreign: it is left out with a note, the others are
// listed, and the next update is recorded as usual.
TEST_F(UpdateHistoryTest, DamagedAndForeignRecordsAreLeftOutWithANote) {
  // One good record is made, then copied under other names and damaged in a different way each
  // time.
  Update(0, "10.0.0.1");
  const std::string good = List().Records[0].Name;
  const fs::path good_dir = History() / good;
  // Copies the whole good record folder under a new name in history/ and returns its path for the
  // damage step.
  const auto copy_as = [&](const std::string &name) {
    fs::copy(good_dir, History() / name);
    return History() / name;
  };
  struct Case {
    std::string name;
    std::function<void(const fs::path &)> damage;
    std::string reason;
  } cases[] = {
      {"20250101-000001", [](const fs::path &d) { fs::remove(d / "bank.bin"); },
       "its bank.bin is missing"},
      {"20250101-000002", [](const fs::path &d) { fs::resize_file(d / "bank_ESP32_2.bin", 100); },
       "its bank_ESP32_2.bin has 100 bytes, not the 8448 recorded"},
      {"20250101-000003",
       [](const fs::path &d) { Write_File_Atomically(d / "record.xml", "<CF20431_Update"); },
       "its record.xml is not well-formed XML"},
      {"20250101-000004",
       [](const fs::path &d) { Write_File_Atomically(d / "record.xml", "<Other format=\"1\"/>"); },
       "is no update record of this program"},
      {"20250101-000005",
       [](const fs::path &d) {
         // 17 is the length of name="ParGen.xml", so the whole attribute is replaced by one naming
         // a path outside the record.
         auto manifest = *Read_Whole_File(d / "record.xml");
         manifest.replace(manifest.find("name=\"ParGen.xml\""), 17, "name=\"../ParGen.xml\"");
         Write_File_Atomically(d / "record.xml", manifest);
       },
       "names a file \"../ParGen.xml\" that a record does not hold"},
      {"20250101-000006", [](const fs::path &d) { fs::remove(d / "record.xml"); },
       "its record.xml is missing"},
      {"not-a-record", [](const fs::path &) {}, "the name is no record name of this program"},
  };
  // Each case's damage is applied to its own copy, so every copy has exactly one fault.
  for (const Case &c : cases)
    c.damage(copy_as(c.name));
#ifndef _WIN32
  // A link named like a record, pointing at a record elsewhere (Windows: links need a privilege).
  fs::create_directory_symlink(good_dir, History() / "20250101-000007");
  // A record whose manifest is a link: any file of the disk could pass for one.
  const fs::path linked_manifest = copy_as("20250101-000009");
  // The manifest is replaced by a link to the good record's manifest: its content is valid, so
  // only the check on links can refuse it.
  fs::remove(linked_manifest / "record.xml");
  fs::create_symlink(good_dir / "record.xml", linked_manifest / "record.xml");
#endif
  // A hidden folder: a record being written, left out silently.
  copy_as(".new-20250101-000008");

  // Only the undamaged record is listed, and it keeps number 1.
  const Update_History history = List();
  ASSERT_EQ(history.Records.size(), 1u);
  EXPECT_EQ(history.Records[0].Name, good);
  EXPECT_EQ(history.Records[0].Number, 1);
#ifndef _WIN32
  // The two link cases exist only where they were made.
  const size_t links = 2;
#else
  const size_t links = 0;
#endif
  // The hidden folder is not counted: a folder being written is left out without a note.
  ASSERT_EQ(history.Skipped.size(), std::size(cases) + links);
  for (const Case &c : cases) {
    const auto found = std::find_if(history.Skipped.begin(), history.Skipped.end(),
                                    [&](const Skipped_Record &s) { return s.Name == c.name; });
    ASSERT_NE(found, history.Skipped.end()) << c.name;
    // Reasons are matched as substrings, so a reason may carry more text after the expected words.
    EXPECT_NE(found->Reason.find(c.reason), std::string::npos) << c.name << ": " << found->Reason;
  }
#ifndef _WIN32
  const auto link =
      std::find_if(history.Skipped.begin(), history.Skipped.end(),
                   [](const Skipped_Record &s) { return s.Name == "20250101-000007"; });
  ASSERT_NE(link, history.Skipped.end());
  EXPECT_EQ(link->Reason, "it is a link, not a record folder");
  const auto manifest_link =
      std::find_if(history.Skipped.begin(), history.Skipped.end(),
                   [](const Skipped_Record &s) { return s.Name == "20250101-000009"; });
  ASSERT_NE(manifest_link, history.Skipped.end());
  EXPECT_EQ(manifest_link->Reason, "its record.xml is a link, not a file of the record");
#endif

  // Damaged neighbours do not stop a new update from being recorded and taken as the last one.
  Update(0, "10.0.0.2");
  EXPECT_EQ(List().Records.size(), 2u);
  EXPECT_EQ(Changes_Since_Last_Update(project.Path()).Last->Manifest.Device_Address, "10.0.0.2");
}

// A history folder that is a link (to another project's records, or anywhere) or no folder at all
// is not this project's history: the listing says so instead of "never updated", and no record
// is read from it, restored from it or written into it.
TEST_F(UpdateHistoryTest, AHistoryFolderThatIsALinkOrNoFolderIsNeitherReadNorWritten) {
#ifndef _WIN32
  // A second project with one record of its own, whose history folder becomes the target of this
  // project's link.
  Test_Project other;
  other.Write("ParGen.xml", Par_Gen("9"));
  ASSERT_TRUE(Compile_Project(other.Files(), other.Bin()).Ok());
  ASSERT_EQ(Record_Update(other.Path(), {"10.0.0.9", 0, true, "exit status 0"}), std::nullopt);
  // This project's history folder is now a link to the other project's folder.
  fs::create_directory_symlink(History_Dir(other.Path()), History());
  Update_History history = List();
  EXPECT_TRUE(history.Records.empty());
  EXPECT_NE(history.Problem.find("is a link, not the project's own history folder"),
            std::string::npos)
      << history.Problem;
  // The restore is refused with the very same message the listing gives.
  const Restore_Result restore = Restore_Record(project.Path(), 1);
  EXPECT_FALSE(restore.Ok);
  EXPECT_EQ(restore.Problem, history.Problem);
  ASSERT_TRUE(Compile_Project(project.Files(), project.Bin()).Ok());
  // Record_Update returns the failure message instead of writing through the link.
  const auto failure = Record_Update(project.Path(), {"127.0.0.1", 0, true, "exit status 0"});
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("is a link"), std::string::npos) << *failure;
  // The other project still has one record: nothing was written through the link.
  EXPECT_EQ(List_Update_History(other.Path()).Records.size(), 1u)
      << "a record was written into the other project";
  // std::filesystem::remove on a link removes the link itself, not the folder it points at.
  fs::remove(History());
#endif
  // Runs on every platform: a plain file where the history folder belongs.
  Write_File_Atomically(History(), "not a folder");
  const Update_History in_place = List();
  EXPECT_TRUE(in_place.Records.empty());
  EXPECT_NE(in_place.Problem.find("is not a folder"), std::string::npos) << in_place.Problem;
}

// An update whose updater did not end well is kept (it is history), but the device is taken to
// hold what the last update that ended well sent, and the line says the newer one failed.
TEST_F(UpdateHistoryTest, AFailedUpdateIsKeptButNotTakenForWhatIsOnTheDevice) {
  Update(0, "10.0.0.1");
  project.Write("ParGen.xml", Par_Gen("78"));
  ASSERT_TRUE(Compile_Project(project.Files(), project.Bin()).Ok());
  // Same compile as an update, but the updater's ending is "exit status 3", so this record counts
  // as not ending well.
  ASSERT_EQ(Record_Update(project.Path(), {"10.0.0.2", 0, true, "exit status 3"}), std::nullopt);
  ASSERT_EQ(List().Records.size(), 2u);
  const Since_Last_Update since = Changes_Since_Last_Update(project.Path());
  ASSERT_TRUE(since.Last);
  EXPECT_EQ(since.Last->Manifest.Device_Address, "10.0.0.1");
  ASSERT_TRUE(since.Failed);
  EXPECT_EQ(since.Failed->Manifest.Device_Address, "10.0.0.2");
  ASSERT_TRUE(since.Changes) << since.Problem;
  EXPECT_FALSE(since.Changes->empty()) << "compared with the failed update, not the one before";
  EXPECT_NE(Line().find(" - The update of "), std::string::npos) << Line();
  EXPECT_NE(Line().find("to 10.0.0.2 did not end well (exit status 3)"), std::string::npos)
      << Line();
  // The overload taking an existing listing must pick the same Last and Failed records as the one
  // that lists on its own.
  const Since_Last_Update listed = Changes_Since_Last_Update(project.Path(), List());
  ASSERT_TRUE(listed.Last && listed.Failed);
  EXPECT_EQ(listed.Last->Name, since.Last->Name);
  EXPECT_EQ(listed.Failed->Name, since.Failed->Name);

  // An update that ends well is what the device holds again.
  Update(0, "10.0.0.3");
  // After an update that ends well, it becomes Last and no failed update is reported.
  const Since_Last_Update after = Changes_Since_Last_Update(project.Path());
  ASSERT_TRUE(after.Last);
  EXPECT_EQ(after.Last->Manifest.Device_Address, "10.0.0.3");
  EXPECT_FALSE(after.Failed);
}

// A kept file of the right size but other content must be refused wherever records are used.
TEST_F(UpdateHistoryTest, AlteredFileOfTheRightSizeIsNotUsed) {
  Update();
  const History_Entry entry = List().Records[0];
  const fs::path bank = History() / entry.Name / "bank.bin";
  std::string bytes = *Read_Whole_File(bank);
  // One bit flipped at byte 100 keeps the size, so a size check alone would not catch it.
  bytes[100] ^= 1;
  Write_File_Atomically(bank, bytes);
  std::string problem;
  EXPECT_FALSE(Read_Record(project.Path(), entry, false, problem));
  EXPECT_NE(problem.find("its bank.bin is not the file recorded"), std::string::npos) << problem;
  // Left out everywhere with its number and the reason: the listing, the line, diff, restore.
  const Update_History history = List();
  EXPECT_TRUE(history.Records.empty());
  ASSERT_EQ(history.Skipped.size(), 1u);
  // The refused record keeps its number 1 in the skipped list.
  EXPECT_EQ(history.Skipped[0].Number, 1);
  EXPECT_NE(history.Skipped[0].Reason.find("its bank.bin is not the file recorded"),
            std::string::npos)
      << history.Skipped[0].Reason;
  EXPECT_FALSE(Changes_Since_Last_Update(project.Path()).Last);
  bool is_reference = false;
  // "@1" after the project path names record 1 as a diff side; it is refused with the same reason.
  EXPECT_FALSE(Load_Record_Side(project.Path().string() + "@1", is_reference, problem));
  EXPECT_NE(problem.find("record 1 cannot be used: its bank.bin"), std::string::npos) << problem;
  const Restore_Result restore = Restore_Record(project.Path(), 1);
  EXPECT_FALSE(restore.Ok);
  EXPECT_NE(restore.Problem.find("record 1 cannot be restored: its bank.bin"), std::string::npos)
      << restore.Problem;
  // A refused restore keeps no record of the present state, so the lists are unchanged.
  EXPECT_EQ(List().Skipped.size(), 1u) << "a refused restore keeps no record";
  EXPECT_TRUE(List().Records.empty());
}

// Restore first keeps the present state as a new record, then writes the record's files.
TEST_F(UpdateHistoryTest, RestoreKeepsThePresentStateFirst) {
  Update(0, "10.0.0.1");
  // After the update: ParGen.xml edited, DALI2_Access.xml new, DALI_Access.xml gone.
  fs::remove(project.Path() / "DALI2_Access.xml");
  // Record 2 holds ParGen "77" and DALI_Access.xml but no DALI2_Access.xml, so restoring it must
  // delete that file.
  Update(0, "10.0.0.2");
  project.Write("ParGen.xml", Par_Gen("99"));
  project.Write("DALI2_Access.xml", Dali2_File(""));
  fs::remove(project.Path() / "DALI_Access.xml");

  const Restore_Result restored = Restore_Record(project.Path(), 2);
  ASSERT_TRUE(restored.Ok) << restored.Problem;
  // The present state was kept as record 3, after the two updates.
  EXPECT_EQ(restored.Kept_Number, 3);
  EXPECT_EQ(Read_Whole_File(project.Path() / "ParGen.xml"), Par_Gen("77"));
  EXPECT_EQ(Read_Whole_File(project.Path() / "DALI_Access.xml"), Dali_Access);
  EXPECT_FALSE(fs::exists(project.Path() / "DALI2_Access.xml"));

  // The kept record holds what was replaced, and restoring it brings that back.
  const Update_History history = List();
  ASSERT_EQ(history.Records.size(), 3u);
  // The kept record is listed first and marked Before_Restore, not as an update.
  EXPECT_EQ(history.Records[0].Manifest.Kind, Record_Kind::Before_Restore);
  const Restore_Result back = Restore_Record(project.Path(), 3);
  ASSERT_TRUE(back.Ok) << back.Problem;
  EXPECT_EQ(Read_Whole_File(project.Path() / "ParGen.xml"), Par_Gen("99"));
  EXPECT_EQ(Read_Whole_File(project.Path() / "DALI2_Access.xml"), Dali2_File(""));
  EXPECT_FALSE(fs::exists(project.Path() / "DALI_Access.xml"));
  // Restoring the kept record keeps the present state too, as record 4.
  EXPECT_EQ(List().Records.size(), 4u);
  // A kept record is no update: the line still speaks of update 2.
  EXPECT_EQ(Changes_Since_Last_Update(project.Path()).Last->Manifest.Device_Address, "10.0.0.2");
}

// A project file the record does not hold is removed by a restore, unless it is read-only (its
// write bits clear): then it is refused as any write of it is, and nothing is restored.
TEST_F(UpdateHistoryTest, RestoreRefusesToRemoveAReadOnlyFile) {
  // Record 1 will hold no DALI2_Access.xml, so a restore of it must remove that file.
  fs::remove(project.Path() / "DALI2_Access.xml");
  Update(0, "10.0.0.1");
  project.Write("ParGen.xml", Par_Gen("99"));
  project.Write("DALI2_Access.xml", Dali2_Access);
  const fs::path rules = project.Path() / "DALI2_Access.xml";
  // Owner, group and others may only read, so the file's write bits are clear.
  fs::permissions(rules, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Restore_Result restore = Restore_Record(project.Path(), 1);
  EXPECT_FALSE(restore.Ok);
  EXPECT_NE(restore.Problem.find("DALI2_Access.xml"), std::string::npos) << restore.Problem;
  EXPECT_EQ(Read_Whole_File(rules), Dali2_Access);
  // ParGen.xml still holds "99": the refusal comes before any file is written, so nothing is
  // partly restored.
  EXPECT_EQ(Read_Whole_File(project.Path() / "ParGen.xml"), Par_Gen("99"))
      << "the files were not put back as they were";
}

// A diff side is either a plain folder or a project path followed by "@" and a record number or
// "last".
TEST_F(UpdateHistoryTest, RecordsAsDiffSides) {
  Update(0, "10.0.0.1");
  project.Write("ParGen.xml", Par_Gen("78"));
  Update(0, "10.0.0.2");
  const std::string dir = project.Path().string();
  struct Case {
    std::string text;
    bool is_reference;
    std::string error;
  } cases[] = {
      {dir + "@1", true, ""},
      {dir + "@last", true, ""},
      {dir + "@3", true, "has no record 3"},
      {dir + "@x", false, ""},
      {dir, false, ""},
      {dir + "/nothing@1", true, "is not a folder"},
  };
  for (const Case &c : cases) {
    // Starts true so a case that is no reference proves the call sets it to false.
    bool is_reference = true;
    std::string error;
    const auto side = Load_Record_Side(c.text, is_reference, error);
    EXPECT_EQ(is_reference, c.is_reference) << c.text;
    // A side is loaded only for a reference without an error.
    EXPECT_EQ(side.has_value(), c.is_reference && c.error.empty()) << c.text;
    if (!c.error.empty()) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
  }
  bool is_reference = false;
  std::string error;
  const auto first = Load_Record_Side(dir + "@1", is_reference, error);
  const auto last = Load_Record_Side(dir + "@last", is_reference, error);
  // Records 1 and 2 differ only in ParGen.xml's IP address, so the diff has one line.
  const auto lines = Diff_Configurations(*first, *last, error);
  ASSERT_TRUE(lines) << error;
  EXPECT_EQ(lines->size(), 1u);
  // A folder really named with "@" is a folder, not a record.
  fs::create_directory(project.Path() / "p@1");
  const auto real = Load_Record_Side(dir + "/p@1", is_reference, error);
  EXPECT_FALSE(is_reference);
}

// Three table entries are set to texts that differ from the defaults, so the expected strings show
// those texts come from the table.
TEST(ChangeInWords, PlacesAndFieldsAreNamedAsTheWindowsNameThem) {
  using Place = Config_Change::Place;
  using Kind = Config_Change::Kind;
  MessageTable messages;
  Build_Default_Messages(messages);
  messages.Set(2507, "Tempo Invio");
  // The %d in the row pattern receives the change's row number.
  messages.Set(History_Messages::Rules_Row, "Regole riga %d");
  messages.Set(615, "DE:DALI ID Device 5");
  // Builds a change from its fields; Unit defaults to empty and is appended after the new value.
  const auto change = [](Place where, int row, Kind what, const char *field, const char *from,
                         const char *to, const char *unit = "") {
    Config_Change made;
    made.Where = where;
    made.Row = row;
    made.What = what;
    made.Field = field;
    made.From = from;
    made.To = to;
    made.Unit = unit;
    return made;
  };
  Config_Change entry = change(Place::Rule, 4, Kind::Field, "time send", "1", "2", " ms");
  // Row_Is_Entry makes the place read as an entry of a rule rather than a row of the rules table.
  entry.Row_Is_Entry = true;
  const std::pair<Config_Change, const char *> cases[] = {
      {change(Place::Rule, 12, Kind::Field, "time send", "100", "200", " ms"),
       "Regole riga 12: Tempo Invio 100 -> 200 ms"},
      {change(Place::Rule, 1, Kind::Field, "time-out", "5", "6", " ms"),
       "Regole riga 1: TimeOut 5 -> 6 ms"},
      {change(Place::Function, 3, Kind::Field, "target", "DALI Group 3 (66)", "x"),
       "Functions row 3: Channel DALI Group 3 (66) -> x"},
      {change(Place::Function, 3, Kind::Field, "level", "1", "2"),
       "Functions row 3: Brightness 1 -> 2"},
      {change(Place::Rule, 4, Kind::Added, "", "", "Sensor"), "Regole riga 4: added: Sensor"},
      {change(Place::Rule, 5, Kind::Bytes, "byte 3", "00", "01"),
       "Regole riga 5: byte 3: 00 -> 01"},
      {entry, "rule entry 4: Tempo Invio 1 -> 2 ms"},
      {change(Place::Parameter, 0, Kind::Field, "IP address", "1", "2"), "IP ADDRESS: 1 -> 2"},
      {change(Place::Device, 5, Kind::Field, "selected", "no", "yes"),
       "DE:DALI ID Device 5: Enable no -> yes"},
  };
  // On failure the change's plain text is printed, so the failing case can be told apart.
  for (const auto &[made, expected] : cases)
    EXPECT_EQ(Change_In_Words(made, messages), expected) << Change_Text(made);
}

// Only unfinished record folders older than a threshold are removed when an update is recorded.
TEST_F(UpdateHistoryTest, UnfinishedRecordsAreRemovedOnlyWhenStale) {
#ifdef _WIN32
  // Skipped there because no time can be set on a folder, and the stale folder depends on one.
  GTEST_SKIP() << "the C runtime here sets no time on a folder, which makes the stale record";
#endif
  // Two unfinished record folders; only the first is aged.
  fs::create_directories(History() / ".new-20200101-000000-1");
  fs::create_directories(History() / ".new-20200101-000000-2");
  // The first folder's time is set two hours back, so it is stale.
  fs::last_write_time(History() / ".new-20200101-000000-1",
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  Update();
  EXPECT_FALSE(fs::exists(History() / ".new-20200101-000000-1"));
  // The fresh one may belong to another update being written, so it stays.
  EXPECT_TRUE(fs::exists(History() / ".new-20200101-000000-2")) << "another record in progress";
  EXPECT_EQ(List().Records.size(), 1u);
  // The folder that stays is hidden, so it is neither listed nor noted as skipped.
  EXPECT_TRUE(List().Skipped.empty());
}

} // namespace

namespace {

// The record holds the very project files the images were compiled from: an edit after the
// compile, or while the updater runs, is not in it, and a restore of it compiles to its images.
TEST_F(UpdateHistoryTest, ARecordHoldsTheFilesTheImagesWereCompiledFromNotLaterEdits) {
  // The images are compiled from ParGen "11"; the later edits must not reach the record.
  project.Write("ParGen.xml", Par_Gen("11"));
  ASSERT_TRUE(Compile_Project(project.Files(), project.Bin()).Ok());
  project.Write("ParGen.xml", Par_Gen("12")); // edited after the compile, before the update
  std::string problem;
  // The snapshot is taken after the edit to "12", yet must hold the files the images came from.
  const auto snapshot = Take_Update_Snapshot(project.Path(), problem);
  ASSERT_TRUE(snapshot) << problem;
  project.Write("ParGen.xml", Par_Gen("13")); // edited while the updater runs
  // Passing the snapshot makes the record hold it, not the project as it is when the updater ends.
  ASSERT_EQ(Record_Update(project.Path(), {"10.0.0.1", 0, true, "exit status 0"}, *snapshot),
            std::nullopt);
  const History_Entry entry = List().Records.at(0);
  const auto content = Read_Record(project.Path(), entry, true, problem);
  ASSERT_TRUE(content) << problem;
  EXPECT_EQ(content->Project_Files.at("ParGen.xml"), Par_Gen("11"));

  ASSERT_TRUE(Restore_Record(project.Path(), entry.Number).Ok);
  EXPECT_EQ(Read_Whole_File(project.Path() / "ParGen.xml"), Par_Gen("11"));
  // The restored project must compile to the same bank image the record holds.
  EXPECT_EQ(project.Build().Bank, content->Images.Bank) << "the restored project compiles to "
                                                           "other images than the record's";
}

// Images of a version that kept no copies: the project files are taken only when they give
// these images; otherwise the record keeps the images alone, and a restore of it is refused
// rather than emptying the project.
TEST_F(UpdateHistoryTest, ImagesWithoutCopiesTakeTheProjectFilesOnlyWhenTheyCompileToThem) {
  ASSERT_TRUE(Compile_Project(project.Files(), project.Bin()).Ok());
  // Without the copies in bin, the snapshot has to fall back on the project files as they are.
  fs::remove_all(project.Bin() / Compiled_From_Folder);
  std::string problem;
  auto snapshot = Take_Update_Snapshot(project.Path(), problem);
  ASSERT_TRUE(snapshot) << problem;
  // The project still compiles to the images in bin, so its files are taken.
  EXPECT_EQ(snapshot->Files.count("ParGen.xml"), 1u);

  project.Write("ParGen.xml", Par_Gen("99"));
  // After the edit the files no longer compile to those images, so they are left out.
  snapshot = Take_Update_Snapshot(project.Path(), problem);
  ASSERT_TRUE(snapshot) << problem;
  EXPECT_EQ(snapshot->Files.count("ParGen.xml"), 0u);
  // Only the three images are kept.
  EXPECT_EQ(snapshot->Files.size(), 3u) << "the three images";
  ASSERT_EQ(Record_Update(project.Path(), {"10.0.0.1", 0, true, "exit status 0"}, *snapshot),
            std::nullopt);
  const Restore_Result restore = Restore_Record(project.Path(), 1);
  EXPECT_FALSE(restore.Ok);
  // A record without project files is not restored, so the project keeps ParGen "99".
  EXPECT_NE(restore.Problem.find("holds no project files"), std::string::npos) << restore.Problem;
  EXPECT_EQ(Read_Whole_File(project.Path() / "ParGen.xml"), Par_Gen("99"));
}

// A record that cannot be read keeps its number and so do the others: restore 1 restores
// record 1 or refuses, never record 2.
TEST_F(UpdateHistoryTest, ADamagedRecordMovesNoOtherNumber) {
  // Three updates, each with a different ParGen, so each record's content can be told apart.
  Update(0, "10.0.0.1");
  project.Write("ParGen.xml", Par_Gen("2"));
  Update(0, "10.0.0.2");
  project.Write("ParGen.xml", Par_Gen("3"));
  Update(0, "10.0.0.3");
  const Update_History before = List();
  ASSERT_EQ(before.Records.size(), 3u);
  // Record 2's manifest is lost (a sync tool, a copy that lost a file).
  fs::remove(History() / before.Records[1].Name / "record.xml");
  const Update_History after = List();
  ASSERT_EQ(after.Records.size(), 2u);
  EXPECT_EQ(after.Records[0].Number, 3);
  EXPECT_EQ(after.Records[0].Manifest.Device_Address, "10.0.0.3");
  EXPECT_EQ(after.Records[1].Number, 1);
  EXPECT_EQ(after.Records[1].Manifest.Device_Address, "10.0.0.1");
  ASSERT_EQ(after.Skipped.size(), 1u);
  // The skipped record keeps number 2 instead of the others being renumbered.
  EXPECT_EQ(after.Skipped[0].Number, 2);

  const Restore_Result two = Restore_Record(project.Path(), 2);
  EXPECT_FALSE(two.Ok);
  EXPECT_NE(two.Problem.find("record 2 cannot be restored: its record.xml is missing"),
            std::string::npos)
      << two.Problem;
  // The refused restore left the project as it was.
  EXPECT_EQ(Read_Whole_File(project.Path() / "ParGen.xml"), Par_Gen("3"));
  const Restore_Result one = Restore_Record(project.Path(), 1);
  ASSERT_TRUE(one.Ok) << one.Problem;
  // Record 1 holds the fixture's ParGen "77".
  EXPECT_EQ(Read_Whole_File(project.Path() / "ParGen.xml"), Par_Gen("77"));
  // The kept record takes number 4, after the three updates, including the damaged one.
  EXPECT_EQ(one.Kept_Number, 4);
}

} // namespace
