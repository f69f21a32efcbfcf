/*
 * Runs the check command over a project folder. It loads DALI_Access.xml and DALI2_Access.xml
 * once, runs the save-time validation over the loaded tables and, if both files loaded, gathers
 * advice findings and prints them as lines or as a JSON array. The exit status comes from the
 * validation and the two loads alone, so findings never make the command fail. Print_Json passes
 * every string through Json_String for escaping.
 */
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "Commands.h"
#include "check/ParametersCheck.h"
#include "check/ProjectCheck.h"
#include "common/PathText.h"
#include "dali/Dali2AccessFile.h"
#include "dali/DaliAccessFile.h"
#include "localisation/Language.h"
#include "localisation/MessageTable.h"

std::string Json_String(const std::string &text) {
  std::string json = "\"";
  for (const char c : text) {
    switch (c) {
    case '"':
      json += "\\\"";
      break;
    case '\\':
      json += "\\\\";
      break;
    case '\n':
      json += "\\n";
      break;
    case '\r':
      json += "\\r";
      break;
    case '\t':
      json += "\\t";
      break;
    default:
      if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
        json += escaped;
      } else {
        json += c;
      }
    }
  }
  return json + "\"";
}

namespace {

// Writes one object per line, indented two spaces, with a comma before every object but the first;
// an empty list prints "[]" on a single line.
void Print_Json(const std::vector<Project_Finding> &findings, std::ostream &out) {
  out << "[";
  for (size_t i = 0; i < findings.size(); ++i) {
    const Project_Finding &finding = findings[i];
    out << (i == 0 ? "\n" : ",\n") << "  {\"code\": " << Json_String(finding.Code)
        << ", \"places\": [";
    for (size_t p = 0; p < finding.Places.size(); ++p)
      out << (p == 0 ? "" : ", ") << Json_String(finding.Places[p]);
    out << "], \"message\": " << Json_String(finding.Message) << "}";
  }
  out << (findings.empty() ? "]\n" : "\n]\n");
}

} // namespace

int Run_Check(const std::filesystem::path &project_dir, bool json, std::ostream &out,
              std::ostream &err) {
  if (!Is_Folder(project_dir))
    return Usage_Error(Command_Named("check"), "\"" + Utf8_Of(project_dir) + "\" is not a folder",
                       err);
  // The tables are loaded once: the save-time checks and the advice share them.
  Project_Tables tables;
  const DALI_Access_Load devices = Load_DALI_Access(project_dir / "DALI_Access.xml");
  tables.Devices = devices.devices;
  const auto dali2_problem =
      Load_DALI2_Access(project_dir / "DALI2_Access.xml", tables.Functions, tables.Rules);
  const MessageTable &messages = English_Messages();

  // The save-time checks first: their errors come before the advice and decide the status.
  // In JSON the standard output stays one document: the errors go to the error output.
  std::ostream &errors = json ? err : out;
  // The validation text is buffered so that it can go to whichever stream `errors` names, and only
  // when the validation fails.
  std::ostringstream validation;
  const bool valid =
      Validate_Project(project_dir, tables.Functions, tables.Rules, messages, validation);
  if (!valid)
    errors << validation.str();
  // Advice over tables that could not be read would be advice over defaults.
  if (devices.problem || dali2_problem)
    return Exit_Failure;
  // Reached only when both files loaded. A failed validation still lets the advice print, but the
  // status returned at the end stays Exit_Failure.
  std::vector<Project_Finding> findings = Project_Check(tables);
  // A finding about parameters that were never set, when there is one, goes to the front of the
  // list, ahead of the table advice.
  if (auto unset = Parameters_Never_Set(project_dir))
    findings.insert(findings.begin(), std::move(*unset));
  if (json) {
    Print_Json(findings, out);
  } else {
    for (const Project_Finding &finding : findings)
      out << Finding_Line(finding) << '\n';
    if (findings.empty())
      out << "no notes on this project\n";
  }
  out.flush();
  // Only the validation result decides the status here; the number of findings plays no part.
  return valid ? Exit_Ok : Exit_Failure;
}
