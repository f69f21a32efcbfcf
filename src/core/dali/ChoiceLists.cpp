/*
 * Builds the channel list once and looks texts up in the fixed choice lists. Event_Named matches a
 * typed text against Event_List in any letter case. Condition_For_Event picks a condition by which
 * of three event groups holds the exact text.
 */
#include "dali/ChoiceLists.h"

#include <algorithm>
#include <cctype>

#include "common/TrimBlanks.h"

namespace {

constexpr const char *Button_Condition = "When Equal to Value";
constexpr const char *NAND_Condition = "NAND Logic with Value";
constexpr const char *AND_Condition = "AND Logic with Value";

// Between them the three groups hold each of the 17 Event_List texts exactly once, so every listed
// event has a condition.
constexpr std::string_view Button_Events[] = {
    "Button Released",   "Button Pressed",  "Short Press", "Double Press", "Long Press Start",
    "Long Press Repeat", "Long Press Stop", "Button Free", "Button Stuck"};
constexpr std::string_view NAND_Events[] = {"No Movement", "Vacant", "Presence Sensor"};
constexpr std::string_view AND_Events[] = {"Movement", "Still Vacant", "Occupied", "Still Occupied",
                                           "Movement Sensor"};

template <size_t N> bool Is_In(const std::string_view (&events)[N], std::string_view event) {
  for (std::string_view item : events)
    if (item == event)
      return true;
  return false;
}

} // namespace

const std::vector<std::string> &Channel_List() {
  // Built on the first call by a static initialiser: 64 channels, 16 groups and broadcast, 81
  // items in all.
  static const std::vector<std::string> channels = [] {
    std::vector<std::string> items;
    for (int n = 0; n < 64; ++n)
      items.push_back("DALI Channel " + std::to_string(n));
    for (int g = 1; g <= 16; ++g)
      items.push_back("DALI Group " + std::to_string(g));
    items.push_back("DALI Broadcast");
    return items;
  }();
  return channels;
}

const char *Event_Named(std::string_view text) {
  const std::string_view trimmed = Trim_Blanks(text);
  for (const char *event : Event_List) {
    const std::string_view item = event;
    // Sizes are compared first, so std::equal never reads past the typed text; the pointer
    // returned is the list's own text, not the typed one.
    if (item.size() == trimmed.size() &&
        std::equal(item.begin(), item.end(), trimmed.begin(), [](char x, char y) {
          return std::tolower(static_cast<unsigned char>(x)) ==
                 std::tolower(static_cast<unsigned char>(y));
        }))
      return event;
  }
  return nullptr;
}

const char *Condition_For_Event(std::string_view event) {
  if (Is_In(Button_Events, event))
    return Button_Condition;
  if (Is_In(NAND_Events, event))
    return NAND_Condition;
  if (Is_In(AND_Events, event))
    return AND_Condition;
  return nullptr;
}
