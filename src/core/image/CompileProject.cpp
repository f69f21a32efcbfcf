#include "image/CompileProject.h"

#include <algorithm>
#include <pugixml.hpp>

#include "common/AtomicFile.h"
#include "common/DecimalNumber.h"
#include "common/InputFile.h"
#include "common/PathText.h"
#include "common/ProjectLock.h"
#include "image/CompileSteps.h"
#include "image/ImageFiles.h"
#include "image/ProjectDocument.h"
#include "shell/Workspace.h"

namespace fs = std::filesystem;

namespace {

Compile_Result Unreadable(std::string message) {
  return {Compile_Status::Unreadable_Project_File, std::move(message)};
}

} // namespace

Compile_Result Read_Project_Sources(const ProjectFiles &files, Project_Sources &sources) {
  sources.clear();
  for (const fs::path &path :
       {files.File_DALI_Access, files.File_DALI2_Access, files.File_ParGen}) {
    Input_File file = Read_Input_File(path, Project_Input);
    if (file.Status == Input_Status::Refused)
      return Unreadable(Utf8_Of(path) + ": cannot be read: " + file.Reason);
    if (file.Read())
      sources[Utf8_Of(path.filename())] = std::move(file.Bytes);
  }
  return {};
}

Compile_Result Image_From_Sources(const ProjectFiles &files, const Project_Sources &sources,
                                  Image_Records &image) {
  Reset_Image(image);
  std::string message;
  const auto load = [&](const fs::path &path, pugi::xml_document &doc) {
    const auto bytes = sources.find(Utf8_Of(path.filename()));
    if (bytes == sources.end())
      return Document_State::Missing;
    return Parse_Project_Document(path, bytes->second, doc, message);
  };
  {
    pugi::xml_document doc;
    const Document_State state = load(files.File_DALI_Access, doc);
    if (state == Document_State::Unusable)
      return Unreadable(message);
    if (state == Document_State::Loaded)
      Compile_Devices(doc, image);
  }
  {
    pugi::xml_document doc;
    const Document_State state = load(files.File_DALI2_Access, doc);
    if (state == Document_State::Unusable)
      return Unreadable(message);
    if (state == Document_State::Loaded) {
      Compile_Rules(doc, image);
      Compile_Functions(doc, Decimal_Separator(), image);
    }
  }
  {
    image.Parameter_Block.Put_Addresses(Image_Layout::Standard_Addresses);
    pugi::xml_document doc;
    const Document_State state = load(files.File_ParGen, doc);
    if (state == Document_State::Unusable)
      return Unreadable(message);
    if (state == Document_State::Loaded)
      Compile_Parameters(doc, image);
  }
  return {};
}

Compile_Result Read_Project_Image(const ProjectFiles &files, Image_Records &image) {
  Project_Sources sources;
  Compile_Result result = Read_Project_Sources(files, sources);
  if (!result.Ok()) {
    Reset_Image(image);
    return result;
  }
  return Image_From_Sources(files, sources, image);
}

Compile_Result Compile_Project(const ProjectFiles &files, const std::filesystem::path &bin_dir) {
  // Held from the first read to the last write: the images are of one state of the project.
  const Project_Lock lock(bin_dir.parent_path());
  if (!lock.Held())
    return {Compile_Status::Cannot_Write_Image, lock.Problem()};
  // Each file read once: the images and the copies kept with them come from the same bytes.
  Project_Sources sources;
  Compile_Result result = Read_Project_Sources(files, sources);
  if (!result.Ok())
    return result;
  Image_Records image;
  result = Image_From_Sources(files, sources, image);
  if (!result.Ok())
    return result;
  const Image_Buffers buffers = Build_Image_Buffers(image);
  // A project copied without its empty bin folder (archives and version control drop empty
  // folders) still compiles. Only bin itself is made: the project folder must exist, and
  // anything else in bin's place shows as a failed write.
  std::error_code ec;
  fs::create_directory(bin_dir, ec);
  // Not through a bin that leads out of the project: the write refuses it and names where.
  const fs::path project = fs::weakly_canonical(fs::absolute(bin_dir.parent_path(), ec), ec);
  const fs::path reached = fs::weakly_canonical(fs::absolute(bin_dir, ec), ec);
  const auto inside = std::mismatch(project.begin(), project.end(), reached.begin(), reached.end());
  if (!ec && inside.first == project.end())
    fs::create_directory(bin_dir / Compiled_From_Folder, ec);
  std::vector<File_Save> saves = {{bin_dir / Bank_File_Name, buffers.Bank},
                                  {bin_dir / Esp32_1_File_Name, buffers.Esp32_1},
                                  {bin_dir / Esp32_2_File_Name, buffers.Esp32_2}};
  for (const fs::path &path :
       {files.File_ParGen, files.File_DALI_Access, files.File_DALI2_Access}) {
    if (path.filename().empty())
      continue; // a project without that file's name set
    const fs::path copy = bin_dir / Compiled_From_Folder / path.filename();
    const auto bytes = sources.find(Utf8_Of(path.filename()));
    if (bytes != sources.end())
      saves.push_back({copy, bytes->second});
    else
      saves.push_back({copy, {}, false, {}, true});
  }
  if (auto failure = Write_Project_Files(bin_dir.parent_path(), saves))
    return {Compile_Status::Cannot_Write_Image, std::move(failure->Reason)};
  return result;
}

Compile_Result Compile_Project(const Workspace &workspace) {
  return Compile_Project(workspace.Files, Image_Bin_Dir(workspace.Project_Dir));
}

std::filesystem::path Image_Bin_Dir(const std::filesystem::path &project_dir) {
  return project_dir / "bin";
}
