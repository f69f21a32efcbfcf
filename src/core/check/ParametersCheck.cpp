#include "check/ParametersCheck.h"

#include "check/CheckMessages.h"
#include "common/InputFile.h"

std::optional<Project_Finding> Parameters_Never_Set(const std::filesystem::path &project_dir) {
  // Anything under the name (a file the compiler cannot read included) is reported elsewhere.
  if (Look_At_Path(project_dir / "ParGen.xml").What != Path_Look::Kind::Missing)
    return std::nullopt;
  return Said("parameters-not-set", {"ParGen.xml"}, Check_Messages::Parameters_Never_Set);
}
