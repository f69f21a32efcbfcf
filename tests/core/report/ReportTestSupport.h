/*
 * Helpers the report tests use to read the page as XML. Parse_Page loads it, All_Text and
 * Body_Rows pull out texts and table cells, and Outside_References walks the tree for anything
 * that could run code or load from elsewhere.
 */
#pragma once
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The report is HTML that is also well-formed XML: the tests read its structure with pugixml.
inline ::testing::AssertionResult Parse_Page(const std::string &html, pugi::xml_document &doc) {
  const pugi::xml_parse_result result = doc.load_buffer(html.data(), html.size());
  // A failure shows up to 160 bytes of the page around the error. The excerpt starts 80 bytes
  // before it, or at 0 when the error is nearer the start, and substr cuts the length at the end
  // of the page.
  if (!result)
    return ::testing::AssertionFailure()
           << result.description() << " at byte " << result.offset << ": "
           << html.substr(static_cast<size_t>(std::max<std::ptrdiff_t>(0, result.offset - 80)),
                          160);
  return ::testing::AssertionSuccess();
}

// The text of an element and all its descendants.
inline std::string All_Text(const pugi::xml_node &node) {
  std::string text;
  for (const pugi::xml_node &child : node.children())
    text += child.type() == pugi::node_pcdata ? std::string(child.value()) : All_Text(child);
  return text;
}

// The cells of each body row of the table matching `xpath`.
inline std::vector<std::vector<std::string>> Body_Rows(const pugi::xml_document &doc,
                                                       const char *xpath) {
  std::vector<std::vector<std::string>> rows;
  // Rows from every table matching the path are joined into one list.
  for (const pugi::xpath_node &tr : doc.select_nodes((std::string(xpath) + "/tbody/tr").c_str())) {
    std::vector<std::string> cells;
    // Every child of a row becomes a cell, th as well as td.
    for (const pugi::xml_node &td : tr.node().children())
      cells.push_back(All_Text(td));
    rows.push_back(cells);
  }
  return rows;
}

// Every element and attribute through which a page could run code or reach outside itself.
inline std::vector<std::string> Outside_References(const pugi::xml_node &node) {
  std::vector<std::string> found;
  for (const pugi::xml_node &child : node.children()) {
    if (child.type() != pugi::node_element)
      continue;
    const std::string name = child.name();
    for (const char *tag : {"script", "link", "img", "iframe", "object", "embed", "base", "image",
                            "use", "foreignObject", "meta"})
      if (name == tag && !(name == "meta" && child.attribute("charset")))
        found.push_back("<" + name + ">");
    for (const pugi::xml_attribute &attribute : child.attributes()) {
      const std::string attribute_name = attribute.name();
      const std::string value = attribute.value();
      // Any attribute starting with on counts, as do src and action. An href or xlink:href counts
      // unless it starts with #, which refers inside the page.
      if (attribute_name.rfind("on", 0) == 0 || attribute_name == "src" ||
          attribute_name == "action" ||
          ((attribute_name == "href" || attribute_name == "xlink:href") &&
           value.rfind("#", 0) != 0))
        found.push_back(name + " " + attribute_name + "=\"" + value + "\"");
      // A url( in any attribute counts unless it is url(#, which refers into the page.
      if (value.find("url(") != std::string::npos && value.find("url(#") == std::string::npos)
        found.push_back(name + " " + attribute_name + "=\"" + value + "\"");
    }
    if (name == "style") {
      const std::string css = All_Text(child);
      if (css.find("@import") != std::string::npos)
        found.push_back("@import in <style>");
      for (size_t at = css.find("url("); at != std::string::npos; at = css.find("url(", at + 1))
        if (css.compare(at, 5, "url(#") != 0)
          found.push_back("url() in <style>");
    }
    // Descendants are searched depth first, so findings come in document order.
    for (std::string &inner : Outside_References(child))
      found.push_back(std::move(inner));
  }
  return found;
}
