// picture: one picture of a project as SVG.
#include <filesystem>
#include <ostream>

#include "Commands.h"
#include "check/ProjectCheck.h"
#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "localisation/Language.h"
#include "pictures/ProjectPictures.h"

namespace fs = std::filesystem;

namespace {

using Drawing = Picture (*)(const Project_Tables &, const std::vector<Project_Finding> &,
                            const MessageTable &);

// Links a picture name on the command line to the function that draws it; Run_Picture searches
// this list by exact name.
struct Picture_Name {
  const char *Name;
  Drawing Draw;
};

const Picture_Name Picture_Names[] = {
    {"addresses", Address_Map},
    {"data", Data_Map},
    {"chains", Function_Chains},
    {"load", Line_Load_Gauge},
};

} // namespace

int Run_Picture(const fs::path &project_dir, const std::string &name,
                const std::optional<std::string> &output, std::ostream &out, std::ostream &err) {
  const CliCommand &command = Command_Named("picture");
  if (!Is_Folder(project_dir))
    return Usage_Error(command, "\"" + Utf8_Of(project_dir) + "\" is not a folder", err);
  // draw stays null for an unknown name, which is refused before the project is read.
  Drawing draw = nullptr;
  for (const Picture_Name &picture : Picture_Names)
    if (name == picture.Name)
      draw = picture.Draw;
  if (!draw)
    return Usage_Error(command, "\"" + name + "\" is no picture: addresses, data, chains or load",
                       err);
  Project_Tables tables;
  if (const auto problem = Load_Project_Tables(project_dir, tables)) {
    err << "cf20431-cli picture: " << problem->Reason << '\n';
    return Exit_Failure;
  }
  // The check findings go into the drawing so it can mark the places they concern; the whole SVG
  // text is built before anything is written.
  const std::string svg = Svg_Of(draw(tables, Project_Check(tables), English_Messages()));
  // Without -o the SVG goes to standard output; with it the named file is written atomically.
  if (!output) {
    out << svg;
    out.flush();
    return Exit_Ok;
  }
  if (const auto problem = Write_File_Atomically(Path_From_Utf8(*output), svg)) {
    err << "cf20431-cli picture: the picture was not written: " << *problem << '\n';
    return Exit_Failure;
  }
  return Exit_Ok;
}
