#include "localisation/ReasonWords.h"

#include <optional>

#include "localisation/Language.h"
#include "localisation/MessageTable.h"

namespace {

bool Is_Placeholder(std::string_view text, size_t at) {
  return text[at] == '%' && at + 1 < text.size() && (text[at + 1] == 'd' || text[at + 1] == 's');
}

// The fixed parts of a template around its placeholders: one more than there are values.
std::vector<std::string_view> Literals(std::string_view message) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < message.size(); ++i)
    if (Is_Placeholder(message, i)) {
      parts.push_back(message.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  parts.push_back(message.substr(start));
  return parts;
}

// Values (none empty) that put between `parts` give `text` whole; the shortest first value that
// lets the rest match, and so on.
bool Match_From(std::string_view text, const std::vector<std::string_view> &parts, size_t part,
                std::vector<std::string> &values) {
  if (part + 1 == parts.size())
    return text.empty();
  const std::string_view next = parts[part + 1];
  const bool last = part + 2 == parts.size();
  for (size_t end = 1; end <= text.size(); ++end) {
    if (last) {
      // The last value runs to where the closing part begins.
      if (text.size() < next.size() || end != text.size() - next.size() || text.substr(end) != next)
        continue;
    } else if (text.substr(end, next.size()) != next) {
      continue;
    }
    values.emplace_back(text.substr(0, end));
    if (Match_From(text.substr(end + next.size()), parts, part + 1, values))
      return true;
    values.pop_back();
  }
  return false;
}

std::optional<std::vector<std::string>> Read_As(std::string_view text, std::string_view message) {
  const std::vector<std::string_view> parts = Literals(message);
  if (text.substr(0, parts[0].size()) != parts[0])
    return std::nullopt;
  std::vector<std::string> values;
  if (parts.size() == 1)
    return text == parts[0] ? std::optional(values) : std::nullopt;
  if (!Match_From(text.substr(parts[0].size()), parts, 0, values))
    return std::nullopt;
  return values;
}

} // namespace

std::string Fill_Values(std::string_view message, const std::vector<std::string> &values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < message.size(); ++i) {
    if (Is_Placeholder(message, i) && next != values.end()) {
      out += *next++;
      ++i;
    } else {
      out += message[i];
    }
  }
  return out;
}

std::string English_Reason(int message, const std::vector<std::string> &values) {
  return Fill_Values(English_Messages().Text(message), values);
}

std::string Reason_In_Words(const std::string &english, std::span<const int> templates,
                            const MessageTable &messages) {
  // The template that reads most of the text as its own words: "its %s cannot be read: %s"
  // rather than "record %s: %s" for a reason that both read.
  int best = -1;
  size_t best_words = 0;
  std::vector<std::string> best_values;
  for (const int message : templates) {
    const std::string &form = English_Messages().Text(message);
    std::optional<std::vector<std::string>> values = Read_As(english, form);
    if (!values)
      continue;
    const size_t words = form.size() - 2 * values->size();
    if (best < 0 || words > best_words) {
      best = message;
      best_words = words;
      best_values = std::move(*values);
    }
  }
  if (best < 0)
    return english;
  for (std::string &value : best_values)
    value = Reason_In_Words(value, templates, messages);
  return Fill_Values(messages.Text(best), best_values);
}
