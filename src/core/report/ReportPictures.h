#pragma once
#include <vector>

#include "check/ProjectCheck.h"
#include "dali/ProjectTables.h"
#include "report/ProjectReport.h"

class MessageTable;

// The four pictures of a project for its report, drawn from the tables and the notes of check,
// each with its title and as SVG, in the order the report shows them.
std::vector<Report_Picture> Report_Pictures(const Project_Tables &tables,
                                            const std::vector<Project_Finding> &notes,
                                            const MessageTable &messages);
