#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "exchange/CellText.h"
#include "exchange/ExchangeTables.h"

// Writes the tables as one workbook (.xlsx) with the sheets Devices, Rules and Functions: every
// cell a text cell (and the columns formatted as text, so a value typed later stays text too),
// the header row bold and frozen, the columns wide enough to read, and the window's choice
// lists as drop-downs, fed from a hidden sheet "Lists". The file is replaced atomically.
// Returns what went wrong: a text longer than a cell holds (naming the cell; nothing is cut),
// a file that cannot be written.
std::optional<std::string> Write_Workbook(const Project_Tables &tables,
                                          const std::filesystem::path &file);

// What Write_Workbook writes: the workbook's bytes, or what went wrong before a byte of the
// target would be written (a text too long, a workbook the library could not make).
struct Workbook_Output {
  std::string Bytes;
  std::optional<std::string> Failure;
};
Workbook_Output Make_Workbook(const Project_Tables &tables);
