#pragma once
#include <optional>
#include <string>
#include <vector>

class Function_Table;
class MessageTable;
class Rule_Table;

enum class Checked_Table { Functions, Rules };

// One failing cell of the rule or function table: the table, the message, the row and column,
// and the message text formatted with the row (and the bound, where the message names one).
struct Table_Problem {
  Checked_Table table;
  int message;
  int row;
  int col;
  std::string text;

  bool operator==(const Table_Problem &) const = default;
};

// Which problems to collect: the window stops at the first, a report lists them all.
enum class Check_Scope { First, All };

// The function checks: pass 1 (condition, then the event or a decimal value) over the function
// list, then pass 2 (Next Function from 0 to N). `N` becomes the length of the function list.
// In the First scope pass 2 runs only when pass 1 found nothing.
std::vector<Table_Problem> Check_Functions(const Function_Table &functions, char separator,
                                           const MessageTable &messages, int &N, Check_Scope scope);

// The rule checks over the enabled rows of the rule list, with N as the highest function number
// a rule may name.
std::vector<Table_Problem> Check_Rules(const Rule_Table &rules, int N, const MessageTable &messages,
                                       Check_Scope scope);

// The checks OK runs: the functions first, then the rules with that N. The first failure, or
// nothing when both tables pass.
std::optional<Table_Problem> Controllo_dati(const Function_Table &functions,
                                            const Rule_Table &rules, char separator,
                                            const MessageTable &messages);
