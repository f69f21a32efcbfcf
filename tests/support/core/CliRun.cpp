/*
 * Runs the command-line program through the system shell with the given arguments. Its input is
 * empty, and its output and errors go to files in a scratch folder. The exit status is returned
 * with the text of both files. Each platform has its own quoting and status handling.
 */
#include "support/core/CliRun.h"

#include <cstdlib>
#ifndef _WIN32
#include <sys/wait.h>
#else
#include "common/PathText.h"
#endif

#include "common/AtomicFile.h"
#include "support/core/TempDir.h"

#ifndef CF_CLI_PATH
#define CF_CLI_PATH "cf20431-cli"
#endif

#ifndef _WIN32

// Single quotes for the POSIX shell. Each quote inside becomes '\'': it's gives 'it'\''s'.
std::string Quoted(const std::string &text) {
  std::string quoted = "'";
  for (const char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CliRun Run_Cli(const std::string &arguments) {
  TempDir scratch;
  // arguments go in as given, so the caller quotes them.
  const std::string command = Quoted(CF_CLI_PATH) + " " + arguments + " </dev/null >" +
                              Quoted((scratch / "out").string()) + " 2>" +
                              Quoted((scratch / "err").string());
  // The raw status from std::system is decoded. A run that did not exit normally gives -1.
  const int raw = std::system(command.c_str());
  // A missing output file reads as an empty string.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read_Whole_File(scratch / "out").value_or(""),
          Read_Whole_File(scratch / "err").value_or("")};
}

#else

// Windows: cmd.exe runs the command; each argument in quotes as the C runtime splits them.
std::string Quoted(const std::string &text) {
  // A double quote inside is escaped with a backslash.
  std::string quoted = "\"";
  for (const char c : text)
    quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  return quoted + "\"";
}

CliRun Run_Cli(const std::string &arguments) {
  TempDir scratch;
  // The program path is made absolute with native separators before it is quoted.
  const std::string program =
      Utf8_Of(std::filesystem::absolute(Path_From_Utf8(CF_CLI_PATH)).make_preferred());
  // The outer quotes keep cmd.exe from taking the program's quotes away.
  const std::string command = "\"" + Quoted(program) + " " + arguments + " <NUL >" +
                              Quoted(Utf8_Of(scratch / "out")) + " 2>" +
                              Quoted(Utf8_Of(scratch / "err")) + "\"";
  // The command is passed as wide text so that non-ASCII paths survive. Its result is returned as
  // the status without decoding.
  const int status = _wsystem(Wide_From_Utf8(command).c_str());
  return {status, Read_Whole_File(scratch / "out").value_or(""),
          Read_Whole_File(scratch / "err").value_or("")};
}

#endif
