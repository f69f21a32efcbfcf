#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

// How long Start_Program waits for the program it started.
inline constexpr std::chrono::milliseconds Updater_Wait_Limit(150000);

// Starts `NomeSW` directly, without a shell, and waits until it ends or `limit` has passed,
// looking every 10 ms. A non-empty `Parameter` is passed as the program's one argument; empty
// means none. `tipo` 0 asks for the program's window to be shown normally, any other value for
// it to be hidden (systems without that distinction ignore it). A program that is missing or
// cannot be started returns at once, silently. A program still running at the limit is left
// running, and is reaped when it ends, so it never lingers as a zombie.
void Start_Program(const std::filesystem::path &NomeSW, const std::string &Parameter, uint8_t tipo,
                   std::chrono::milliseconds limit = Updater_Wait_Limit);
