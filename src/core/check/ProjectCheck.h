#pragma once
#include <string>
#include <vector>

#include "dali/ProjectTables.h"

// Advice over a project that saves cleanly but may misbehave on site. Nothing here blocks
// saving: the save-time checks are elsewhere.

// One piece of advice: a code, the places it concerns ("rule 5", "function 7", "device 12")
// and one plain sentence.
struct Project_Finding {
  std::string Code;
  std::vector<std::string> Places;
  std::string Message;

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

// Every finding, in the order of the codes: line-load, data-overlap, chain-loop,
// chain-dangling, function-unreached, gear-not-enabled, duplicate-rule, list-gap.
std::vector<Project_Finding> Project_Check(const Project_Tables &tables);

// "data-overlap rule 5, rule 9: <sentence>"
std::string Finding_Line(const Project_Finding &finding);
// The same without the code: "rule 5, rule 9: <sentence>"
std::string Finding_Text(const Project_Finding &finding);
