#pragma once
#include <string>

class MessageTable;

// The whole table as a language file: UTF-8 with a byte-order mark, a few remark lines, then one
// entry line per index, "STR0011 = ¶Opened Configuration of the Converter : ¶", the pilcrows
// keeping blanks at either end. Reading it back gives every text unchanged. With `skip_unused`
// the entries holding only the single blank of an unused index are left out, so a file written
// by one version never blanks a text a later version adds there.
std::string Language_File_Text(const MessageTable &table, const std::string &language,
                               bool skip_unused = false);
