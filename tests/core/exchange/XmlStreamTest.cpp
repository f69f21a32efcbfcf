/*
 * Tests Xml_Stream, a pull reader fed by a callback that fills a buffer and returns the count it
 * filled. Trace drives Next until Done, renders each event into one string, and turns an
 * Xml_Stream_Failure into a "!" result. Every case runs with reads of 1, 7 and the whole document,
 * so the result cannot depend on where reads split tokens.
 */
#include <gtest/gtest.h>

#include "exchange/XmlStream.h"

namespace {

// The events of a document as one line: "+name(r=value)" for a start, "-name" for an end,
// "'text'" for text (pieces joined), or "! failure". The source hands out `step` bytes at a
// time, so tokens cross the reads' boundaries.
std::string Trace(const std::string &document, size_t step) {
  size_t at = 0;
  // Copies at most step bytes from position at, and returns 0 once the document is used up.
  Xml_Stream xml([&](char *buffer, size_t size) {
    const size_t n = std::min({size, step, document.size() - at});
    document.copy(buffer, n, at);
    at += n;
    return n;
  });
  std::string trace;
  // Consecutive Text events are joined inside one pair of quotes, since one text may arrive in
  // pieces; the next non-text event writes the closing quote.
  bool in_text = false;
  try {
    for (Xml_Stream::Event event; (event = xml.Next()) != Xml_Stream::Event::Done;) {
      if (event == Xml_Stream::Event::Text) {
        trace += in_text ? "" : "'";
        trace += xml.Text();
        in_text = true;
        continue;
      }
      trace += in_text ? "'" : "";
      in_text = false;
      if (event == Xml_Stream::Event::Start) {
        trace += "+" + std::string(xml.Name());
        if (const auto r = xml.Attribute("r"))
          trace += "(r=" + std::string(*r) + ")";
      } else {
        trace += "-" + std::string(xml.Name());
      }
    }
  } catch (const Xml_Stream_Failure &failure) {
    // A document type declaration is reported by a flag, not by text, so its case expects the same
    // result whatever the message says.
    return failure.Document_Type ? "! document type" : "! " + failure.Text;
  }
  return trace;
}

TEST(Xml_Stream, ReadsWhatAPartHoldsAndRefusesWhatIsNotWellFormed) {
  // The length 20 is given explicitly because the string holds zero bytes, which a plain C string
  // would end at.
  const std::string utf16_be = std::string("\xFE\xFF\0<\0a\0>\xD8\x3D\xDC\xA1\0<\0/\0a\0>", 20);
  const std::pair<std::string, std::string> cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<x:a r=\"1\"><!-- c --><b/>t&lt;&#x41;&#66;"
       "<![CDATA[<]]]]>\r\nz</x:a>\n",
       "+a(r=1)+b-b't<AB<]]\nz'-a"},
      {"\xEF\xBB\xBF<a r=\"x&amp;&#10;\ty\r\nz\">a\rb</a>", "+a(r=x&\n y z)'a\nb'-a"},
      {utf16_be, "+a'\xF0\x9F\x92\xA1'-a"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", "+a'\xC3\xA9'-a"},
      {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "! document type"},
      {"<a>&e;</a>", "! not well-formed XML: the entity \"&e;\" is not declared at byte 3"},
      {"<a>&#0;</a>", "! not well-formed XML: the character reference \"&#0;\" is no character at "
                      "byte 3"},
      {"<a><b></a></b>", "! not well-formed XML: the end tag </a> where </b> belongs at byte 6"},
      {"<a></a><b/>", "! not well-formed XML: a second root element at byte 7"},
      {"<a></a>x", "! not well-formed XML: text outside the root element at byte 8"},
      {"<a><b>", "! not well-formed XML: the document ends inside the element <b> at byte 6"},
      {"<a r=\"<\"/>", "! not well-formed XML: a \"<\" inside an attribute value at byte 0"},
      {"<a r=1/>", "! not well-formed XML: an attribute value without quotes at byte 0"},
      {"", "! not well-formed XML: the document has no root element at byte 0"},
      {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>",
       "! not well-formed XML: the declared encoding \"windows-1252\" is not one a workbook is "
       "written in (UTF-8 or UTF-16)"},
      {std::string(Xml_Stream::Max_Depth + 1, '\0')
           .replace(0, std::string::npos,
                    [] {
                      // Max_Depth + 1 start tags of three bytes each; with the limit of 100 named
                      // in the expected text, the 101st tag starts at byte 300.
                      std::string deep;
                      for (int i = 0; i <= Xml_Stream::Max_Depth; ++i)
                        deep += "<a>";
                      return deep;
                    }()),
       "! not well-formed XML: elements nested deeper than 100 at byte 300"},
  };
  for (const auto &[document, expected] : cases)
    for (const size_t step : {size_t{1}, size_t{7}, document.size() + 1}) {
      EXPECT_EQ(Trace(document, step), expected) << document << " in steps of " << step;
    }
}

} // namespace
