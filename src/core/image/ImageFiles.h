#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "image/ImageSerialise.h"

inline constexpr const char *Bank_File_Name = "bank.bin";
inline constexpr const char *Esp32_1_File_Name = "bank_ESP32_1.bin";
inline constexpr const char *Esp32_2_File_Name = "bank_ESP32_2.bin";

// Writes bank.bin, bank_ESP32_1.bin and bank_ESP32_2.bin into `bin_dir`, a folder of the project,
// as one change: all three new, or, when one cannot be written, all three as they were (a crash
// included). Returns the reason, naming the file, or nothing when all three were written.
std::optional<std::string> Write_Image_Files(const std::filesystem::path &bin_dir,
                                             const Image_Buffers &buffers);
