/*
 * Builds the question asked before a save that would drop what the project files hold beyond the
 * tables. It reloads the stored values and lists those the tables do not keep, one per line up to
 * Listed_Lines with the rest counted. It ends with the save-anyway sentence.
 */
#include "exchange/NotKeptQuestion.h"

#include "common/MessageFormat.h"
#include "dali/ProjectTables.h"
#include "exchange/ChangeList.h"
#include "exchange/ExchangeWords.h"
#include "localisation/AddedMessages.h"
#include "localisation/MessageTable.h"

namespace {

// More would make a box taller than the screen.
constexpr size_t Listed_Lines = 30;
// "... and %d more", shared with the window's import.
constexpr int More_Lines_Message = 2713;

} // namespace

std::optional<std::string> Not_Kept_Question(const std::filesystem::path &project_dir,
                                             const MessageTable &messages) {
  Stored_Values stored;
  // A true result means a file could not be read, and then no question is asked.
  if (Load_Stored_Values(project_dir, stored))
    return std::nullopt;
  const std::vector<Value_Change> dropped = List_Not_Kept(stored);
  if (dropped.empty())
    return std::nullopt;
  std::string text = messages.Text(Added_Message::Values_Not_Kept);
  for (size_t i = 0; i < dropped.size() && i < Listed_Lines; ++i)
    text += "\n" + Change_Text(dropped[i], messages);
  // With 42 dropped values, 30 lines are listed and the more-lines message is formatted with 12.
  if (dropped.size() > Listed_Lines)
    text += "\n" + Format_Message(messages.Text(More_Lines_Message),
                                  {static_cast<long long>(dropped.size() - Listed_Lines)});
  return text + "\n\n" + messages.Text(Added_Message::Save_Anyway);
}
