/*
 * Two template fillers built on the same scan: each walks the message once and puts the next value
 * in place of each matching two-character placeholder.
 */
#include "common/MessageFormat.h"

std::string Format_Message(std::string_view message, std::initializer_list<long long> values) {
  std::string out;
  out.reserve(message.size() + 16);
  auto next = values.begin();
  for (size_t i = 0; i < message.size(); ++i) {
    // A trailing "%" is copied as written, and so is a placeholder left over once the values run
    // out: "%d of %d" with {3} gives "3 of %d".
    if (message[i] == '%' && i + 1 < message.size() && message[i + 1] == 'd' &&
        next != values.end()) {
      out += std::to_string(*next++);
      // Skips the placeholder's letter, which the value has replaced.
      ++i;
    } else {
      out += message[i];
    }
  }
  return out;
}

std::string Fill_Texts(std::string_view message, const std::vector<std::string> &texts) {
  std::string out;
  out.reserve(message.size() + 32);
  auto next = texts.begin();
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '%' && i + 1 < message.size() && message[i + 1] == 's' &&
        next != texts.end()) {
      out += *next++;
      ++i;
    } else {
      out += message[i];
    }
  }
  return out;
}
