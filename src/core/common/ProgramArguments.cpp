/*
 * Supplies the command-line arguments in UTF-8 and sets the standard streams to write bytes
 * unchanged. On POSIX argv is copied as given and the streams are left alone.
 */
#include "common/ProgramArguments.h"

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include "common/PathText.h"
#endif

#ifndef _WIN32

std::vector<std::string> Utf8_Arguments(int argc, char *argv[]) {
  // With argc of 0 this gives an empty list instead of starting past the end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void Use_Byte_Exact_Standard_Streams() {}

#else

std::vector<std::string> Utf8_Arguments(int, char *[]) {
  std::vector<std::string> arguments;
  int count = 0;
  // The incoming argv is ignored here. The whole UTF-16 command line is parsed again, and index 0,
  // the program name, is skipped below.
  wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide)
    return arguments;
  for (int i = 1; i < count; ++i)
    arguments.push_back(Utf8_From_Wide(wide[i]));
  // The array from CommandLineToArgvW is freed only after every argument has been copied.
  LocalFree(wide);
  return arguments;
}

void Use_Byte_Exact_Standard_Streams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}

#endif
