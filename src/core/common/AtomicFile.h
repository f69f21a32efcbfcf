#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writes `bytes` to a temporary file in the target's folder and renames it over the target, so a
// failed or interrupted write never leaves a truncated file behind: the old file stays as it was.
// Returns the system's reason on failure, nothing on success.
std::optional<std::string> Write_File_Atomically(const std::filesystem::path &target,
                                                 std::string_view bytes);

// Reads back a whole file the program wrote itself (for tests and benchmarks), through the one
// reader with a limit of 64 MiB. Input from the user's disk goes through Read_Input_File with
// its kind. Returns nothing when the file is missing or refused.
std::optional<std::string> Read_Whole_File(const std::filesystem::path &path);
