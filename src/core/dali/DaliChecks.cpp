/*
 * Checks the function and rule tables cell by cell and turns each failing cell into a
 * Table_Problem whose text is already formatted. A Collector gathers the problems, and in the
 * First scope it reports Done once it holds one, so every loop and step tests it before going on.
 * Check_Functions must run first, because it sets N to the length of the function list.
 * Check_Rules then uses that N as the highest function number a rule may name. Controllo_dati
 * chains the two in the First scope and returns the single problem found, if any.
 */
#include "dali/DaliChecks.h"

#include <algorithm>
#include <cctype>

#include "common/DecimalNumber.h"
#include "common/MessageFormat.h"
#include "common/TrimBlanks.h"
#include "common/WholeNumber.h"
#include "dali/ChoiceLists.h"
#include "dali/FunctionTable.h"
#include "dali/RuleTable.h"
#include "localisation/MessageTable.h"

namespace {

constexpr int Message_Condition_Empty = 2550;
constexpr int Message_Value_Not_Number = 2551;
constexpr int Message_Next_Function = 2552;
constexpr int Message_Button_Condition = 2564;
constexpr int Message_NAND_Condition = 2565;
constexpr int Message_AND_Condition = 2566;

constexpr int Message_Type_Device = 2529;
constexpr int Message_Type_Sensor = 2530;
constexpr int Message_Channel = 2531;
constexpr int Message_Instance = 2532;
constexpr int Message_Command = 2536;
constexpr int Message_Time_Send = 2533;
constexpr int Message_Time_Out = 2534;
constexpr int Message_Function = 2553;
constexpr int Message_Position = 2535;
// Inclusive upper bounds for the Position and the time cells; every range test in this file uses 0
// as its lower bound.
constexpr int Highest_Position = 1440;
constexpr int Highest_Time = 100000000;

// Collects problems and says whether checking should go on.
class Collector {
public:
  Collector(Checked_Table table, const MessageTable &messages, Check_Scope scope)
      : table_(table), messages_(messages), scope_(scope) {}

  bool Done() const { return scope_ == Check_Scope::First && !found_.empty(); }
  void Add(int message, int row, int col, std::optional<long long> bound = std::nullopt) {
    std::string text = bound ? Format_Message(messages_.Text(message), {row, *bound})
                             : Format_Message(messages_.Text(message), {row});
    found_.push_back({table_, message, row, col, std::move(text)});
  }
  // Moves the problems out, so it is called once, after the last Add.
  std::vector<Table_Problem> Take() { return std::move(found_); }

private:
  Checked_Table table_;
  const MessageTable &messages_;
  Check_Scope scope_;
  std::vector<Table_Problem> found_;
};

// A text Whole_Number cannot read fails the test just as an out-of-range value does.
bool In_Range(const std::string &text, long long lowest, long long highest) {
  const auto value = Whole_Number(text);
  return value && *value >= lowest && *value <= highest;
}

bool Equal_Ignoring_Case(std::string_view a, std::string_view b) {
  // Comparing the sizes first avoids reading past the shorter text. The unsigned char cast keeps
  // bytes above 127 from reaching tolower as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

template <size_t N>
bool In_List_Ignoring_Case(const std::array<const char *, N> &list, std::string_view text) {
  return std::any_of(list.begin(), list.end(),
                     [text](const char *item) { return Equal_Ignoring_Case(item, text); });
}

void Check_Function_Row(const Grid &cells, int row, char separator, Collector &found) {
  using F = Function_Table;
  const std::string_view condition = Trim_Blanks(cells.Text(F::Col_Condition, row));
  if (condition.empty()) {
    found.Add(Message_Condition_Empty, row, F::Col_Condition);
    return;
  }
  const std::string_view value = Trim_Blanks(cells.Text(F::Col_Value, row));
  // When the value names an event, only the condition is checked, and the value is never tested as
  // a number.
  if (const char *required = Condition_For_Event(value)) {
    if (condition != required) {
      const std::string_view needed = required;
      // The required condition picks the message. "When Equal to Value" gives the button message,
      // "NAND Logic with Value" gives the NAND one, and any other required condition gives the AND
      // one.
      const int message = needed == "When Equal to Value"     ? Message_Button_Condition
                          : needed == "NAND Logic with Value" ? Message_NAND_Condition
                                                              : Message_AND_Condition;
      found.Add(message, row, F::Col_Condition);
    }
    return;
  }
  // Only whether the value reads as a decimal with the given separator matters; the parsed number
  // is discarded.
  float number = 0;
  if (!Text_To_Float(value, separator, number))
    found.Add(Message_Value_Not_Number, row, F::Col_Value);
}

void Check_Rule_Row(const Grid &cells, int row, int N, Collector &found) {
  using R = Rule_Table;
  const std::string_view type = Trim_Blanks(cells.Text(R::Col_Type, row));
  // Any Dev/Sen text other than exactly "Device" after trimming, the empty text included, is
  // checked against the sensor types.
  if (Trim_Blanks(cells.Text(R::Col_Dev_Sen, row)) == "Device") {
    if (!In_List_Ignoring_Case(DevType, type))
      found.Add(Message_Type_Device, row, R::Col_Type);
  } else if (!In_List_Ignoring_Case(SenType, type)) {
    found.Add(Message_Type_Sensor, row, R::Col_Type);
  }
  struct Range_Test {
    int col;
    long long highest;
    int message;
  };
  const Range_Test before_function[] = {{R::Col_Channel_Number, 63, Message_Channel},
                                        {R::Col_Instance, 255, Message_Instance},
                                        {R::Col_Command, 255, Message_Command},
                                        {R::Col_Time_Send, Highest_Time, Message_Time_Send},
                                        {R::Col_Time_Out, Highest_Time, Message_Time_Out}};
  // Done is tested before each range test because the type check above may already have added the
  // one problem the First scope wants.
  for (const Range_Test &test : before_function) {
    if (found.Done())
      return;
    if (!In_Range(cells.Text(test.col, row), 0, test.highest))
      found.Add(test.message, row, test.col);
  }
  if (found.Done())
    return;
  const std::string_view function = Trim_Blanks(cells.Text(R::Col_Function, row));
  if (!function.empty()) {
    // The number is the text before the first blank, or the whole text if there is none. For
    // example, "12 - Dim" with N = 10 gives "12", which fails 0..10 and is reported with bound 10.
    const std::string number(Trim_Blanks(function.substr(0, function.find(' '))));
    if (!In_Range(number, 0, N))
      found.Add(Message_Function, row, R::Col_Function, N);
  }
  if (found.Done())
    return;
  if (!In_Range(cells.Text(R::Col_Position, row), 0, Highest_Position))
    found.Add(Message_Position, row, R::Col_Position, Highest_Position);
}

} // namespace

std::vector<Table_Problem> Check_Functions(const Function_Table &functions, char separator,
                                           const MessageTable &messages, int &N,
                                           Check_Scope scope) {
  Collector found(Checked_Table::Functions, messages, scope);
  const Grid &cells = functions.Cells();
  N = functions.Function_List_Length();
  // Pass 2 starts only if pass 1 left the collector not Done, so in the First scope a row failing
  // pass 1 hides every Next Function problem.
  for (int row = 1; row <= N && !found.Done(); ++row)
    Check_Function_Row(cells, row, separator, found);
  for (int row = 1; row <= N && !found.Done(); ++row) {
    const std::string &next = cells.Text(Function_Table::Col_Next_Function, row);
    // A blank Next Function is allowed; any other text must be a whole number from 0 to N.
    if (!Trim_Blanks(next).empty() && !In_Range(next, 0, N))
      found.Add(Message_Next_Function, row, Function_Table::Col_Next_Function, N);
  }
  return found.Take();
}

std::vector<Table_Problem> Check_Rules(const Rule_Table &rules, int N, const MessageTable &messages,
                                       Check_Scope scope) {
  Collector found(Checked_Table::Rules, messages, scope);
  const Grid &cells = rules.Cells();
  const int rows = rules.Rule_List_Length();
  // Only rows within the rule list whose Enable box is ticked are checked; rows that are not
  // ticked are skipped entirely.
  for (int row = 1; row <= rows && !found.Done(); ++row)
    if (cells.Cell(Rule_Table::Col_Enable, row).Ticked)
      Check_Rule_Row(cells, row, N, found);
  return found.Take();
}

std::optional<Table_Problem> Controllo_dati(const Function_Table &functions,
                                            const Rule_Table &rules, char separator,
                                            const MessageTable &messages) {
  // Check_Functions writes N, and Check_Rules then uses it as the function bound.
  int N = 0;
  std::vector<Table_Problem> problems =
      Check_Functions(functions, separator, messages, N, Check_Scope::First);
  // The rules are checked only when the functions passed.
  if (problems.empty())
    problems = Check_Rules(rules, N, messages, Check_Scope::First);
  if (problems.empty())
    return std::nullopt;
  return problems.front();
}
