#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstring>
#include <iostream>

#include "Commands.h"
#include "common/PathText.h"
#include "common/ProgramArguments.h"

namespace {

const CliCommand Commands[] = {
    {"messages", "print the message table, optionally after a language file",
     "cf20431-cli messages [LANGUAGE_FILE]\n"
     "  Prints the 2800 texts of the message table, built-in English overlaid by LANGUAGE_FILE\n"
     "  when given, as \"index<TAB>text\" lines; \\, tab, CR and LF are written as \\\\ \\t \\r "
     "\\n.\n"},
    {"compile", "compile a project into its three image files",
     "cf20431-cli compile PROJECT_DIR\n"
     "  Compiles PROJECT_DIR/ParGen.xml, DALI_Access.xml and DALI2_Access.xml as Update Device\n"
     "  UDP does and writes PROJECT_DIR/bin/bank.bin, bank_ESP32_1.bin and bank_ESP32_2.bin.\n"
     "  Exit 1 when a project file is not well-formed (no image file written), 2 when an image\n"
     "  file cannot be written or on a usage error.\n"},
    {"dump", "show the contents of an image file",
     "cf20431-cli dump IMAGE_FILE\n"
     "  Decodes bank.bin, bank_ESP32_1.bin or bank_ESP32_2.bin, told apart by size: every used\n"
     "  rule and function, the parameter fields, the devices with flags, and whether the\n"
     "  checksum is right. Exit 1 when the file cannot be read, has none of the three sizes or\n"
     "  its checksum is wrong.\n"},
    {"validate", "check the stored project files as the windows check them on OK",
     "cf20431-cli validate PROJECT_DIR\n"
     "  Runs the save-time checks of Set Communication on PROJECT_DIR/ParGen.xml and those of\n"
     "  DALI Access on PROJECT_DIR/DALI2_Access.xml (functions, then rules) and prints every\n"
     "  failing field, function and rule with its message; exit 1 when any fails or a file\n"
     "  cannot be read. A missing file passes.\n"},
    {"job", "write the update job file as the update window does",
     "cf20431-cli job --exe-dir DIR --project-dir DIR --ip TEXT --option 0|1|2 --read-back 0|1\n"
     "  Writes DIR/Ethernet_Update.xml as the update window would for the project in\n"
     "  --project-dir, naming the maker's files in DIR/MASTER and the project's image files in\n"
     "  its bin folder. The four address fields are TEXT split at its first three dots, kept as\n"
     "  typed. --option: 0 Firmware + Configuration, 1 Firmware, 2 Configuration. --read-back:\n"
     "  1 to read the written data back. Exit 1 when the file cannot be written.\n"},
    {"check", "advice on a project that saves cleanly but may misbehave on site",
     "cf20431-cli check PROJECT_DIR [--json]\n"
     "  Prints one line per note: its code, the places it concerns and a sentence, e.g.\n"
     "  \"data-overlap rule 5, rule 9: ...\". Codes: line-load, data-overlap, chain-loop,\n"
     "  chain-dangling, function-unreached, gear-not-enabled, duplicate-rule. --json prints\n"
     "  them as an array of objects with code, places and message. Notes are no failure\n"
     "  (exit 0); the errors of validate, when there are any, come first (on the error output\n"
     "  with --json) and give exit 1, as does a project file that cannot be read.\n"},
    {"diff", "every difference between two configurations, by record and field",
     "cf20431-cli diff A B\n"
     "  A and B are each an image file (bank.bin, bank_ESP32_1.bin or bank_ESP32_2.bin, told\n"
     "  apart by size) or a project folder, compiled in memory (nothing is written). Prints one\n"
     "  line per difference, named as dump names the records (\"rule 12: time send 100 -> 200\n"
     "  ms\"). Exit 0 when equal, 1 when they differ, 2 on bad input (a file of none of the\n"
     "  three sizes, two image files of different kinds, a project file that is not\n"
     "  well-formed).\n"},
    {"export", "write the DALI tables of a project as spreadsheet files",
     "cf20431-cli export PROJECT_DIR OUT_DIR\n"
     "  Writes OUT_DIR/devices.csv, rules.csv and functions.csv: one header row with the\n"
     "  English column titles, one row per table row; UTF-8 with a byte-order mark, \",\"\n"
     "  between fields, RFC 4180 quoting. Exit 1 when a project file is not well-formed or a\n"
     "  file cannot be written.\n"},
    {"import", "read the spreadsheet files back into a project after OK's checks",
     "cf20431-cli import PROJECT_DIR IN_DIR\n"
     "  Reads IN_DIR/devices.csv, rules.csv and functions.csv (\",\" or \";\" between fields,\n"
     "  with or without a byte-order mark), runs the checks DALI Access runs on OK and lists\n"
     "  every failure as file:line:column: text. Only when all pass are DALI_Access.xml and\n"
     "  DALI2_Access.xml written, atomically; otherwise no project file changes (exit 1).\n"},
};

const CliCommand *Find_Command(const std::string &name) {
  for (const CliCommand &command : Commands)
    if (name == command.name)
      return &command;
  return nullptr;
}

// A usage error: the problem, then the usage of the command it concerns, or the command list.
std::string Usage_Failure(const CLI::App *app, const CLI::Error &error) {
  for (const CLI::App *sub : app->get_subcommands())
    if (const CliCommand *command = Find_Command(sub->get_name()))
      return "cf20431-cli " + sub->get_name() + ": " + error.what() + "\nUsage: " + command->usage;
  return std::string("cf20431-cli: ") + error.what() + "\n\n" + app->help();
}

} // namespace

const CliCommand &Command_Named(const char *name) {
  for (const CliCommand &command : Commands)
    if (std::strcmp(command.name, name) == 0)
      return command;
  return Commands[0];
}

int Usage_Error(const CliCommand &command, const std::string &problem, std::ostream &err) {
  err << "cf20431-cli " << command.name << ": " << problem << "\nUsage: " << command.usage;
  return Exit_Usage;
}

int main(int argc, char *argv[]) {
  std::ios::sync_with_stdio(false);
  Use_Byte_Exact_Standard_Streams();
  CLI::App app("cf20431-cli: command-line tool of the CF20431 configurator", "cf20431-cli");
  // "/x" is a path everywhere, never an option.
  app.allow_windows_style_options(false);
  app.require_subcommand(1, 1);
  app.footer("Exit status: 0 success, 1 failure, 2 usage error.");
  app.failure_message(Usage_Failure);
  const auto add = [&app](const char *name) {
    const CliCommand &command = Command_Named(name);
    CLI::App *sub = app.add_subcommand(name, command.summary);
    sub->footer(std::string("Usage: ") + command.usage);
    return sub;
  };

  std::string language_file;
  CLI::App *messages = add("messages");
  CLI::Option *language_given =
      messages->add_option("LANGUAGE_FILE", language_file, "a language file to overlay");
  std::string compile_dir, dump_file, validate_dir;
  add("compile")->add_option("PROJECT_DIR", compile_dir, "the project folder")->required();
  add("dump")->add_option("IMAGE_FILE", dump_file, "the image file")->required();
  add("validate")->add_option("PROJECT_DIR", validate_dir, "the project folder")->required();
  Job_Options job_options;
  CLI::App *job = add("job");
  job->add_option("--exe-dir", job_options.Exe_Dir, "the configurator's folder")->required();
  job->add_option("--project-dir", job_options.Project_Dir, "the project folder")->required();
  job->add_option("--ip", job_options.IP, "the device address")->required();
  job->add_option("--option", job_options.Option, "0, 1 or 2")->required();
  job->add_option("--read-back", job_options.Read_Back, "0 or 1")->required();
  std::string check_dir;
  bool check_json = false;
  CLI::App *check = add("check");
  check->add_option("PROJECT_DIR", check_dir, "the project folder")->required();
  check->add_flag("--json", check_json, "print the notes as a JSON array");

  std::string diff_a, diff_b;
  CLI::App *diff = add("diff");
  diff->add_option("A", diff_a, "an image file or a project folder")->required();
  diff->add_option("B", diff_b, "an image file or a project folder")->required();
  std::string export_project, export_out;
  CLI::App *export_command = add("export");
  export_command->add_option("PROJECT_DIR", export_project, "the project folder")->required();
  export_command->add_option("OUT_DIR", export_out, "where the CSV files go")->required();
  std::string import_project, import_in;
  CLI::App *import_command = add("import");
  import_command->add_option("PROJECT_DIR", import_project, "the project folder")->required();
  import_command->add_option("IN_DIR", import_in, "where the CSV files are")->required();

  try {
    // CLI11 takes the arguments last first.
    std::vector<std::string> arguments = Utf8_Arguments(argc, argv);
    std::reverse(arguments.begin(), arguments.end());
    app.parse(arguments);
  } catch (const CLI::ParseError &error) {
    const int status = app.exit(error, std::cout, std::cerr);
    return status == 0 ? Exit_Ok : Exit_Usage;
  }
  std::ostream &out = std::cout, &err = std::cerr;
  if (messages->parsed())
    return Run_Messages(language_given->count() ? std::vector{language_file}
                                                : std::vector<std::string>{},
                        out, err);
  if (app.got_subcommand("compile"))
    return Run_Compile({compile_dir}, out, err);
  if (app.got_subcommand("dump"))
    return Run_Dump({dump_file}, out, err);
  if (app.got_subcommand("validate"))
    return Run_Validate({validate_dir}, out, err);
  if (job->parsed())
    return Run_Job(job_options, out, err);
  if (check->parsed())
    return Run_Check(Path_From_Utf8(check_dir), check_json, out, err);
  if (diff->parsed())
    return Run_Diff(Path_From_Utf8(diff_a), Path_From_Utf8(diff_b), out, err);
  if (export_command->parsed())
    return Run_Export(Path_From_Utf8(export_project), Path_From_Utf8(export_out), out, err);
  if (import_command->parsed())
    return Run_Import(Path_From_Utf8(import_project), Path_From_Utf8(import_in), out, err);
  return Exit_Usage;
}
