#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ExchangeTables.h"

// The three sheets as devices.csv, rules.csv and functions.csv (ExchangeTables.h names them) in
// one folder.

// A larger file is refused unread: even long mnemonics on every row stay far below it.
inline constexpr size_t Csv_Size_Limit = 4 * 1024 * 1024;

// Writes the three files into `out_dir` (created when missing), each atomically: UTF-8 with a
// byte-order mark (so spreadsheets read it as UTF-8), "," between fields, CR LF after each row,
// RFC 4180 quoting, and every field that holds ",", ";", a tab, a quote or a line break quoted
// so that no dialog's separator splits it. Returns what went wrong.
std::optional<std::string> Write_Csv_Files(const Project_Tables &tables,
                                           const std::filesystem::path &out_dir);

// Reads the three files of `in_dir`. They may use "," or ";" (told from the header row), may
// begin with a UTF-8 byte-order mark and may end their lines with CR LF or LF. A file that
// cannot be read as such (missing, too large, UTF-16, beginning with a "sep=" line, broken
// quoting) is left empty and its problem added.
Sheet_Texts Read_Csv_Files(const std::filesystem::path &in_dir,
                           std::vector<Exchange_Problem> &problems);

// What Write_Csv_Files writes into the file of one sheet.
std::string Csv_File_Bytes(const Project_Tables &tables, Sheet_Kind kind);

// One sheet from the bytes of its file, as Read_Csv_Files takes each file once it is read: the
// sheet, or nothing and its problem added.
std::optional<Sheet_Text> Parse_Csv_File(Sheet_Kind kind, std::string_view bytes,
                                         std::vector<Exchange_Problem> &problems);
