#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/ExchangeTables.h"

// A workbook file larger than this is refused unread; an export of a full project is a few
// dozen KiB.
inline constexpr size_t Workbook_Size_Limit = 16u << 20;
// What the parts of a workbook may unpack to, each and all together: far above a full
// project, far below what a zip bomb unpacks to.
inline constexpr size_t Workbook_Part_Limit = 16u << 20;
inline constexpr size_t Workbook_Total_Limit = 48u << 20;

// Reads the sheets Devices, Rules and Functions of a workbook (.xlsx), streaming each part:
// text cells (shared and inline strings) as they stand, numbers typed into a cell as their
// shortest decimal text ("2500", "0.25"), a formula's computed value, every cell placed by its
// reference. A date or time, a logical value, an error value, a formula without a computed
// value, a text longer than a workbook cell holds and merged cells in a row with values are
// refused, naming the sheet, row and column; so are a file that is no workbook, a
// password-protected one, a missing sheet, a damaged sheet (a cell placed in another row or
// twice), a part that is not well-formed, unpacks too large or holds a document type
// declaration, a workbook of too many parts or elements or of more text than the project files
// hold, and a shared string that does not exist. A sheet that cannot be read is left empty and
// its problem added.
Sheet_Texts Read_Workbook(const std::filesystem::path &file,
                          std::vector<Exchange_Problem> &problems);

// The same for the bytes of a workbook already read; its problems are placed at `file_name`
// (the file's bare name).
Sheet_Texts Parse_Workbook(std::string bytes, const std::string &file_name,
                           std::vector<Exchange_Problem> &problems);
