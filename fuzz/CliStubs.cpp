// The pieces of the tool's main.cpp that a command needs, for the targets that run a command.
#include "Commands.h"

const CliCommand &Command_Named(const char *name) {
  static const CliCommand command{name, "", ""};
  return command;
}

int Usage_Error(const CliCommand &, const std::string &problem, std::ostream &err) {
  err << problem << '\n';
  return Exit_Usage;
}
