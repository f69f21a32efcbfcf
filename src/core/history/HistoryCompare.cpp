/*
 * Turns kept update records into one side of a configuration diff and compares it with the project
 * compiled now. Record_Side loads a record's images and, where the record's own sources rebuild
 * the same bank, its rule rows. Record_Changes diffs that side against Load_Diff_Side and keeps
 * User_Changes. Changes_Since_Last_Update and History_Line build the main window's status from
 * this. Load_Record_Side resolves "DIR@N" text for diffs, and Change_In_Words rewrites a diff line
 * with the message table's own titles.
 */
#include "history/HistoryCompare.h"

#include <span>

#include "common/MessageFormat.h"
#include "common/PathText.h"
#include "common/TrimBlanks.h"
#include "dali/DeviceTable.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "history/HistoryReasons.h"
#include "image/CompileProject.h"
#include "localisation/MessageTable.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceFolders.h"

namespace fs = std::filesystem;

namespace {

// A record whose bank is empty is refused, since there is nothing to compare. The side is named
// "dir@N", for example "C:/plant@7".
std::optional<Diff_Side> Record_Side(const fs::path &project_dir, const History_Entry &entry,
                                     std::string &problem) {
  std::optional<Record_Content> content = Read_Record(project_dir, entry, true, problem);
  if (!content)
    return std::nullopt;
  if (content->Images.Bank.empty()) {
    problem = "record " + std::to_string(entry.Number) +
              " holds no image: the project did not compile when it was kept";
    return std::nullopt;
  }
  Diff_Side side{Utf8_Of(project_dir) + "@" + std::to_string(entry.Number), std::nullopt,
                 std::move(content->Images)};
  // The rows of its rules, from the project files it holds when they give its very images.
  Workspace workspace;
  workspace.Project_Dir = project_dir;
  Set_Files(workspace);
  Image_Records image;
  // Rule rows from the record's sources describe its images only if recompiling them yields the
  // identical bank. When there are no sources, the compile fails, or the bank differs, the side
  // keeps its rule rows as constructed.
  if (!content->Project_Files.empty() &&
      Image_From_Sources(workspace.Files, content->Project_Files, image).Ok() &&
      Build_Image_Buffers(image).Bank == side.Images.Bank)
    side.Rule_Rows.assign(image.Rule_Rows.begin(), image.Rule_Rows.end());
  return side;
}

// The fields diff names in a rule or function entry, and the window column that holds each.
struct Field_Column {
  std::string_view Field;
  int Message;
};
// Each Field is matched exactly against Config_Change::Field; Message is the header message id of
// the window column holding that value.
constexpr Field_Column Rule_Columns[] = {
    {"object", Rule_Table::Header_Messages[Rule_Table::Col_Dev_Sen]},
    {"type", Rule_Table::Header_Messages[Rule_Table::Col_Type]},
    {"channel", Rule_Table::Header_Messages[Rule_Table::Col_Channel_Number]},
    {"instance", Rule_Table::Header_Messages[Rule_Table::Col_Instance]},
    {"time send", Rule_Table::Header_Messages[Rule_Table::Col_Time_Send]},
    {"time-out", Rule_Table::Header_Messages[Rule_Table::Col_Time_Out]},
    {"position", Rule_Table::Header_Messages[Rule_Table::Col_Position]},
    {"command", Rule_Table::Header_Messages[Rule_Table::Col_Command]},
    {"function", Rule_Table::Header_Messages[Rule_Table::Col_Function]},
};
constexpr Field_Column Function_Columns[] = {
    {"operation", Function_Table::Header_Messages[Function_Table::Col_Function]},
    {"condition", Function_Table::Header_Messages[Function_Table::Col_Condition]},
    {"value", Function_Table::Header_Messages[Function_Table::Col_Value]},
    {"target", Function_Table::Header_Messages[Function_Table::Col_Channel]},
    {"level", Function_Table::Header_Messages[Function_Table::Col_Val]},
    {"next", Function_Table::Header_Messages[Function_Table::Col_Next_Function]},
};

// The parameters diff names, and the Set Communication label (or box) that shows each; the
// derived ones no window shows keep diff's name.
constexpr Field_Column Parameter_Labels[] = {
    {"Modbus slave address", 583}, {"IP address", 405},        {"subnet mask", 406},
    {"default gateway", 407},      {"DALI console port", 464}, {"Modbus options", 1264},
    {"Modbus baud rate", 581},     {"Modbus parity", 582},     {"DALI time-out", 554},
    {"DALI options", 463},
};
// A device's flags by the Select Device page's column titles, where it has one.
constexpr Field_Column Device_Columns[] = {
    {"selected", Device_Table::Header_Messages[Device_Table::Col_Enable]},
    {"min-max value", Device_Table::Header_Messages[Device_Table::Col_Min_Max_Value]},
};
// A label as a name: "IP ADDRESS", not " IP ADDRESS: ".
std::string Label_Name(const std::string &label) {
  // Example: " IP ADDRESS: " trims to "IP ADDRESS:", then loses the colon and any blank before it,
  // giving "IP ADDRESS".
  std::string_view name = Trim_Blanks(label);
  if (name.ends_with(':'))
    name = Trim_Blanks(name.substr(0, name.size() - 1));
  return std::string(name);
}

} // namespace

// Parameter and Device_Block changes return early with their own wording. Rule, Function and
// Device changes get a localised place prefix, then the added, removed or field text after it.
std::string Change_In_Words(const Config_Change &change, const MessageTable &messages) {
  using Place = Config_Change::Place;
  std::string place;
  std::span<const Field_Column> columns;
  switch (change.Where) {
  case Place::Rule:
    place = Format_Message(messages.Text(change.Row_Is_Entry ? History_Messages::Rule_Entry
                                                             : History_Messages::Rules_Row),
                           {change.Row});
    columns = Rule_Columns;
    break;
  case Place::Function:
    place = Format_Message(messages.Text(History_Messages::Functions_Row), {change.Row});
    columns = Function_Columns;
    break;
  case Place::Device:
    // The text of the device's own row in the Select Device page.
    place = messages.Text(Device_Table::First_Device_Message + change.Row);
    columns = Device_Columns;
    break;
  case Place::Parameter:
    // A parameter field found in Parameter_Labels is rebuilt from the label, the values and the
    // unit. Any other parameter change keeps diff's English text.
    if (change.What == Config_Change::Kind::Field)
      for (const Field_Column &label : Parameter_Labels)
        if (change.Field == label.Field)
          return Label_Name(messages.Text(label.Message)) + ": " + change.From + " -> " +
                 change.To + change.Unit;
    return Change_Text(change);
  case Place::Device_Block:
    return Change_Text(change);
  }
  if (change.What == Config_Change::Kind::Added)
    return place + ": " + Fill_Texts(messages.Text(History_Reasons::Entry_Added), {change.To});
  if (change.What == Config_Change::Kind::Removed)
    return place + ": " + Fill_Texts(messages.Text(History_Reasons::Entry_Removed), {change.From});
  const std::string english = Change_Text(change);
  // Drops diff's own place, everything up to the first ": ". For a field change, what follows
  // starts with the field name. Example: rest "time send 100 -> 200 ms" with Field "time send" (9
  // bytes) becomes the Time Send column title plus " 100 -> 200 ms".
  const std::string rest = english.substr(english.find(": ") + 2);
  if (change.What == Config_Change::Kind::Field)
    for (const Field_Column &column : columns)
      if (change.Field == column.Field)
        return place + ": " + messages.Text(column.Message) + rest.substr(column.Field.size());
  return place + ": " + rest;
}

// Each step that fails returns nothing and leaves its reason in `problem`. Only when the record,
// the current project and the diff all succeed are the changes filtered by User_Changes.
std::optional<std::vector<Config_Change>>
Record_Changes(const fs::path &project_dir, const History_Entry &entry, std::string &problem) {
  const std::optional<Diff_Side> recorded = Record_Side(project_dir, entry, problem);
  if (!recorded)
    return std::nullopt;
  const std::optional<Diff_Side> now = Load_Diff_Side(project_dir, problem);
  if (!now)
    return std::nullopt;
  auto changes = Diff_Configurations(*recorded, *now, problem);
  if (!changes)
    return std::nullopt;
  return User_Changes(std::move(*changes));
}

Since_Last_Update Changes_Since_Last_Update(const fs::path &project_dir) {
  Since_Last_Update since;
  // This overload lets Last_Configuration_Update write the failed update straight into
  // `since.Failed`. The comparison runs only when a good update exists.
  since.Last = Last_Configuration_Update(project_dir, &since.Failed);
  if (since.Last)
    since.Changes = Record_Changes(project_dir, *since.Last, since.Problem);
  return since;
}

Since_Last_Update Changes_Since_Last_Update(const fs::path &project_dir,
                                            const Update_History &history) {
  Since_Last_Update since;
  const History_Entry *failed = nullptr;
  // The same as the overload above, but the entries come from the given history by pointer. They
  // are copied into `since` so the result does not depend on `history`.
  if (const History_Entry *last = Last_Configuration_Update(history, &failed)) {
    since.Last = *last;
    since.Changes = Record_Changes(project_dir, *last, since.Problem);
  }
  if (failed)
    since.Failed = *failed;
  return since;
}

std::optional<Diff_Side> Load_Record_Side(const std::string &text, bool &is_reference,
                                          std::string &error) {
  is_reference = false;
  // The last '@' splits the text, so a folder name may itself contain '@'. Leading '@' (empty
  // folder) is not a reference.
  const size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0)
    return std::nullopt;
  const std::string which = text.substr(at + 1);
  const bool last = which == "last";
  // At most nine digits, so std::stoi below cannot overflow an int.
  if (!last && (which.empty() || which.size() > 9 ||
                which.find_first_not_of("0123456789") != std::string::npos))
    return std::nullopt;
  std::error_code ec;
  // If the whole text names an existing file, folder or link, it is an ordinary path.
  // `is_reference` stays false and `error` is untouched. From here on every failure is reported.
  if (fs::symlink_status(Path_From_Utf8(text), ec).type() != fs::file_type::not_found)
    return std::nullopt; // a file or folder really named so
  is_reference = true;
  const fs::path project_dir = Path_From_Utf8(text.substr(0, at));
  if (!fs::is_directory(project_dir, ec)) {
    error = "\"" + Utf8_Of(project_dir) + "\" is not a folder";
    return std::nullopt;
  }
  const Update_History history = List_Update_History(project_dir);
  if (!history.Problem.empty()) {
    error = history.Problem;
    return std::nullopt;
  }
  // The newest readable record; records are listed newest first.
  const int number =
      last ? (history.Records.empty() ? 0 : history.Records.front().Number) : std::stoi(which);
  for (const History_Entry &entry : history.Records)
    if (entry.Number == number)
      return Record_Side(project_dir, entry, error);
  // A record that exists but was skipped while listing is reported with its reason, rather than as
  // missing.
  for (const Skipped_Record &skipped : history.Skipped)
    if (skipped.Number == number && number > 0) {
      error = "\"" + Utf8_Of(project_dir) + "\": record " + which +
              " cannot be used: " + skipped.Reason;
      return std::nullopt;
    }
  error = history.Records.empty() ? "\"" + Utf8_Of(project_dir) + "\" has no update record"
                                  : "\"" + Utf8_Of(project_dir) + "\" has no record " + which;
  return std::nullopt;
}

// Only the shape is checked (length and the '-', '-', ' ' separators), not the digits. Example:
// "2025-03-07 09:41:55" becomes "07/03/2025 09:41"; the seconds are dropped.
std::string Display_Time(const std::string &local_time) {
  // "2026-12-12 14:03:12"
  if (local_time.size() < 16 || local_time[4] != '-' || local_time[7] != '-' ||
      local_time[10] != ' ')
    return local_time;
  return local_time.substr(8, 2) + "/" + local_time.substr(5, 2) + "/" + local_time.substr(0, 4) +
         " " + local_time.substr(11, 5);
}

namespace {

// Returns empty when there was no good update. Otherwise the message is picked by comparability
// and change count. Each message is filled with the display time and device address; Changed_Many
// first gets the count formatted into it.
std::string Last_Update_Line(const Since_Last_Update &since, const MessageTable &messages) {
  namespace M = History_Messages;
  if (!since.Last)
    return {};
  const std::vector<std::string> texts = {Display_Time(since.Last->Manifest.Local_Time),
                                          since.Last->Manifest.Device_Address};
  if (!since.Changes)
    return Fill_Texts(messages.Text(M::Not_Comparable), texts);
  const size_t count = since.Changes->size();
  if (count == 0)
    return Fill_Texts(messages.Text(M::Unchanged), texts);
  if (count == 1)
    return Fill_Texts(messages.Text(M::Changed_One), texts);
  return Fill_Texts(Format_Message(messages.Text(M::Changed_Many), {static_cast<long long>(count)}),
                    texts);
}

} // namespace

std::string History_Line(const Since_Last_Update &since, const MessageTable &messages) {
  std::string line = Last_Update_Line(since, messages);
  // A failed update is appended after " - " when a last-update line exists; on its own otherwise.
  // Its text also carries how the updater ended.
  if (since.Failed) {
    const Record_Manifest &failed = since.Failed->Manifest;
    line +=
        (line.empty() ? "" : " - ") +
        Fill_Texts(messages.Text(History_Messages::Update_Failed),
                   {Display_Time(failed.Local_Time), failed.Device_Address, failed.Updater_Ending});
  }
  return line;
}
