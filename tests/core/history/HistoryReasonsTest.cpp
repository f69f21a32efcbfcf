/*
 * Checks that history reasons, change lines and the notes on skipped records are put into a
 * message table's words. Prefixed_Messages gives a table whose every text begins "DE:", so each
 * translated fragment shows its prefix. A reason the system produced, such as "Permission denied",
 * stays bare. English_Messages must return the English text unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "history/HistoryCompare.h"
#include "history/HistoryReasons.h"
#include "history/UpdateHistory.h"
#include "localisation/Language.h"
#include "support/core/PrefixedMessages.h"
#include "support/core/TempDir.h"

namespace {

// Reasons and updater endings as the core words them, in the words of a language whose every
// text begins "DE:"; a system's reason inside stays as the system gave it.
TEST(HistoryReasonsTest, ReasonsSpeakTheTableAndKeepTheSystemsWords) {
  const MessageTable german = Prefixed_Messages();
  const struct {
    const char *english, *words;
  } cases[] = {
      {"exit status 0", "DE:exit status 0"},
      {"ended by signal 9", "DE:ended by signal 9"},
      {"still running after 150 s", "DE:still running after 150 s"},
      {"not started: wine is needed", "DE:not started: DE:wine is needed"},
      {"not started: Permission denied", "DE:not started: Permission denied"},
      {"its record.xml is missing", "DE:its record.xml is missing"},
      {"its bank.bin cannot be read: Input/output error",
       "DE:its bank.bin cannot be read: Input/output error"},
      {"its bank.bin has 12 bytes, not the 4096 recorded",
       "DE:its bank.bin has 12 bytes, not the 4096 recorded"},
      {"record 0003-20261212-140312: Cannot read \"/p/bank.bin\": it does not exist.",
       "DE:record 0003-20261212-140312: DE:Cannot read \"/p/bank.bin\": DE:it does not exist."},
      {"Permission denied", "Permission denied"},
      {"", ""},
  };
  // Nested reasons are translated piece by piece: "not started: wine is needed" gets a prefix on
  // both parts.
  for (const auto &test : cases) {
    EXPECT_EQ(History_Reason_In_Words(test.english, german), test.words) << test.english;
    EXPECT_EQ(History_Reason_In_Words(test.english, English_Messages()), test.english);
  }
}

// The notes of records left out, as the history lists them, all read as the table's words.
TEST(HistoryReasonsTest, NotesOfRecordsLeftOutAreTranslated) {
  TempDir project;
  const std::filesystem::path history = project.Path() / "history";
  // A record-named directory with nothing in it, a directory without a record's name, and a plain
  // file with a record's name must each be left out, three in all.
  std::filesystem::create_directories(history / "0001-20261212-140312");
  std::filesystem::create_directories(history / "not a record");
  std::ofstream(history / "0002-20261212-150000") << "a file";
  const Update_History listed = List_Update_History(project.Path());
  ASSERT_EQ(listed.Skipped.size(), 3u);
  const MessageTable german = Prefixed_Messages();
  // Each note must be a table text as a whole, so the entire reason gets exactly one prefix.
  for (const Skipped_Record &skipped : listed.Skipped)
    EXPECT_EQ(History_Reason_In_Words(skipped.Reason, german), "DE:" + skipped.Reason)
        << skipped.Reason;
}

// A parameter of a change list is named by the Set Communication label that shows it.
TEST(HistoryReasonsTest, ParametersAreNamedByTheirLabels) {
  Config_Change change;
  change.Where = Config_Change::Place::Parameter;
  change.Field = "IP address";
  change.From = "192.168.1.10";
  change.To = "192.168.1.20";
  // A parameter is named by its label, shown in capitals and followed by the old and new value.
  EXPECT_EQ(Change_In_Words(change, English_Messages()),
            "IP ADDRESS: 192.168.1.10 -> 192.168.1.20");
  EXPECT_EQ(Change_In_Words(change, Prefixed_Messages()),
            "DE:IP ADDRESS: 192.168.1.10 -> 192.168.1.20");
  // "DALI time-out" is shown by the label TimeOut. Its unit " ms" goes into the label trimmed as
  // "(ms)" and is appended after the new value only: "100 -> 200 ms".
  change.Field = "DALI time-out";
  change.Unit = " ms";
  change.From = "100";
  change.To = "200";
  EXPECT_EQ(Change_In_Words(change, Prefixed_Messages()), "DE:TimeOut (ms): 100 -> 200 ms");
  Config_Change added;
  // An added function row shows its row, the kind of change and the To text, with no From.
  added.Where = Config_Change::Place::Function;
  added.Row = 3;
  added.What = Config_Change::Kind::Added;
  added.To = "operation Set Out";
  EXPECT_EQ(Change_In_Words(added, Prefixed_Messages()),
            "DE:Functions row 3: DE:added: operation Set Out");
  Config_Change device;
  device.Where = Config_Change::Place::Device;
  device.Row = 5;
  // The device field "selected" is shown as Enable, under the device's DALI ID.
  device.Field = "selected";
  device.From = "no";
  device.To = "yes";
  EXPECT_EQ(Change_In_Words(device, Prefixed_Messages()),
            "DE:DALI ID Device 5: DE:Enable no -> yes");
}

} // namespace
