#include "check/ParametersCheck.h"

#include "common/InputFile.h"

std::optional<Project_Finding> Parameters_Never_Set(const std::filesystem::path &project_dir) {
  // Anything under the name (a file the compiler cannot read included) is reported elsewhere.
  if (Look_At_Path(project_dir / "ParGen.xml").What != Path_Look::Kind::Missing)
    return std::nullopt;
  return Project_Finding{
      "parameters-not-set",
      {"ParGen.xml"},
      "Set Communication was never confirmed for this project: without ParGen.xml the device "
      "gets baud rate 0, Modbus slave address 0 and IP address 192.168.2.205, not the values "
      "that window shows. Open Set Communication and press OK to send those."};
}
