/*
 * Prints the message table, the built-in texts overlaid by an optional language file, as one
 * escaped line per index.
 */
#include "Commands.h"
#include "common/PathText.h"
#include "localisation/Language.h"
#include "localisation/LanguageFile.h"
#include "localisation/MessageTable.h"

namespace {
// The backslash is escaped too, so the four escapes read back without ambiguity; every other
// character, other control bytes included, is written unchanged.
void Write_Escaped(std::ostream &out, const std::string &text) {
  for (const char c : text) {
    switch (c) {
    case '\\':
      out << "\\\\";
      break;
    case '\t':
      out << "\\t";
      break;
    case '\r':
      out << "\\r";
      break;
    case '\n':
      out << "\\n";
      break;
    default:
      out << c;
    }
  }
}
} // namespace

int Run_Messages(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  const CliCommand &command = Command_Named("messages");
  if (args.size() > 1)
    return Usage_Error(command, "too many arguments", err);
  MessageTable table;
  Build_Default_Messages(table);
  if (args.size() == 1) {
    const Input_File read = Parse_Language_File(table, Path_From_Utf8(args[0]));
    if (!read.Read()) {
      err << "cf20431-cli messages: " << Input_Problem(Path_From_Utf8(args[0]), read) << '\n';
      return Exit_Failure;
    }
  }
  for (int index = 0; index < table.Size(); ++index) {
    out << index << '\t';
    Write_Escaped(out, table.Text(index));
    out << '\n';
  }
  // A write error on out, such as a closed pipe, turns the whole listing into a failure.
  return out.good() ? Exit_Ok : Exit_Failure;
}
