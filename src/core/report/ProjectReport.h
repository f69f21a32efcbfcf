#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/ProjectCheck.h"
#include "check/ProjectValidation.h"
#include "dali/ProjectTables.h"
#include "history/HistoryCompare.h"
#include "parameters/ParameterSet.h"
#include "report/ReportPictures.h"

class MessageTable;

// The commissioning report of one project: what was put into the gateway, as one self-contained
// HTML page (no script, nothing outside it, the pictures inline as SVG) that prints on A4.

// One image file of the bin folder as it is on disk.
struct Image_File_Facts {
  std::string Name;
  bool Present = false;
  // Why a file that is there cannot be read; empty otherwise.
  std::string Problem;
  std::uint64_t Size = 0;
  // The gateway's own checksum in dump's words ("12345 (0x00003039), right"); empty for a file
  // without one (bank_ESP32_2.bin).
  std::string Checksum;
  // A hash of the whole file, as the update history keeps it.
  std::string Hash;
};

// Everything the report shows, read from the project folder.
struct Report_Facts {
  std::string Project_Name;
  // Local date and time the report was made, "2026-12-12 14:03:12".
  std::string Made_At;
  std::vector<File_Validation> Validation;
  // Set Communication's values; nothing when the project has no ParGen.xml (never confirmed), or
  // when the file cannot be used (Validation says why).
  std::optional<ParameterSet> Parameters;
  bool Parameters_Never_Set = false;
  Project_Tables Tables;
  // Why DALI_Access.xml / DALI2_Access.xml cannot be used; the tables then hold nothing of it.
  std::string Devices_Problem, Dali2_Problem;
  // The notes of check, made only when both DALI files can be used.
  bool Notes_Made = false;
  std::vector<Project_Finding> Notes;
  std::array<Image_File_Facts, 3> Images;
  // Why the update history cannot be read; empty otherwise.
  std::string History_Problem;
  Since_Last_Update Since;
  std::vector<Report_Picture> Pictures;

  bool Passed() const { return All_Passed(Validation); }
};

// Reads the project's files, runs validate's and check's checks, reads its images and its update
// history. Never throws for what a project folder holds: an unusable file is one more failure.
Report_Facts Gather_Report_Facts(const std::filesystem::path &project_dir,
                                 const MessageTable &messages);

// The page. Every text of its own comes from the message table; every text of the project is
// escaped, so the page is well-formed XML too.
std::string Report_Html(const Report_Facts &facts, const MessageTable &messages);

// The project's name: the last part of its folder's path.
std::string Project_Name_Of(const std::filesystem::path &project_dir);

// Where the report of a project goes when no file is named: beside the project files.
inline constexpr const char *Report_File_Name = "report.html";

// Writes the page to PROJECT_DIR/report.html as a change of the project: its lock held, and a
// link there that leads outside the project refused, so a received project can never make the
// report write elsewhere. Returns the reason on failure.
std::optional<std::string> Write_Project_Report(const std::filesystem::path &project_dir,
                                                const std::string &html);
