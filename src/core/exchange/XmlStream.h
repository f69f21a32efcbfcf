#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads an XML document piece by piece, as a sequence of events, holding only a window of its
// bytes: a workbook part may unpack to many MiB of elements that a document model would keep
// many times over. The document may be UTF-8 (with or without a byte-order mark), UTF-16 (either
// byte order) or declared ISO-8859-1. Character and the five predefined entity references are
// resolved, line ends read as LF, attribute values normalised as XML says. Refused, by throwing
// Xml_Stream_Failure: a document that is not well-formed, one with a document type declaration
// (no entity is ever declared or expanded), one nested deeper than Max_Depth, a tag longer than
// Max_Tag_Bytes, an element with more than Max_Attributes attributes.

// Fills `buffer` with up to `size` next bytes of the document; 0 at its end.
using Xml_Byte_Source = std::function<size_t(char *buffer, size_t size)>;

struct Xml_Stream_Failure {
  std::string Text;           // "not well-formed XML: ... at byte N"
  bool Document_Type = false; // the document has a document type declaration
};

class Xml_Stream {
public:
  static constexpr int Max_Depth = 100;
  static constexpr size_t Max_Tag_Bytes = 1u << 20;
  static constexpr size_t Max_Attributes = 256;

  explicit Xml_Stream(Xml_Byte_Source source);

  enum class Event {
    Start, // an element begins (a self-closing one is followed by its End)
    End,   // an element ends
    Text,  // character data inside an element; an element's text may come in several pieces
    Done,  // the document ended
  };
  Event Next();

  // Start, End: the element's name without its namespace prefix (writers differ in prefixes).
  std::string_view Name() const { return name_; }
  // Start, End: 1 for the root element, 2 for its children ...
  int Depth() const { return event_depth_; }
  // Start: the value of the attribute with this name (without prefix: "r:id" is found as "id").
  std::optional<std::string_view> Attribute(std::string_view name) const;
  // Text: the piece of text.
  std::string_view Text() const { return text_; }

private:
  struct Attribute_Value {
    std::string Name;
    std::string Value;
  };

  [[noreturn]] void Fail(const std::string &what) const;
  bool Fill();
  bool Ensure(size_t bytes);
  void Read_Text();
  void Read_Cdata();
  void Skip_Until(std::string_view end, const char *what);
  void Read_Reference(std::string &out);
  Event Read_Start_Tag();
  Event Read_End_Tag();
  void Close_Element();
  size_t Tag_End();
  std::string_view Read_Name(std::string_view tag, size_t &at) const;

  class Decoder;
  std::function<size_t(char *, size_t)> read_;
  std::string buffer_;
  size_t pos_ = 0;
  size_t consumed_ = 0; // bytes dropped from the front of buffer_ so far
  bool at_end_ = false;

  std::string names_; // the open elements' full names, each ended by '\0'
  std::vector<size_t> name_starts_;
  int depth_ = 0; // elements open
  int event_depth_ = 0;
  bool in_cdata_ = false;
  bool root_seen_ = false;
  bool end_pending_ = false;
  std::string name_;
  std::string text_;
  std::vector<Attribute_Value> attributes_;
  size_t attribute_count_ = 0;
};
