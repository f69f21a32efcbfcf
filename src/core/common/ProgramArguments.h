#pragma once
#include <string>
#include <vector>

// The command-line arguments after the program name, in UTF-8. On Windows they are read as the
// UTF-16 command line: `argv` holds them in the ANSI code page, where "Proj€" may not fit.
std::vector<std::string> Utf8_Arguments(int argc, char *argv[]);

// Standard output and error write bytes as given: UTF-8 text with "\n" line ends on every
// system, so what a script reads is the same as on Linux (Windows would write "\r\n" and show
// UTF-8 in the console's code page).
void Use_Byte_Exact_Standard_Streams();
