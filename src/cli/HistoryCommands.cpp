// history and restore: the update records a project keeps.
#include <filesystem>

#include "Commands.h"
#include "common/MessageFormat.h"
#include "common/PathText.h"
#include "history/HistoryCompare.h"
#include "history/RestoreRecord.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "update/UpdateJob.h"

namespace fs = std::filesystem;

namespace {

// Looks up the English text for the record's update option, which is an offset from
// First_Update_Option_Message in the message table: option 2 reads the entry two past it.
std::string Option_Text(const Record_Manifest &manifest) {
  return English_Messages().Text(First_Update_Option_Message + manifest.Update_Option);
}

// Picks one of four sentences: no last update at all, a last update that could not be compared
// (with since.Problem), no changes, or a count of changes, where a count of 1 gives "1 change" and
// 3 gives "3 changes".
std::string Last_Update_Words(const Since_Last_Update &since) {
  if (!since.Last)
    return "never updated: no record sent the configuration";
  const std::string record = "record " + std::to_string(since.Last->Number);
  if (!since.Changes)
    return "cannot compare with the last update (" + record + "): " + since.Problem;
  const size_t count = since.Changes->size();
  if (count == 0)
    return "unchanged since the last update (" + record + ")";
  return "changed since the last update (" + record + "): " + std::to_string(count) +
         (count == 1 ? " change" : " changes");
}

// The note about a newer update that ended badly is appended after whichever sentence
// Last_Update_Words chose, so it also appears after a failed comparison.
std::string Since_Line(const Since_Last_Update &since) {
  std::string line = Last_Update_Words(since);
  if (since.Failed)
    line += "; the newer update (record " + std::to_string(since.Failed->Number) +
            ") did not end well: " + since.Failed->Manifest.Updater_Ending;
  return line;
}

// A before-restore record stops after its number and time with its message; an update record goes
// on with the address, the option text, an optional ", read back" and the updater ending.
std::string Record_Line(const History_Entry &entry) {
  const Record_Manifest &m = entry.Manifest;
  std::string line = std::to_string(entry.Number) + "  " + m.Local_Time + "  ";
  if (m.Kind == Record_Kind::Before_Restore)
    return line + English_Messages().Text(History_Messages::Before_Restore);
  line += m.Device_Address + "  " + Option_Text(m) + (m.Read_Back ? ", read back" : "");
  line += "  " + (m.Updater_Ending.empty() ? std::string("updater ending not known")
                                           : "updater: " + m.Updater_Ending);
  return line;
}

// Writes the same facts as the text mode as one JSON object, with every text passed through
// Json_String. since_last_update has record and changes null when there was no last update, and
// changes null plus a problem text when the comparison failed. Only update records carry the
// device, option, read-back and ending fields; any kind other than Update is written as
// "before-restore".
void Print_Json(const Since_Last_Update &since, const Update_History &history, std::ostream &out) {
  out << "{\n  \"since_last_update\": {";
  if (!since.Last) {
    out << "\"record\": null, \"changes\": null}";
  } else {
    out << "\"record\": " << since.Last->Number << ", \"changes\": ";
    if (since.Changes) {
      out << "[";
      for (size_t i = 0; i < since.Changes->size(); ++i)
        out << (i ? ", " : "") << Json_String(Change_Text((*since.Changes)[i]));
      out << "]}";
    } else {
      out << "null, \"problem\": " << Json_String(since.Problem) << "}";
    }
  }
  // A newer update that sent the configuration, but whose updater did not end well.
  out << ",\n  \"newer_update_failed\": "
      << (since.Failed ? std::to_string(since.Failed->Number) : std::string("null"));
  out << ",\n  \"records\": [";
  for (size_t i = 0; i < history.Records.size(); ++i) {
    const History_Entry &entry = history.Records[i];
    const Record_Manifest &m = entry.Manifest;
    out << (i ? ",\n" : "\n") << "    {\"number\": " << entry.Number
        << ", \"name\": " << Json_String(entry.Name)
        << ", \"kind\": " << (m.Kind == Record_Kind::Update ? "\"update\"" : "\"before-restore\"")
        << ", \"local_time\": " << Json_String(m.Local_Time);
    if (m.Kind == Record_Kind::Update)
      out << ", \"device_address\": " << Json_String(m.Device_Address)
          << ", \"update_option\": " << m.Update_Option
          << ", \"option\": " << Json_String(Option_Text(m))
          << ", \"read_back\": " << (m.Read_Back ? "true" : "false")
          << ", \"updater_ending\": " << Json_String(m.Updater_Ending);
    out << ", \"configurator_version\": " << Json_String(m.Configurator_Version) << "}";
  }
  // An empty record list closes as "[]" on the same line; otherwise the closing bracket goes on
  // its own indented line after the last record.
  out << (history.Records.empty() ? "]" : "\n  ]") << ",\n  \"skipped\": [";
  for (size_t i = 0; i < history.Skipped.size(); ++i)
    out << (i ? ", " : "") << "{\"name\": " << Json_String(history.Skipped[i].Name)
        << ", \"reason\": " << Json_String(history.Skipped[i].Reason) << "}";
  out << "]\n}\n";
}

} // namespace

// The history is read once and the same list is handed to Changes_Since_Last_Update, so the
// summary line and the record lines describe the same records.
int Run_History(const fs::path &project_dir, bool json, std::ostream &out, std::ostream &err) {
  if (!Is_Folder(project_dir))
    return Usage_Error(Command_Named("history"), "\"" + Utf8_Of(project_dir) + "\" is not a folder",
                       err);
  const Update_History history = List_Update_History(project_dir);
  // A history that cannot be listed at all ends the command before anything reaches out.
  if (!history.Problem.empty()) {
    err << "cf20431-cli history: " << history.Problem << '\n';
    return Exit_Failure;
  }
  const Since_Last_Update since = Changes_Since_Last_Update(project_dir, history);
  if (json) {
    Print_Json(since, history, out);
  } else {
    out << Since_Line(since) << '\n';
    for (const History_Entry &entry : history.Records)
      out << Record_Line(entry) << '\n';
    // In text mode skipped records go to err, one filled message each, so out holds only the
    // summary and record lines; in JSON mode they are part of the object instead.
    for (const Skipped_Record &skipped : history.Skipped)
      err << Fill_Texts(English_Messages().Text(History_Messages::Skipped_Record),
                        {skipped.Name, skipped.Reason})
          << '\n';
  }
  out.flush();
  return Exit_Ok;
}

int Run_Restore(const fs::path &project_dir, const std::string &number, std::ostream &out,
                std::ostream &err) {
  const CliCommand &command = Command_Named("restore");
  if (!Is_Folder(project_dir))
    return Usage_Error(command, "\"" + Utf8_Of(project_dir) + "\" is not a folder", err);
  // Accepts only 1 to 9 decimal digits that are not all zero, so std::stoi cannot throw or
  // overflow (999999999 fits an int). Leading zeros pass: "007" restores record 7, while "000" is
  // refused.
  if (number.empty() || number.size() > 9 ||
      number.find_first_not_of("0123456789") != std::string::npos || std::stoi(number) == 0)
    return Usage_Error(command, "N must be a record number as history lists it", err);
  const Restore_Result result = Restore_Record(project_dir, std::stoi(number));
  if (!result.Ok) {
    err << "cf20431-cli restore: "
        << Fill_Texts(English_Messages().Text(History_Messages::Restore_Failed), {result.Problem})
        << '\n';
    return Exit_Failure;
  }
  // The message is filled with the number as typed, read again as a long long, and with
  // result.Kept_Number.
  out << Format_Message(English_Messages().Text(History_Messages::Restored),
                        {std::stoll(number), result.Kept_Number})
      << '\n';
  out.flush();
  return Exit_Ok;
}
