#pragma once
#include <string>
#include <string_view>

// Text from a project (names, mnemonics, values as typed) goes into the report only through
// these, so no text can open a tag, end the page's style or break the document: the report
// stays well-formed XML as well as HTML whatever a project holds.

// Appends `text` for an element's content or an attribute value: & < > " ' as character
// references; bytes that are no UTF-8, and characters XML does not allow (control characters
// other than tab, line feed and carriage return, U+FFFE, U+FFFF), as U+FFFD, so a damaged
// text shows where it is damaged instead of breaking the page.
void Append_Html_Text(std::string &out, std::string_view text);
std::string Html_Text(std::string_view text);

// One segment of a relative link: every byte outside A-Z a-z 0-9 - . _ ~ percent-encoded, so a
// file name holding "/", "?", "#", blanks or non-ASCII letters links to itself.
std::string Url_Segment(std::string_view name);
