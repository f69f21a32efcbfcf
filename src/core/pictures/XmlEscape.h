#pragma once
#include <string>
#include <string_view>

// A text as XML or HTML character data and attribute values carry it: & < > " ' escaped (so
// "</script>" stays text), and what XML 1.0 cannot carry at all (control characters other than
// tab, line feed and carriage return, bytes that are no UTF-8, U+FFFE and U+FFFF) shown as
// U+FFFD. Every other character passes as it stands.
std::string Xml_Escaped(std::string_view text);
// The same, appended to `out`.
void Append_Xml_Escaped(std::string &out, std::string_view text);
