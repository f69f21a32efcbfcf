#pragma once
#include <string>
#include <vector>

// Values that together hold every character a stored value may hold (all but NUL, which no
// value read from a file can hold): each ASCII character on its own (CR, LF, TAB, the blank
// and the markup characters among them), CR LF and other line-end mixes, blanks only, blanks
// around a word, each byte that is no UTF-8 on its own, and every Unicode scalar value from
// U+0080 to U+10FFFF, in runs.
const std::vector<std::string> &Every_Value_Character();

// A short description of a value for a failure message: its size and its first bytes in hex.
std::string Describe_Value(const std::string &value);
