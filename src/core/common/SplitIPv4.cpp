/*
 * Splits the text at its first three dots, trimming each piece, then checks all four pieces as
 * whole numbers in byte range.
 */
#include "common/SplitIPv4.h"

#include "common/TrimBlanks.h"
#include "common/WholeNumber.h"

namespace {

// A part that Whole_Number cannot read, or one outside 0..255, is no byte.
bool Is_Byte(std::string_view part) {
  const auto value = Whole_Number(part);
  return value && *value >= 0 && *value <= 255;
}

} // namespace

bool Split_IPv4(std::string_view text, std::string &p1, std::string &p2, std::string &p3,
                std::string &p4) {
  std::string_view rest = Trim_Blanks(text);
  std::string *const leading[] = {&p1, &p2, &p3};
  for (std::string *part : leading) {
    const size_t dot = rest.find('.');
    // Fewer than three dots ends here with false, leaving only the parts filled so far.
    if (dot == std::string_view::npos)
      return false;
    *part = Trim_Blanks(rest.substr(0, dot));
    rest = Trim_Blanks(rest.substr(dot + 1));
  }
  // The fourth part is all that follows the third dot, further dots included.
  p4 = rest;
  return Is_Byte(p1) && Is_Byte(p2) && Is_Byte(p3) && Is_Byte(p4);
}
