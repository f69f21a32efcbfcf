#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

class MessageTable;

// Fills the placeholders of a message template, "%d" and "%s" alike, in order, with texts: the
// form of sentences whose values were worked out before the language was known.
std::string Fill_Values(std::string_view message, const std::vector<std::string> &values);

// The English sentence of template `message`, as the core writes its reasons: a reason made
// so can be put into another language's words by Reason_In_Words.
std::string English_Reason(int message, const std::vector<std::string> &values);

// A reason this program made with English_Reason, in the words of `messages`: the first of
// `templates` whose English text it reads as gives the values, which fill that template of
// `messages`; a value that is itself such a reason is put into words too. A text no template
// reads as (the system's own reason, a file name) stays exactly as it is.
std::string Reason_In_Words(const std::string &english, std::span<const int> templates,
                            const MessageTable &messages);
