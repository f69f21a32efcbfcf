/*
 * Makes text fit for XML by walking it one character at a time. Xml_Char_Length measures the
 * well-formed UTF-8 character at the front, or gives 0 when XML cannot carry it.
 * Append_Xml_Escaped then replaces such a byte with U+FFFD and moves one byte on, escapes the five
 * special ASCII characters, and copies every other character. Xml_Escaped appends to a fresh
 * string reserved one eighth larger than the input.
 */
#include "pictures/XmlEscape.h"

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of `text` that XML can carry, or 0.
size_t Xml_Char_Length(std::string_view text) {
  // Lead bytes 0xC0, 0xC1 and above 0xF4 are never accepted, since they can only start overlong or
  // out-of-range forms.
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80)
    return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
  size_t length;
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text gives 0.
  if (text.size() < length)
    return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // Indexed by length. For example, E0 80 80 decodes to 0, which is below 0x800, so this overlong
  // form is rejected.
  const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
      code == 0xFFFE || code == 0xFFFF)
    return 0;
  return length;
}

} // namespace

std::string Xml_Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  Append_Xml_Escaped(out, text);
  return out;
}

void Append_Xml_Escaped(std::string &out, std::string_view text) {
  while (!text.empty()) {
    const size_t length = Xml_Char_Length(text);
    // A rejected lead consumes one byte, so its continuation bytes are then judged one by one.
    // Each of them is rejected too and gets its own U+FFFD.
    if (length == 0) {
      out += Replacement;
      text.remove_prefix(1);
      continue;
    }
    // Only one-byte characters can match these cases, because multi-byte leads are all 0xC2 or
    // above.
    switch (text[0]) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&#39;";
      break;
    default:
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
}
