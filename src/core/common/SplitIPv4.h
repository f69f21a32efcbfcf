#pragma once
#include <string>
#include <string_view>

// Splits a dotted IPv4 address into its four parts. Blanks around the text, the parts and the
// dots are allowed; the parts are delivered trimmed, as texts. True exactly when there are three
// dots before the fourth part and every part is a decimal whole number from 0 to 255. On false
// the parts hold whatever was split so far and are not to be used.
bool Split_IPv4(std::string_view text, std::string &p1, std::string &p2, std::string &p3,
                std::string &p4);
