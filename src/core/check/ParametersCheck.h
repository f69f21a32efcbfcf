#pragma once
#include <filesystem>
#include <optional>

#include "check/ProjectCheck.h"

// A project whose Set Communication was never confirmed holds no ParGen.xml: the compiler then
// keeps its initial values (baud rate 0, Modbus slave address 0, IP address 192.168.2.205), not
// the ones the window shows before its first OK. The compile stays as it is; this says so.
std::optional<Project_Finding> Parameters_Never_Set(const std::filesystem::path &project_dir);
