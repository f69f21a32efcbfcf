#pragma once
#include <filesystem>
#include <string>

// A maximal project that passes every save-time check: ParGen.xml with every field set,
// DALI_Access.xml with 64 devices (two in three selected), DALI2_Access.xml with 250 functions
// and 256 enabled rules. Each rule's Mnemonic is long enough to wrap over several lines of a
// printed table and begins and ends with a word of its own ("R17begin" ... "R17end", no hyphen
// a line could break at), so a row cut across two pages shows in the printed text.
inline constexpr int Maximal_Rule_Count = 256;
inline constexpr int Maximal_Function_Count = 250;

std::string Maximal_ParGen();
std::string Maximal_DALI_Access();
std::string Maximal_DALI2_Access();
std::string Maximal_Rule_Mnemonic(int row);

// Writes the three files (and an empty bin folder) into `dir`, made when missing.
void Write_Maximal_Project(const std::filesystem::path &dir);
