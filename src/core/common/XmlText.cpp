#include "common/XmlText.h"

#include <string_view>

std::optional<std::string> Readable_Text(const pugi::xml_node &element) {
  if (!element || element.type() != pugi::node_element)
    return std::nullopt;
  std::string text;
  for (const pugi::xml_node &child : element.children()) {
    switch (child.type()) {
    case pugi::node_element:
      return std::nullopt;
    case pugi::node_pcdata:
    case pugi::node_cdata:
      text += child.value();
      break;
    default:
      break;
    }
  }
  return text;
}

std::optional<std::string> Child_Text(const pugi::xml_node &parent, const char *name) {
  if (!parent)
    return std::nullopt;
  return Readable_Text(parent.child(name));
}

namespace {

// pugixml writes a CR of an element's text as it is, and reading turns it (and a CR LF) into
// LF. Written as a character reference it reads back as CR. Every other character survives as
// pugixml writes it: attributes get TAB, LF and CR as references, control characters are
// references everywhere. pugixml itself writes no CR, and the documents written here hold no
// comment, instruction or CDATA with one, so every CR that arrives here belongs to a text.
class Cr_Escaping_Writer : public pugi::xml_writer {
public:
  explicit Cr_Escaping_Writer(std::string &out) : out_(out) {}
  void write(const void *data, size_t size) override {
    const std::string_view bytes(static_cast<const char *>(data), size);
    size_t start = 0;
    for (size_t cr = bytes.find('\r'); cr != std::string_view::npos; cr = bytes.find('\r', start)) {
      out_.append(bytes.substr(start, cr - start)).append("&#13;");
      start = cr + 1;
    }
    out_.append(bytes.substr(start));
  }

private:
  std::string &out_;
};

} // namespace

std::string Xml_To_String(const pugi::xml_document &doc, bool indent) {
  std::string out;
  Cr_Escaping_Writer writer(out);
  const unsigned int flags =
      pugi::format_no_declaration | (indent ? pugi::format_indent : pugi::format_raw);
  doc.save(writer, "  ", flags, pugi::encoding_utf8);
  return out;
}
