/*
 * Parses the command line into exactly one subcommand and hands its values to that command's Run_
 * function, returning that function's exit status. The Commands table holds each subcommand's
 * name, summary and usage text; Command_Named serves it both to the parser setup and to the Run_
 * functions, and Usage_Error and Usage_Failure print the usage after a problem. main first
 * declares every subcommand with its options bound to local variables, then parses, then tests
 * which subcommand was parsed and builds its arguments from those variables. A parse error ends
 * the program before any command runs.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstring>
#include <iostream>

#include "Commands.h"
#include "common/PathText.h"
#include "common/ProgramArguments.h"

namespace {

// Each entry is name, one-line summary and usage text. The usage text ends in a newline because it
// is always printed last. Command_Named falls back to the first entry, so its position matters.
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
     "  well-formed). PROJECT_DIR@N names update record N of a project (as history numbers\n"
     "  them), PROJECT_DIR@last its newest record: the images that record holds.\n"},
    {"export", "write the DALI tables of a project as a workbook or spreadsheet files",
     "cf20431-cli export PROJECT_DIR FILE.xlsx|OUT_DIR\n"
     "  FILE.xlsx: one workbook with the sheets Devices, Rules and Functions, one header row\n"
     "  with the English column titles, one row per table row; every cell a text cell, so no\n"
     "  spreadsheet turns a value into a number or a date; the window's lists as drop-downs.\n"
     "  OUT_DIR: OUT_DIR/devices.csv, rules.csv and functions.csv, UTF-8 with a byte-order\n"
     "  mark, \",\" between fields, RFC 4180 quoting (a field holding \",\" \";\" a tab, a quote\n"
     "  or a line break is quoted). Exit 1 when a project file is not well-formed, a text is\n"
     "  longer than a workbook cell holds (32767 bytes) or a file cannot be written.\n"},
    {"import", "read a workbook or spreadsheet files back into a project after OK's checks",
     "cf20431-cli import [--dry-run] PROJECT_DIR FILE.xlsx|IN_DIR\n"
     "  Reads the workbook's sheets Devices, Rules and Functions, or IN_DIR/devices.csv,\n"
     "  rules.csv and functions.csv (\",\" or \";\" between fields, UTF-8), runs the checks DALI\n"
     "  Access runs on OK and lists every failure with its place (rules.csv:line:column or\n"
     "  Rules, cell C12). Then lists every value that differs from the project, one line\n"
     "  each (Rules row 12, Time Send: \"100\" -> \"2500\"), and their count. Only when all\n"
     "  checks pass are DALI_Access.xml and DALI2_Access.xml written, atomically; otherwise no\n"
     "  project file changes (exit 1). --dry-run lists and writes nothing: exit 0 when the\n"
     "  import would pass, 1 when it would be refused.\n"},
    {"history", "the update records of a project, newest first",
     "cf20431-cli history PROJECT_DIR [--json]\n"
     "  First a line saying whether the project changed since the configuration was last sent\n"
     "  to the device, then one line per record kept in PROJECT_DIR/history, newest first,\n"
     "  numbered from 1 (the oldest): number, local date and time, device address, update\n"
     "  option and how the updater ended. A record that cannot be read is left out with a\n"
     "  note on the error output. --json prints all of it as one object.\n"},
    {"picture", "one picture of a project as SVG",
     "cf20431-cli picture PROJECT_DIR NAME [-o FILE.svg]\n"
     "  Draws one picture of the project's DALI tables, marked where check reports, as a\n"
     "  self-contained SVG: addresses (the 64 short addresses, selected and used), data (the\n"
     "  internal data array and the rules and functions on it), chains (rules and functions\n"
     "  linked into chains) or load (the share of the DALI line the polling takes). Written to\n"
     "  FILE.svg, or to the standard output without -o. Exit 1 when a DALI project file\n"
     "  cannot be read or the file cannot be written.\n"},
    {"report", "the commissioning report of a project, or of every project of a site",
     "cf20431-cli report PROJECT_DIR [-o FILE.html] [--language LANGUAGE_FILE]\n"
     "cf20431-cli report PROJECTS_DIR -o OUT_DIR [--language LANGUAGE_FILE]\n"
     "  PROJECT_DIR: one self-contained HTML page (no script, nothing outside it, the pictures\n"
     "  inline) of what goes into the gateway: communication parameters, selected control\n"
     "  gear, enabled rules and functions, pictures, the notes of check, the image files'\n"
     "  sizes and checksums, the last update and whether the project changed since; failing\n"
     "  fields first. Written to PROJECT_DIR/report.html unless -o names a file (\"-o -\": the\n"
     "  standard output). A folder holding no project file (ParGen.xml, DALI_Access.xml,\n"
     "  DALI2_Access.xml) nor bin folder is a folder of projects: OUT_DIR/projects/NAME.html\n"
     "  for each and OUT_DIR/index.html listing them (checks, notes, last update, changed\n"
     "  since), made in parallel; a project without a report is a row with its reason. Exit 1\n"
     "  when a page or the index cannot be written (the others are written) or the language\n"
     "  file cannot be read. --language: the report's texts from LANGUAGE_FILE over the\n"
     "  built-in English ones, as the configurator shows them.\n"},
    {"restore", "put the project files of an update record back",
     "cf20431-cli restore PROJECT_DIR N\n"
     "  Keeps the project as it is now as a record of its own, then writes the project files\n"
     "  of record N (as history numbers them) back. Exit 1 when the record cannot be read or a\n"
     "  file cannot be written (the files written are put back).\n"},
};

// Returns null for a name not in the table, which lets Usage_Failure fall back to the general
// help.
const CliCommand *Find_Command(const std::string &name) {
  for (const CliCommand &command : Commands)
    if (name == command.name)
      return &command;
  return nullptr;
}

// A usage error: the problem, then the usage of the command it concerns, or the command list.
std::string Usage_Failure(const CLI::App *app, const CLI::Error &error) {
  // Walks the subcommands the parser picked up; the first one found in the table gives a message
  // of the same form as Usage_Error, "cf20431-cli NAME: problem" and then its usage. With none,
  // for example when no subcommand was given, the error is followed by the full help with the
  // command list.
  for (const CLI::App *sub : app->get_subcommands())
    if (const CliCommand *command = Find_Command(sub->get_name()))
      return "cf20431-cli " + sub->get_name() + ": " + error.what() + "\nUsage: " + command->usage;
  return std::string("cf20431-cli: ") + error.what() + "\n\n" + app->help();
}

} // namespace

// Compares with strcmp against the table; a name that is not there returns the first entry instead
// of failing, so each caller gets a usage text to print.
const CliCommand &Command_Named(const char *name) {
  for (const CliCommand &command : Commands)
    if (std::strcmp(command.name, name) == 0)
      return command;
  return Commands[0];
}

// Writes the problem and the command's usage to err and returns Exit_Usage, so a Run_ function can
// return its result directly.
int Usage_Error(const CliCommand &command, const std::string &problem, std::ostream &err) {
  err << "cf20431-cli " << command.name << ": " << problem << "\nUsage: " << command.usage;
  return Exit_Usage;
}

int main(int argc, char *argv[]) {
  // Both stream settings are made before anything is read or written.
  std::ios::sync_with_stdio(false);
  Use_Byte_Exact_Standard_Streams();
  CLI::App app("cf20431-cli: command-line tool of the CF20431 configurator", "cf20431-cli");
  // "/x" is a path everywhere, never an option.
  app.allow_windows_style_options(false);
  // Exactly one subcommand: none, or a second one, is a parse error that goes through
  // Usage_Failure.
  app.require_subcommand(1, 1);
  app.footer("Exit status: 0 success, 1 failure, 2 usage error.");
  // Every parse error is printed through Usage_Failure instead of the library's default message.
  app.failure_message(Usage_Failure);
  // Creates a subcommand with the table's summary as its description and the table's usage as its
  // help footer, so --help and usage errors show the same text.
  const auto add = [&app](const char *name) {
    const CliCommand &command = Command_Named(name);
    CLI::App *sub = app.add_subcommand(name, command.summary);
    sub->footer(std::string("Usage: ") + command.usage);
    return sub;
  };

  std::string language_file;
  CLI::App *messages = add("messages");
  // The returned option is kept so that its count can later tell an omitted LANGUAGE_FILE apart
  // from one that was given.
  CLI::Option *language_given =
      messages->add_option("LANGUAGE_FILE", language_file, "a language file to overlay");
  // compile, dump and validate each take one required positional value; each Run_ function gets it
  // wrapped in a one-element argument vector.
  std::string compile_dir, dump_file, validate_dir;
  add("compile")->add_option("PROJECT_DIR", compile_dir, "the project folder")->required();
  add("dump")->add_option("IMAGE_FILE", dump_file, "the image file")->required();
  add("validate")->add_option("PROJECT_DIR", validate_dir, "the project folder")->required();
  // All five job options are required strings; their values are checked only in Run_Job, so a bad
  // --option is a usage error from there, not a parse error.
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
  // check_json starts false and becomes true only when --json is given.
  check->add_flag("--json", check_json, "print the notes as a JSON array");

  std::string diff_a, diff_b;
  // Both operands are required and are passed to Run_Diff as paths, A first.
  CLI::App *diff = add("diff");
  diff->add_option("A", diff_a, "an image file or a project folder")->required();
  diff->add_option("B", diff_b, "an image file or a project folder")->required();
  std::string export_project, export_out;
  CLI::App *export_command = add("export");
  // The target is passed on as a path without looking at its form here; export and import both
  // decide in their Run_ functions whether it is a workbook or a folder.
  export_command->add_option("PROJECT_DIR", export_project, "the project folder")->required();
  export_command
      ->add_option("TARGET", export_out, "FILE.xlsx for a workbook, or a folder for CSV files")
      ->required();
  std::string import_project, import_in;
  bool import_dry_run = false;
  CLI::App *import_command = add("import");
  // import_dry_run stays false unless --dry-run is given and is passed straight to Run_Import.
  import_command->add_flag("--dry-run", import_dry_run, "list the changes, write nothing");
  import_command->add_option("PROJECT_DIR", import_project, "the project folder")->required();
  import_command->add_option("SOURCE", import_in, "FILE.xlsx, or the folder of the CSV files")
      ->required();

  std::string history_dir;
  bool history_json = false;
  CLI::App *history = add("history");
  history->add_option("PROJECT_DIR", history_dir, "the project folder")->required();
  history->add_flag("--json", history_json, "print the history as a JSON object");
  std::string picture_dir, picture_name, picture_output;
  CLI::App *picture = add("picture");
  picture->add_option("PROJECT_DIR", picture_dir, "the project folder")->required();
  picture->add_option("NAME", picture_name, "addresses, data, chains or load")->required();
  // -o is optional; its count, not an empty picture_output, decides whether a file is written, so
  // an empty -o value still counts as given.
  CLI::Option *picture_output_given =
      picture->add_option("-o,--output", picture_output, "the SVG file to write");
  std::string report_dir, report_output, report_language;
  CLI::App *report = add("report");
  report->add_option("DIR", report_dir, "a project folder, or a folder of projects")->required();
  // Like --language below, -o is optional; main copies each into Report_Options only when it was
  // given, which keeps "-o -" apart from no -o at all.
  CLI::Option *report_output_given = report->add_option(
      "-o,--output", report_output,
      "FILE.html for a project (- for the standard output), OUT_DIR for a folder of projects");
  CLI::Option *report_language_given =
      report->add_option("--language", report_language, "a language file for the texts");
  std::string restore_dir, restore_number;
  CLI::App *restore = add("restore");
  restore->add_option("PROJECT_DIR", restore_dir, "the project folder")->required();
  // N stays a string here; Run_Restore checks its digits itself, so a bad number gets the restore
  // usage text.
  restore->add_option("N", restore_number, "the record number history gives")->required();

  try {
    // CLI11 takes the arguments last first.
    std::vector<std::string> arguments = Utf8_Arguments(argc, argv);
    std::reverse(arguments.begin(), arguments.end());
    // Parsing fills the bound variables; nothing runs until it has succeeded.
    app.parse(arguments);
  } catch (const CLI::ParseError &error) {
    // app.exit prints the error, or the help for --help, which has status 0 and ends as success;
    // every other parse error ends as a usage error.
    const int status = app.exit(error, std::cout, std::cerr);
    return status == 0 ? Exit_Ok : Exit_Usage;
  }
  // Only the parsed subcommand's branch runs; parsed() and got_subcommand() both tell whether that
  // subcommand appeared.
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
    return Run_Import(Path_From_Utf8(import_project), Path_From_Utf8(import_in), import_dry_run,
                      out, err);
  if (history->parsed())
    return Run_History(Path_From_Utf8(history_dir), history_json, out, err);
  if (picture->parsed())
    return Run_Picture(Path_From_Utf8(picture_dir), picture_name,
                       picture_output_given->count() ? std::optional{picture_output} : std::nullopt,
                       out, err);
  if (report->parsed()) {
    // Output and Language start empty and are set only when the option was given on the command
    // line.
    Report_Options options{Path_From_Utf8(report_dir), std::nullopt, std::nullopt};
    if (report_output_given->count())
      options.Output = report_output;
    if (report_language_given->count())
      options.Language = report_language;
    return Run_Report(options, out, err);
  }
  if (restore->parsed())
    return Run_Restore(Path_From_Utf8(restore_dir), restore_number, out, err);
  // Reached only if no branch above matched the parsed subcommand.
  return Exit_Usage;
}
