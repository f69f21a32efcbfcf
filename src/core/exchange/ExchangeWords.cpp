/*
 * Puts an import's change lines and problem texts into the language of a MessageTable. Each part
 * of an English text is found again among known English messages, such as column titles, device
 * names, places, words and refusal reasons, and swapped for the same message in `messages`. Text
 * that matches no message, values above all, is kept as it is.
 */
#include "exchange/ExchangeWords.h"

#include <span>
#include <vector>

#include "common/MessageFormat.h"
#include "dali/DeviceTable.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"
#include "localisation/PlaceMessages.h"
#include "localisation/ReasonWords.h"

namespace M = Exchange_Messages;

namespace {

const MessageTable &English() {
  return English_Messages();
}

// A column title, a device's name or a word of the change list as `messages` has it: the
// message whose English text it is, looked for in the tables' titles and names.
std::string Title_In_Words(const std::string &english, const MessageTable &messages) {
  // The titles of all three tables are searched first, then 64 device names, then three words; the
  // first message whose English text matches wins.
  const std::span<const int> headers[] = {
      Device_Table::Header_Messages, Rule_Table::Header_Messages, Function_Table::Header_Messages};
  for (const std::span<const int> titles : headers)
    for (const int message : titles)
      if (English().Text(message) == english)
        return messages.Text(message);
  for (int n = 0; n < 64; ++n)
    if (English().Text(Device_Table::First_Device_Message + n) == english)
      return messages.Text(Device_Table::First_Device_Message + n);
  for (const int word : {M::Dimming_Mode, M::Event, M::Whole_Row})
    if (English().Text(word) == english)
      return messages.Text(word);
  return english;
}

std::vector<int> Refusals() {
  // The reasons Reason_In_Words may translate: the run from First_Refusal to Last_Refusal and five
  // more.
  std::vector<int> all;
  for (int message = M::First_Refusal; message <= M::Last_Refusal; ++message)
    all.push_back(message);
  for (const int message : {M::Rules_Past_Table, M::Functions_Past_Table, M::Function_List_End,
                            M::Rule_List_End, M::No_Values})
    all.push_back(message);
  return all;
}

std::string Place_In_Words(const std::string &place, const MessageTable &messages) {
  // Filling Devices_Place with an empty value gives its English prefix; the text after it, a
  // device name, is put into words on its own.
  const std::string devices = Fill_Values(English().Text(M::Devices_Place), {""});
  if (place.starts_with(devices))
    return Fill_Values(messages.Text(M::Devices_Place),
                       {Title_In_Words(place.substr(devices.size()), messages)});
  constexpr int Rows[] = {Place_Messages::Rules_Row, Place_Messages::Functions_Row};
  return Reason_In_Words(place, Rows, messages);
}

} // namespace

std::string Change_Text(const Value_Change &change, const MessageTable &messages) {
  // The English line with each part put into words; values keep Change_Text's quoting.
  const std::string english = Change_Text(change);
  // The English line begins with exactly this head, so only the rest after it needs its words
  // swapped.
  const std::string head = change.Place + ", " + change.Column + ": ";
  std::string rest = english.substr(head.size());
  // Only a trailing English word is replaced; anything else is left as it is.
  const auto swap = [&rest, &messages](int word) {
    const std::string &from = English().Text(word);
    if (rest.ends_with(from))
      rest.replace(rest.size() - from.size(), from.size(), messages.Text(word));
  };
  const std::vector<int> refusals = Refusals();
  if (!change.Why.empty()) {
    const std::string why = " (" + change.Why + ")";
    // The English reason is cut from the end first, so Not_Kept, which stands before it, becomes
    // the end and can be swapped.
    rest = rest.substr(0, rest.size() - why.size());
    if (!change.New)
      swap(M::Not_Kept);
    rest += " (" + Reason_In_Words(change.Why, refusals, messages) + ")";
  } else if (!change.New) {
    swap(M::Not_Kept);
  }
  // For a whole row, an old value equal to the English No_Values text starts the rest and is
  // swapped there.
  if (change.Whole_Row && change.Old && change.Old == English().Text(M::No_Values))
    rest.replace(0, change.Old->size(), messages.Text(M::No_Values));
  if (!change.Whole_Row && !change.Old) {
    const std::string &from = English().Text(M::Not_In_File);
    if (rest.starts_with(from))
      rest.replace(0, from.size(), messages.Text(M::Not_In_File));
  }
  return Place_In_Words(change.Place, messages) + ", " + Title_In_Words(change.Column, messages) +
         ": " + rest;
}

std::string Change_Count_Text(size_t count, const MessageTable &messages) {
  // One change has its own message; every other count, 0 included, fills Some_Changes.
  if (count == 1)
    return messages.Text(M::One_Change);
  return Format_Message(messages.Text(M::Some_Changes), {static_cast<long long>(count)});
}

std::string Problem_Text(const Exchange_Problem &problem, const MessageTable &messages) {
  const std::string text = Reason_In_Words(problem.Text, Refusals(), messages);
  // A workbook place with no row falls through to the file form, "Rules: text".
  if (problem.In_Workbook && problem.Line > 0) {
    if (problem.Column > 0)
      return Fill_Values(
          messages.Text(M::At_Cell),
          {problem.File, Column_Letters(problem.Column) + std::to_string(problem.Line), text});
    return Fill_Values(messages.Text(M::At_Row),
                       {problem.File, std::to_string(problem.Line), text});
  }
  // A CSV file's place is a file name and numbers: "rules.csv:5:3".
  Exchange_Problem place = problem;
  place.Text = text;
  return Problem_Text(place);
}
