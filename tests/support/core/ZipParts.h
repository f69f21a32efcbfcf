#pragma once
#include <filesystem>
#include <map>
#include <string>

// The parts of a zip file (a workbook) by name, for tests that change a workbook's XML.
using Zip_Parts = std::map<std::string, std::string>;

Zip_Parts Read_Zip(const std::filesystem::path &file);
void Write_Zip(const std::filesystem::path &file, const Zip_Parts &parts);
