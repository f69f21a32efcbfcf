#pragma once
#include <vector>

#include "check/ProjectCheck.h"
#include "dali/ProjectTables.h"
#include "pictures/Picture.h"

class MessageTable;

// The four pictures of a project, drawn from its tables and the findings of Project_Check over
// the same tables (what a picture marks is what check reports). Every text comes from
// `messages` (Picture_Messages, and the window's own texts for rows and devices), so a language
// file translates the pictures. The tables need not pass the save-time checks: a cell that is
// no number simply draws nothing.

// The 64 short addresses as an 8 x 8 grid, address 0 top left, row by row: whether the gear is
// selected, the Type of the rules that ask it, how many enabled rules (Dev/Sen "Device", Ch.
// Number n) and functions (Channel "DALI Channel n") use it; marked where gear-not-enabled
// names the device. Each cell links to its row on Select Device.
Picture Address_Map(const Project_Tables &tables, const std::vector<Project_Finding> &findings,
                    const MessageTable &messages);

// The internal data array from position 0 to the highest position an enabled rule writes, as a
// strip; under it one lane per enabled rule (a bar at its Position) and per function an enabled
// rule's chain reaches (bars at the positions of the rules whose data it works on). Positions
// that a data-overlap finding names are marked across the strip and the lanes.
Picture Data_Map(const Project_Tables &tables, const std::vector<Project_Finding> &findings,
                 const MessageTable &messages);

// Enabled rules that name a function, and every function, as boxes laid out in columns left to
// right along the chains; an arrow from a rule to its first function and from a function to its
// Next Function. Boxes never overlap; arrows that cannot run straight to the next column run
// round above the boxes. Loops, dangling ends and unreached functions are marked as chain-loop,
// chain-dangling and function-unreached report them.
Picture Function_Chains(const Project_Tables &tables, const std::vector<Project_Finding> &findings,
                        const MessageTable &messages);

// The share of the DALI line that the polling of the enabled rules takes (DALI_Line_Load), as a
// gauge with the level above which check warns; drawn as a warning when a line-load finding
// is there.
Picture Line_Load_Gauge(const Project_Tables &tables, const std::vector<Project_Finding> &findings,
                        const MessageTable &messages);

// The four, in the order above.
std::vector<Picture> Project_Pictures(const Project_Tables &tables,
                                      const std::vector<Project_Finding> &findings,
                                      const MessageTable &messages);
