#pragma once
#include <string>
#include <vector>

#include "check/ProjectCheck.h"
#include "dali/ProjectTables.h"

class MessageTable;

// One picture: its title and its SVG document.
struct Report_Picture {
  std::string Title;
  std::string Svg;
};

// The four pictures of a project for its report, drawn from the tables and the notes of check,
// each with its title and as SVG, in the order the report shows them.
std::vector<Report_Picture> Report_Pictures(const Project_Tables &tables,
                                            const std::vector<Project_Finding> &notes,
                                            const MessageTable &messages);
