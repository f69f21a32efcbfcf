#pragma once
#include <string>
#include <vector>

#include "dali/ProjectTables.h"

class MessageTable;

// Advice over a project that saves cleanly but may misbehave on site. Nothing here blocks
// saving: the save-time checks are elsewhere.

// One piece of advice: a code, the places it concerns ("rule 5", "function 7", "device 12")
// and one plain sentence. The sentence is also kept as its message template and values, so a
// window can show it in the user's language.
struct Project_Finding {
  std::string Code;
  std::vector<std::string> Places;
  std::string Message;
  int Text_Message = 0;
  std::vector<std::string> Text_Values = {};

  bool operator==(const Project_Finding &) const = default;
};

// The share of the DALI line that the periodic requests of the enabled rules take (1.0 is the
// whole line), and the rows of enabled rules that make no periodic request (Time Send 0).
struct Line_Load {
  double Share = 0.0;
  int Polling_Rules = 0;
  std::vector<int> Untimed_Rows;
};
Line_Load DALI_Line_Load(const Rule_Table &rules);
// Above this share check warns that replies and commands will wait.
inline constexpr double Line_Load_Warning = 0.70;

// Every finding, in the order of the codes: line-load, data-overlap, chain-loop,
// chain-dangling, function-unreached, gear-not-enabled, duplicate-rule, list-gap.
std::vector<Project_Finding> Project_Check(const Project_Tables &tables);

// "data-overlap rule 5, rule 9: <sentence>"
std::string Finding_Line(const Project_Finding &finding);
// The same without the code: "rule 5, rule 9: <sentence>"
std::string Finding_Text(const Project_Finding &finding);
// The same in the words of `messages`: places and sentence from the table, values as they are.
std::string Finding_Text(const Project_Finding &finding, const MessageTable &messages);
// A finding whose sentence is message `text_message` filled with `values`.
Project_Finding Said(std::string code, std::vector<std::string> places, int text_message,
                     std::vector<std::string> values = {});
