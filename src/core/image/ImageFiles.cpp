#include "image/ImageFiles.h"

#include "common/AtomicFile.h"

std::optional<std::string> Write_Image_Files(const std::filesystem::path &bin_dir,
                                             const Image_Buffers &buffers) {
  // The three images go in together: an update never sends images of two configurations.
  const std::filesystem::path project_dir = bin_dir.parent_path();
  if (auto failure =
          Write_Project_Files(project_dir, {{bin_dir / Bank_File_Name, buffers.Bank},
                                            {bin_dir / Esp32_1_File_Name, buffers.Esp32_1},
                                            {bin_dir / Esp32_2_File_Name, buffers.Esp32_2}}))
    return std::move(failure->Reason);
  return std::nullopt;
}
