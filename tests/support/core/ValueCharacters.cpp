/*
 * Builds, on first use, the list of test values and formats a value's leading bytes for failure
 * messages. Build adds each ASCII character from 1 to 127 alone, then fixed line-end and markup
 * mixes, then each byte 0x80 to 0xFF alone. Last come all scalar values from U+0080 up, encoded as
 * UTF-8 and grouped into runs of 0x2000 code points.
 */
#include "support/core/ValueCharacters.h"

namespace {

void Append_Utf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9: 0xE9 >> 6 is 3, giving 0xC3, and 0xE9 & 0x3F is 0x29, giving 0xA9, so the bytes are
    // C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::vector<std::string> Build() {
  std::vector<std::string> values;
  for (int c = 1; c < 0x80; ++c)
    values.emplace_back(1, static_cast<char>(c));
  for (const char *mix : {"\r\n", "\n\r", "\r\r\n\n", "a\r\nb", " \r ", "\t\n\r\t", "  ", " a ",
                          "&#13;", "]]>", "<![CDATA[x]]>", "<!-- c -->", "&amp;&lt;"})
    values.emplace_back(mix);
  for (int byte = 0x80; byte < 0x100; ++byte)
    values.emplace_back(1, static_cast<char>(byte));
  constexpr char32_t Run = 0x2000;
  for (char32_t start = 0x80; start < 0x110000; start += Run) {
    std::string run;
    for (char32_t c = start; c < start + Run && c < 0x110000; ++c)
      if (c < 0xD800 || c > 0xDFFF)
        Append_Utf8(run, c);
    if (!run.empty())
      values.push_back(std::move(run));
  }
  return values;
}

} // namespace

const std::vector<std::string> &Every_Value_Character() {
  // The static is built on the first call; later calls return the same vector.
  static const std::vector<std::string> values = Build();
  return values;
}

std::string Describe_Value(const std::string &value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text = std::to_string(value.size()) + " bytes:";
  // Shows at most the first 8 bytes in hex, and " ..." marks a longer value: "\r\n" gives "2
  // bytes: 0D 0A".
  for (size_t i = 0; i < value.size() && i < 8; ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    text += ' ';
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return value.size() > 8 ? text + " ..." : text;
}
