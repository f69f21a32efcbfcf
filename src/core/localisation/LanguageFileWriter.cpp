/*
 * Writes a message table out as the text of a language file. The output is a byte-order mark,
 * three remark lines and a blank line, then one CRLF-ended entry per index with its text between
 * pilcrows so the reader keeps blanks at either end.
 */
#include "localisation/LanguageFileWriter.h"

#include <cstdio>

#include "localisation/MessageTable.h"

namespace {
constexpr const char *Byte_Order_Mark = "\xEF\xBB\xBF";
constexpr const char *Pilcrow = "\xC2\xB6";
} // namespace

std::string Language_File_Text(const MessageTable &table, const std::string &language,
                               bool skip_unused) {
  std::string text = Byte_Order_Mark;
  text += "CF20431 language file: " + language + "\r\n";
  text +=
      "Only lines starting with STR count. A text runs from the first to the second pilcrow;\r\n";
  text += "/#/ starts a remark. Keep every %d in its place.\r\n\r\n";
  for (int index = 0; index < table.Size(); ++index) {
    if (skip_unused && table.Text(index) == " ")
      continue;
    char number[24];
    // Index 11 gives "STR0011 = ". The reader cuts the number just before the "=", so only that
    // blank is dropped.
    std::snprintf(number, sizeof number, "STR%04d = ", index);
    text += number;
    text += Pilcrow;
    text += table.Text(index);
    text += Pilcrow;
    text += "\r\n";
  }
  return text;
}
