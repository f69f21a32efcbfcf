/*
 * A streaming XML pull parser. A Decoder turns the source bytes into UTF-8, from UTF-16 or Latin-1
 * when it detects either, and Xml_Stream pulls that text through read_ into buffer_, returning
 * Start, End, Text and Done events from Next. pos_ indexes buffer_ and consumed_ counts the bytes
 * already dropped, so each failure names an offset in the decoded text. Open element names are
 * stacked in names_ with their offsets in name_starts_. A self-closing tag sets end_pending_, so
 * its End comes on the following call. Every malformation throws Xml_Stream_Failure.
 */
#include "exchange/XmlStream.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "localisation/TextDecoding.h"

namespace {

// Bytes asked of the source at a time, and the size at which a text is handed out in pieces.
constexpr size_t Chunk_Bytes = 64u << 10;
// Read_Text and Read_Cdata return once text_ reaches this size, so a long text arrives as several
// Text events; the check runs after a whole buffered run is appended, so one piece can exceed it
// by up to a chunk.
constexpr size_t Text_Piece_Bytes = 64u << 10;
// "&#x0010FFFF;" and the predefined entities are far shorter.
constexpr size_t Max_Reference_Bytes = 32;

// The four XML blank characters, used between tag parts and when normalising attribute values.
bool Is_Blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool Is_Name_Start(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Every byte from 0x80 up passes, so a name in any non-ASCII UTF-8 script is accepted without
  // decoding it.
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool Is_Name_Char(char c) {
  return Is_Name_Start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Drops everything up to the first colon ("x:row" gives "row"), so elements and attributes are
// matched by local name with no namespace lookup.
std::string_view Local_Part(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// ASCII-only lowercasing, enough for encoding names.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

// The reference `text` (between "&" and ";") as the character it stands for; nothing when it
// is none of the five predefined entities or no character reference to an XML character.
std::optional<char32_t> Referenced(std::string_view text) {
  if (text == "lt")
    return U'<';
  if (text == "gt")
    return U'>';
  if (text == "amp")
    return U'&';
  if (text == "apos")
    return U'\'';
  if (text == "quot")
    return U'"';
  // "#65" is decimal and "#x41" hex; only a lowercase "x" marks hex, so "#X41" fails on the "X",
  // which is no decimal digit.
  if (text.size() < 2 || text[0] != '#')
    return std::nullopt;
  const bool hex = text[1] == 'x';
  const std::string_view digits = text.substr(hex ? 2 : 1);
  if (digits.empty())
    return std::nullopt;
  char32_t code = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0)
      return std::nullopt;
    code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    // Checking after each digit keeps `code` from overflowing on a long digit run; "#x110000"
    // fails at its last digit.
    if (code > 0x10FFFF)
      return std::nullopt;
  }
  // NUL and the surrogate halves are refused; other code points up to 0x10FFFF pass.
  if (code == 0 || (code >= 0xD800 && code < 0xE000))
    return std::nullopt;
  return code;
}

} // namespace

// Turns the document's bytes into UTF-8, telling the encoding from a byte-order mark, the first
// characters or the XML declaration.
class Xml_Stream::Decoder {
public:
  explicit Decoder(Xml_Byte_Source source) : source_(std::move(source)) {}

  // The read function Xml_Stream calls. For UTF-8 it first hands out what Start buffered and then
  // reads the source directly; otherwise it decodes chunk by chunk through held_. It returns 0
  // only at the end.
  size_t operator()(char *buffer, size_t size) {
    if (!started_)
      Start();
    if (encoding_ == Encoding::Utf8) {
      if (held_at_ < held_.size()) {
        const size_t n = std::min(size, held_.size() - held_at_);
        std::memcpy(buffer, held_.data() + held_at_, n);
        held_at_ += n;
        return n;
      }
      return source_(buffer, size);
    }
    // A chunk can decode to nothing (one odd byte, or a lone high surrogate), so reading goes on
    // until there is output or the source ends.
    while (held_at_ == held_.size()) {
      if (source_done_) {
        // A trailing odd byte left in raw_, or a high surrogate still waiting for its low half.
        if (!raw_.empty() || high_surrogate_)
          Refuse("the document ends inside a character");
        return 0;
      }
      held_.clear();
      held_at_ = 0;
      Read_Raw(Chunk_Bytes);
      Decode_Held_Raw();
    }
    const size_t n = std::min(size, held_.size() - held_at_);
    std::memcpy(buffer, held_.data() + held_at_, n);
    held_at_ += n;
    return n;
  }

private:
  enum class Encoding { Utf8, Utf16_Le, Utf16_Be, Latin1 };

  [[noreturn]] static void Refuse(const std::string &what) {
    throw Xml_Stream_Failure{"not well-formed XML: " + what};
  }

  // Reads up to `size` raw bytes into `raw_` after what it holds; false at the end.
  bool Read_Raw(size_t size) {
    const size_t old = raw_.size();
    raw_.resize(old + size);
    const size_t got = source_(raw_.data() + old, size);
    raw_.resize(old + got);
    if (got == 0)
      source_done_ = true;
    return got > 0;
  }

  void Start() {
    started_ = true;
    // Enough for the byte-order mark and the XML declaration.
    while (raw_.size() < 512 && Read_Raw(512 - raw_.size())) {
    }
    const std::string_view head = raw_;
    const auto starts = [&](std::string_view prefix) {
      return head.substr(0, prefix.size()) == prefix;
    };
    // The UTF-32 marks are tested first; "\xFF\xFE\0\0" would otherwise be taken for a UTF-16 LE
    // byte-order mark.
    if (starts(std::string_view("\0\0\xFE\xFF", 4)) ||
        starts(std::string_view("\xFF\xFE\0\0", 4)) || starts(std::string_view("\0\0\0<", 4)) ||
        starts(std::string_view("<\0\0\0", 4)))
      Refuse("the document is UTF-32, which no workbook uses");
    size_t skip = 0;
    if (starts("\xEF\xBB\xBF")) {
      encoding_ = Encoding::Utf8;
      skip = 3;
    } else if (starts("\xFF\xFE")) {
      encoding_ = Encoding::Utf16_Le;
      skip = 2;
    } else if (starts("\xFE\xFF")) {
      encoding_ = Encoding::Utf16_Be;
      skip = 2;
    } else if (starts(std::string_view("<\0?\0", 4))) {
      encoding_ = Encoding::Utf16_Le;
    } else if (starts(std::string_view("\0<\0?", 4))) {
      encoding_ = Encoding::Utf16_Be;
    } else {
      // Anything else is 8-bit, and its declaration is read as ASCII.
      encoding_ = Declared_Encoding(head);
    }
    // The byte-order mark is dropped, so the parser never sees it.
    raw_.erase(0, skip);
    if (encoding_ == Encoding::Utf8) {
      // The UTF-8 head is handed out as it stands from held_, before any further source reads.
      held_ = std::move(raw_);
      raw_.clear();
      return;
    }
    Decode_Held_Raw();
  }

  // An 8-bit document: UTF-8 unless its declaration names ISO-8859-1.
  static Encoding Declared_Encoding(std::string_view head) {
    if (head.substr(0, 5) != "<?xml")
      return Encoding::Utf8;
    // Without "?>" in the head, find gives npos and the whole head is searched.
    const std::string_view declaration = head.substr(0, head.find("?>"));
    const size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
      return Encoding::Utf8;
    const size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string_view::npos)
      return Encoding::Utf8;
    // Without a closing quote, `close` is npos and the name runs to the end of the declaration.
    const size_t close = declaration.find(declaration[open], open + 1);
    const std::string name = Lower(declaration.substr(open + 1, close - open - 1));
    // A declared UTF-16 without its byte order in the bytes: they are 8-bit, read as UTF-8.
    if (name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii" ||
        name == "utf-16")
      return Encoding::Utf8;
    if (name == "iso-8859-1" || name == "latin1" || name == "latin-1" || name == "iso8859-1")
      return Encoding::Latin1;
    // Refuse never returns, so the function needs no return after it.
    Refuse("the declared encoding \"" +
           std::string(declaration.substr(open + 1, close - open - 1)) +
           "\" is not one a workbook is written in (UTF-8 or UTF-16)");
  }

  // Decodes what raw_ holds into held_, keeping an incomplete unit for the next read.
  void Decode_Held_Raw() {
    // `i` stops after the last whole unit; an odd byte in UTF-16 stays in raw_ and pairs with the
    // next read.
    size_t i = 0;
    if (encoding_ == Encoding::Latin1) {
      for (; i < raw_.size(); ++i)
        Append_Utf8(held_, static_cast<unsigned char>(raw_[i]));
    } else {
      const bool little = encoding_ == Encoding::Utf16_Le;
      for (; i + 1 < raw_.size(); i += 2) {
        const auto a = static_cast<unsigned char>(raw_[i]);
        const auto b = static_cast<unsigned char>(raw_[i + 1]);
        // Little-endian bytes 0x41 0x00 give unit 0x0041 ("A").
        const char32_t unit = little ? (b << 8 | a) : (a << 8 | b);
        if (high_surrogate_) {
          if (unit < 0xDC00 || unit >= 0xE000)
            Refuse("a UTF-16 surrogate without its pair");
          // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          Append_Utf8(held_, 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00));
          high_surrogate_ = 0;
        } else if (unit >= 0xD800 && unit < 0xDC00) {
          // A high surrogate may end a chunk, so it is kept in the member across calls.
          high_surrogate_ = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
          Refuse("a UTF-16 surrogate without its pair");
        } else {
          Append_Utf8(held_, unit);
        }
      }
    }
    raw_.erase(0, i);
  }

  Xml_Byte_Source source_;
  bool started_ = false;
  bool source_done_ = false;
  Encoding encoding_ = Encoding::Utf8;
  std::string raw_;
  std::string held_; // decoded bytes not yet handed out
  // How much of held_ has been handed out; held_ is cleared only when fully handed out.
  size_t held_at_ = 0;
  // The pending high surrogate, or 0 when none is waiting.
  char32_t high_surrogate_ = 0;
};

Xml_Stream::Xml_Stream(Xml_Byte_Source source) {
  // Holding the decoder through a shared_ptr keeps the lambda copyable, while every copy shares
  // one decoder state.
  read_ = [decoder = std::make_shared<Decoder>(std::move(source))](char *buffer, size_t size) {
    return (*decoder)(buffer, size);
  };
}

void Xml_Stream::Fail(const std::string &what) const {
  // consumed_ + pos_ counts bytes of the decoded UTF-8, not of the raw source.
  throw Xml_Stream_Failure{"not well-formed XML: " + what + " at byte " +
                           std::to_string(consumed_ + pos_)};
}

// Dropping the consumed bytes first keeps buffer_ to unread text only. It shifts every index, so
// callers keep positions relative to pos_, which becomes 0. After the end is seen, the source is
// not read again.
bool Xml_Stream::Fill() {
  if (at_end_)
    return false;
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    consumed_ += pos_;
    pos_ = 0;
  }
  const size_t old = buffer_.size();
  buffer_.resize(old + Chunk_Bytes);
  const size_t got = read_(buffer_.data() + old, Chunk_Bytes);
  buffer_.resize(old + got);
  at_end_ = got == 0;
  return got > 0;
}

// Returns false when the input ends first; Read_Reference and Read_Cdata go on after a false
// result, and their find or compare on the shorter buffer then fails to match.
bool Xml_Stream::Ensure(size_t bytes) {
  while (buffer_.size() - pos_ < bytes)
    if (!Fill())
      return false;
  return true;
}

// Searches only the attributes of the last start tag; the first whose local name matches wins, so
// "r:id" answers "id".
std::optional<std::string_view> Xml_Stream::Attribute(std::string_view name) const {
  for (size_t i = 0; i < attribute_count_; ++i)
    if (Local_Part(attributes_[i].Name) == name)
      return attributes_[i].Value;
  return std::nullopt;
}

void Xml_Stream::Read_Reference(std::string &out) {
  // pos_ is at "&".
  Ensure(Max_Reference_Bytes);
  // The view begins after "&" and spans at most 31 bytes, so a ";" beyond reach counts as missing.
  const std::string_view rest = std::string_view(buffer_).substr(pos_ + 1, Max_Reference_Bytes - 1);
  const size_t semicolon = rest.find(';');
  if (semicolon == std::string_view::npos)
    Fail("an \"&\" that begins no reference");
  const std::string_view reference = rest.substr(0, semicolon);
  const auto code = Referenced(reference);
  if (!code) {
    if (!reference.empty() && reference[0] == '#')
      Fail("the character reference \"&" + std::string(reference) + ";\" is no character");
    Fail("the entity \"&" + std::string(reference) + ";\" is not declared");
  }
  Append_Utf8(out, *code);
  // The +2 steps over both the "&" and the ";".
  pos_ += semicolon + 2;
}

// Stops just before "<", so Next sees the markup. References are decoded, and "\r\n" and a lone
// "\r" both become "\n".
void Xml_Stream::Read_Text() {
  text_.clear();
  for (;;) {
    if (pos_ >= buffer_.size() && !Fill())
      return;
    const char *start = buffer_.data() + pos_;
    const char *end = buffer_.data() + buffer_.size();
    const char *at = start;
    while (at < end && *at != '<' && *at != '&' && *at != '\r')
      ++at;
    text_.append(start, static_cast<size_t>(at - start));
    pos_ += static_cast<size_t>(at - start);
    if (at < end) {
      if (*at == '<')
        return;
      if (*at == '&') {
        Read_Reference(text_);
      } else {
        ++pos_;
        text_ += '\n';
        // Ensure lets a "\r" at the end of the buffer pair with a "\n" at the start of the next
        // chunk.
        if (Ensure(1) && buffer_[pos_] == '\n')
          ++pos_;
      }
    }
    if (text_.size() >= Text_Piece_Bytes)
      return;
  }
}

// A "]" not followed by "]>" is kept as text. When a piece fills, in_cdata_ stays true, so Next
// resumes the section.
void Xml_Stream::Read_Cdata() {
  // pos_ is inside the section; it ends at "]]>".
  text_.clear();
  for (;;) {
    if (pos_ >= buffer_.size() && !Fill())
      Fail("the document ends inside a CDATA section");
    const char *start = buffer_.data() + pos_;
    const char *end = buffer_.data() + buffer_.size();
    const char *at = start;
    while (at < end && *at != ']' && *at != '\r')
      ++at;
    text_.append(start, static_cast<size_t>(at - start));
    pos_ += static_cast<size_t>(at - start);
    if (at < end) {
      if (*at == ']') {
        // Near the end Ensure may fall short; compare then finds fewer than three bytes, the "]"
        // is kept as text, and the next pass fails at the end.
        Ensure(3);
        if (buffer_.compare(pos_, 3, "]]>") == 0) {
          pos_ += 3;
          in_cdata_ = false;
          return;
        }
        text_ += ']';
        ++pos_;
      } else {
        ++pos_;
        text_ += '\n';
        if (Ensure(1) && buffer_[pos_] == '\n')
          ++pos_;
      }
    }
    if (text_.size() >= Text_Piece_Bytes)
      return;
  }
}

// The skipped content is discarded, including that of the XML declaration.
void Xml_Stream::Skip_Until(std::string_view end, const char *what) {
  for (;;) {
    const size_t found = buffer_.find(end, pos_);
    if (found != std::string::npos) {
      pos_ = found + end.size();
      return;
    }
    // Keep what could be the start of `end`.
    if (buffer_.size() - pos_ >= end.size())
      pos_ = buffer_.size() - (end.size() - 1);
    if (!Fill())
      Fail(std::string("the document ends inside ") + what);
  }
}

// Returns the index of ">" in buffer_. `at` counts from pos_, because a Fill inside the loop moves
// the text to the front.
size_t Xml_Stream::Tag_End() {
  // pos_ is at "<"; the tag ends at the first ">" outside a quoted value.
  size_t at = 1;
  char quote = 0;
  for (;;) {
    if (pos_ + at >= buffer_.size()) {
      // The limit is checked only when the tag outruns the buffered bytes, so the buffer grows to
      // at most about Max_Tag_Bytes plus one chunk.
      if (at > Max_Tag_Bytes)
        Fail("a tag longer than " + std::to_string(Max_Tag_Bytes) + " bytes");
      if (!Fill())
        Fail("the document ends inside a tag");
      continue;
    }
    const char *start = buffer_.data() + pos_ + at;
    const char *end = buffer_.data() + buffer_.size();
    const char *c = start;
    for (; c < end; ++c) {
      if (quote) {
        if (*c == quote)
          quote = 0;
      } else if (*c == '"' || *c == '\'') {
        quote = *c;
      } else if (*c == '>') {
        return pos_ + at + static_cast<size_t>(c - start);
      }
    }
    // `quote` carries over between fills, so a ">" inside a value that spans chunks is not taken
    // as the tag's end.
    at += static_cast<size_t>(c - start);
  }
}

std::string_view Xml_Stream::Read_Name(std::string_view tag, size_t &at) const {
  const size_t begin = at;
  if (at >= tag.size() || !Is_Name_Start(tag[at]))
    Fail("a tag without a valid name");
  while (at < tag.size() && Is_Name_Char(tag[at]))
    ++at;
  return tag.substr(begin, at - begin);
}

Xml_Stream::Event Xml_Stream::Read_Start_Tag() {
  const size_t end = Tag_End();
  // The text between "<" and ">"; views into buffer_ stay valid only until the next Fill, so names
  // and values are copied out first.
  const std::string_view tag = std::string_view(buffer_).substr(pos_ + 1, end - pos_ - 1);
  size_t at = 0;
  const std::string_view name = Read_Name(tag, at);
  attribute_count_ = 0;
  bool self_closing = false;
  for (;;) {
    // Records whether a blank came first, so "a='1'b='2'" is refused at "b".
    const bool blank = at < tag.size() && Is_Blank(tag[at]);
    while (at < tag.size() && Is_Blank(tag[at]))
      ++at;
    if (at == tag.size())
      break;
    if (tag[at] == '/') {
      if (at + 1 != tag.size())
        Fail("a \"/\" inside a tag");
      self_closing = true;
      break;
    }
    if (!blank)
      Fail("an attribute not set off by a blank");
    if (attribute_count_ == Max_Attributes)
      Fail("an element with more than " + std::to_string(Max_Attributes) + " attributes");
    // attributes_ only grows; attribute_count_ marks the entries in use, so their strings are
    // reused from tag to tag.
    if (attributes_.size() == attribute_count_)
      attributes_.emplace_back();
    Attribute_Value &attribute = attributes_[attribute_count_++];
    attribute.Name.assign(Read_Name(tag, at));
    while (at < tag.size() && Is_Blank(tag[at]))
      ++at;
    if (at == tag.size() || tag[at] != '=')
      Fail("an attribute without a value");
    ++at;
    while (at < tag.size() && Is_Blank(tag[at]))
      ++at;
    if (at == tag.size() || (tag[at] != '"' && tag[at] != '\''))
      Fail("an attribute value without quotes");
    const char quote = tag[at++];
    const size_t close = tag.find(quote, at);
    if (close == std::string_view::npos)
      Fail("an attribute value without its closing quote");
    attribute.Value.clear();
    for (size_t i = at; i < close; ++i) {
      const char c = tag[i];
      if (c == '<')
        Fail("a \"<\" inside an attribute value");
      if (c == '&') {
        const size_t semicolon = tag.find(';', i);
        const auto code =
            semicolon < close ? Referenced(tag.substr(i + 1, semicolon - i - 1)) : std::nullopt;
        if (!code)
          Fail("an \"&\" in an attribute value that begins no known reference");
        Append_Utf8(attribute.Value, *code);
        // The loop's ++i then steps past the ";".
        i = semicolon;
      } else if (c == '\r') {
        // Normalisation: each blank becomes one space, and "\r\n" becomes a single space.
        attribute.Value += ' ';
        if (i + 1 < close && tag[i + 1] == '\n')
          ++i;
      } else {
        attribute.Value += Is_Blank(c) ? ' ' : c;
      }
    }
    at = close + 1;
  }
  // Depth 0 after a root has been seen means that root is already closed.
  if (depth_ == 0 && root_seen_)
    Fail("a second root element");
  if (depth_ == Max_Depth)
    Fail("elements nested deeper than " + std::to_string(Max_Depth));
  // names_ holds the open names back to back, each start kept in name_starts_; an end tag is
  // compared against the full prefixed name.
  name_starts_.push_back(names_.size());
  names_.append(name);
  name_.assign(Local_Part(name));
  root_seen_ = true;
  // event_depth_ is the depth of the element this event reports; Close_Element records it before
  // decrementing.
  event_depth_ = ++depth_;
  end_pending_ = self_closing;
  pos_ = end + 1;
  return Event::Start;
}

Xml_Stream::Event Xml_Stream::Read_End_Tag() {
  const size_t end = Tag_End();
  const std::string_view tag = std::string_view(buffer_).substr(pos_ + 2, end - pos_ - 2);
  size_t at = 0;
  const std::string_view name = Read_Name(tag, at);
  while (at < tag.size() && Is_Blank(tag[at]))
    ++at;
  if (at != tag.size())
    Fail("an end tag with more than its name");
  if (depth_ == 0)
    Fail("the end tag </" + std::string(name) + "> without its start tag");
  const std::string_view open = std::string_view(names_).substr(name_starts_.back());
  if (open != name)
    Fail("the end tag </" + std::string(name) + "> where </" + std::string(open) + "> belongs");
  pos_ = end + 1;
  Close_Element();
  return Event::End;
}

void Xml_Stream::Close_Element() {
  const std::string_view open = std::string_view(names_).substr(name_starts_.back());
  name_.assign(Local_Part(open));
  names_.resize(name_starts_.back());
  name_starts_.pop_back();
  event_depth_ = depth_--;
}

Xml_Stream::Event Xml_Stream::Next() {
  // The End of a self-closing tag is delivered on the call after its Start.
  if (end_pending_) {
    end_pending_ = false;
    Close_Element();
    return Event::End;
  }
  for (;;) {
    if (in_cdata_) {
      Read_Cdata();
      if (!text_.empty())
        return Event::Text;
      continue;
    }
    // At the end of input the document is done only when every element is closed and a root was
    // seen.
    if (pos_ >= buffer_.size() && !Fill()) {
      if (depth_ > 0)
        Fail("the document ends inside the element <" +
             std::string(std::string_view(names_).substr(name_starts_.back())) + ">");
      if (!root_seen_)
        Fail("the document has no root element");
      return Event::Done;
    }
    if (buffer_[pos_] != '<') {
      Read_Text();
      if (depth_ > 0) {
        if (!text_.empty())
          return Event::Text;
        continue;
      }
      // Text before or after the root may hold blanks only; a reference there counts as text,
      // since Read_Text decodes it.
      if (!std::all_of(text_.begin(), text_.end(), Is_Blank))
        Fail("text outside the root element");
      continue;
    }
    // Nine bytes cover "<![CDATA[" and "<!DOCTYPE"; near the end substr yields fewer, and those
    // tests fail.
    Ensure(9);
    const std::string_view markup = std::string_view(buffer_).substr(pos_, 9);
    if (markup.substr(0, 2) == "</")
      return Read_End_Tag();
    if (markup.substr(0, 4) == "<!--") {
      pos_ += 4;
      Skip_Until("-->", "a comment");
      continue;
    }
    if (markup.substr(0, 2) == "<?") {
      pos_ += 2;
      Skip_Until("?>", "a processing instruction");
      continue;
    }
    // A document type declaration raises its own failure, with empty text and the flag set, rather
    // than a well-formedness message.
    if (markup == "<!DOCTYPE")
      throw Xml_Stream_Failure{"", true};
    if (markup == "<![CDATA[") {
      if (depth_ == 0)
        Fail("a CDATA section outside the root element");
      pos_ += 9;
      in_cdata_ = true;
      continue;
    }
    if (markup.substr(0, 2) == "<!")
      Fail("a \"<!\" that begins no comment or CDATA section");
    return Read_Start_Tag();
  }
}
