#pragma once
#include <vector>

#include "dali/ProjectTables.h"
#include "report/ProjectReport.h"

class MessageTable;

// The pictures of a project for its report, each with its title, in the order the report shows
// them.
std::vector<Report_Picture> Report_Pictures(const Project_Tables &tables,
                                            const MessageTable &messages);
