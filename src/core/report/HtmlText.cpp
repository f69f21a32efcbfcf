/*
 * Escapes project text for the HTML report and encodes link segments. Sequence_At decodes one
 * UTF-8 sequence into its length and code point. Xml_Character then decides whether XML allows
 * that code point. Append_Html_Text combines the two, replacing malformed bytes and disallowed
 * characters with U+FFFD and escaping the five special ASCII characters. Url_Segment
 * percent-encodes every byte outside the unreserved set.
 */
#include "report/HtmlText.h"

#include <cstdint>

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at `i` and its code point; 0 when the bytes there
// are no UTF-8 (overlong forms, surrogates and code points above U+10FFFF included).
size_t Sequence_At(std::string_view text, size_t i, std::uint32_t &code) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length;
  std::uint32_t minimum;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence running past the end of the text counts as malformed.
  if (i + length > text.size())
    return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80)
      return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return 0;
  return length;
}

// Tab, line feed and carriage return are the only control characters allowed below 0x20. Every
// other code point up to 0x10FFFF passes except U+FFFE and U+FFFF.
bool Xml_Character(std::uint32_t code) {
  if (code < 0x20)
    return code == '\t' || code == '\n' || code == '\r';
  return code != 0xFFFE && code != 0xFFFF;
}

} // namespace

void Append_Html_Text(std::string &out, std::string_view text) {
  out.reserve(out.size() + text.size());
  size_t i = 0;
  while (i < text.size()) {
    std::uint32_t code = 0;
    const size_t length = Sequence_At(text, i, code);
    // A malformed byte consumes only itself, so the next byte is tried as a fresh start.
    if (length == 0) {
      out += Replacement;
      ++i;
      continue;
    }
    // A well-formed but disallowed character, such as 0x01 or U+FFFE, is replaced as a whole and
    // consumes its full length.
    if (!Xml_Character(code)) {
      out += Replacement;
    } else if (length > 1) {
      out.append(text.substr(i, length));
    } else {
      switch (text[i]) {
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
        out += text[i];
      }
    }
    i += length;
  }
}

std::string Html_Text(std::string_view text) {
  std::string out;
  Append_Html_Text(out, text);
  return out;
}

std::string Url_Segment(std::string_view name) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // The unreserved set of RFC 3986. Every byte outside it becomes '%' and two uppercase hex
    // digits, so a blank becomes "%20" and '/' becomes "%2F".
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                            byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      // Works on bytes, not characters, so a two-byte UTF-8 letter becomes two escapes.
      out += '%';
      out += Hex[byte >> 4];
      out += Hex[byte & 0x0F];
    }
  }
  return out;
}
