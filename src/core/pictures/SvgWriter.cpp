/*
 * Turns a Picture into SVG text. Svg_Of writes the root element and an escaped title, resolves
 * each shape's style to a Shape_Look once, then has Definitions emit one arrow marker per stroke
 * colour used by arrows, and then has Append_Shape write each shape inside its own group.
 * Append_Shape passes each shape to Box, Polyline or Text. The looks vector is indexed in step
 * with picture.Shapes, so entry i always belongs to shape i. Marker ids come from Marker_Id both
 * where markers are defined and where arrows refer to them, so the two always agree. Numbers go
 * through Append_Number and text through Append_Xml_Escaped.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "pictures/Picture.h"
#include "pictures/XmlEscape.h"

namespace {

// Coordinates with at most two decimals, always with a point whatever the locale.
void Append_Number(std::string &out, double value) {
  // to_chars with fixed format and precision 2 rounds first, then zeros are trimmed: 12.5 gives
  // "12.50" and then "12.5", and 3 gives "3.00" and then "3".
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  std::string_view number(text, static_cast<size_t>(result.ptr - text));
  // Trimming runs only after a point, so the zeros of a whole number such as "100" are never cut.
  if (number.find('.') != std::string_view::npos) {
    while (number.back() == '0')
      number.remove_suffix(1);
    if (number.back() == '.')
      number.remove_suffix(1);
  }
  // A small negative value such as -0.001 formats as "-0.00", trims to "-0", and is written as
  // "0".
  if (number == "-0")
    number = "0";
  out += number;
}

// Writes a numeric attribute as ` name="value"`, with the value shortened by Append_Number.
void Attribute(std::string &out, std::string_view name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  Append_Number(out, value);
  out += '"';
}

// Writes a text attribute, escaped so that quotes and angle brackets in the value cannot end the
// attribute or the tag.
void Attribute(std::string &out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  Append_Xml_Escaped(out, value);
  out += '"';
}

// "#D55E00" -> "D55E00": ids of patterns and markers.
std::string Colour_Id(std::string_view colour) {
  // Drops only one leading '#'. A text without it, or an empty text, is returned unchanged.
  return std::string(colour.substr(colour.empty() || colour[0] != '#' ? 0 : 1));
}

// The id Polyline refers to with url(#...), so it must match the id Definitions writes for the
// same stroke colour.
std::string Marker_Id(const Shape_Look &look) {
  return "arrow-" + Colour_Id(look.Stroke);
}

// When the stroke is "none", width and dashes are left out, because they would have no effect.
void Stroke(std::string &out, const Shape_Look &look) {
  Attribute(out, "stroke", look.Stroke);
  if (look.Stroke != "none") {
    Attribute(out, "stroke-width", look.Stroke_Width);
    if (!look.Dashes.empty())
      Attribute(out, "stroke-dasharray", look.Dashes);
  }
}

// Arrow heads, each once, before the shapes that use them.
void Definitions(std::string &out, const Picture &picture, const std::vector<Shape_Look> &looks) {
  // A std::set keeps each stroke colour once and in sorted order, so two arrows of one colour
  // share a marker and the output does not depend on shape order.
  std::set<std::string> markers;
  for (size_t i = 0; i < picture.Shapes.size(); ++i) {
    const Shape &shape = picture.Shapes[i];
    const Shape_Look &look = looks[i];
    if (shape.Kind == Shape_Kind::Arrow)
      markers.insert(std::string(look.Stroke));
  }
  // A picture without arrows gets no defs element at all.
  if (markers.empty())
    return;
  out += "<defs>\n";
  for (const std::string &colour : markers) {
    // A fresh look carrying only the colour is enough, because Marker_Id reads only Stroke.
    Shape_Look look;
    look.Stroke = colour;
    out += "<marker";
    Attribute(out, "id", Marker_Id(look));
    // A 10 by 10 triangle with its tip at (10,5). refX 9 puts the line's end just behind the tip,
    // userSpaceOnUse keeps the head the same size whatever the stroke width, and orient auto turns
    // it along the last segment.
    out += R"( markerUnits="userSpaceOnUse" markerWidth="10" markerHeight="10" refX="9" )"
           R"(refY="5" orient="auto"><path d="M0,0 L10,5 L0,10 z")";
    Attribute(out, "fill", colour);
    out += "/></marker>\n";
  }
  out += "</defs>\n";
}

// Gives the class token for the shape's kind. A value outside the four cases falls back to "box".
std::string_view Kind_Name(Shape_Kind kind) {
  switch (kind) {
  case Shape_Kind::Box:
    return "box";
  case Shape_Kind::Line:
    return "line";
  case Shape_Kind::Arrow:
    return "arrow";
  case Shape_Kind::Text:
    return "text";
  }
  return "box";
}

// The text for data-page. None gives an empty text, but Append_Shape calls this only when the page
// is not None.
std::string_view Page_Name(Dali_Page page) {
  switch (page) {
  case Dali_Page::Select_Device:
    return "Select Device";
  case Dali_Page::Set_Access:
    return "Set Access";
  case Dali_Page::Functions:
    return "Functions";
  case Dali_Page::None:
    break;
  }
  return "";
}

// Lines every 8 units at 45 degrees (and, crossed, at -45 degrees too), cut to the box.
std::string Hatch_Lines(const Shape &shape, Hatch hatch) {
  // Lines of the rising family lie on x + y = c for each multiple c of Step between the box's
  // corners. The crossed family lies on x - y = c.
  constexpr double Step = 8;
  const double x0 = shape.X, y0 = shape.Y, x1 = shape.X + shape.Width, y1 = shape.Y + shape.Height;
  std::string path;
  // Formats with exactly two decimals and no trimming, for path data only.
  const auto number = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::string(text);
  };
  const auto segment = [&](double ax, double ay, double bx, double by) {
    path += "M" + number(ax) + "," + number(ay) + " L" + number(bx) + "," + number(by) + " ";
  };
  // x + y = c, rising to the right.
  for (double c = std::ceil((x0 + y0) / Step) * Step; c <= x1 + y1; c += Step) {
    // A point of x + y = c lies inside the box when x0 ≤ x ≤ x1 and y0 ≤ c - x ≤ y1, so x runs
    // from max(x0, c - y1) to min(x1, c - y0). For a 20 by 10 box at the origin and c = 24, that
    // is x from 14 to 20, the segment (14,10)-(20,4).
    const double from = std::max(x0, c - y1), to = std::min(x1, c - y0);
    // A line that only touches a corner gives from == to and is skipped. For the box above, c = 0
    // gives from = to = 0.
    if (from < to)
      segment(from, c - from, to, c - to);
  }
  if (hatch == Hatch::Cross)
    // x - y = c, falling to the right.
    for (double c = std::ceil((x0 - y1) / Step) * Step; c <= x1 - y0; c += Step) {
      // On x - y = c, y = x - c must lie in [y0, y1], so x runs from max(x0, c + y0) to min(x1, c
      // + y1).
      const double from = std::max(x0, c + y0), to = std::min(x1, c + y1);
      if (from < to)
        segment(from, from - c, to, to - c);
    }
  // Removes the trailing space left by the last segment. An empty path, from a box too small for
  // any line, stays empty.
  if (!path.empty())
    path.pop_back();
  return path;
}

void Box(std::string &out, const Shape &shape, const Shape_Look &look) {
  // Writes the filled and stroked rectangle first. Any hatching follows as a separate path, so it
  // is painted on top.
  out += "<rect";
  Attribute(out, "x", shape.X);
  Attribute(out, "y", shape.Y);
  Attribute(out, "width", shape.Width);
  Attribute(out, "height", shape.Height);
  Attribute(out, "fill", look.Fill);
  Stroke(out, look);
  out += "/>";
  // Without a pattern, the rectangle is the whole shape.
  if (look.Pattern == Hatch::None)
    return;
  // The hatching over the fill, so the mark shows without its colour. Drawn as lines inside the
  // box: a pattern fill costs a printer one tile per 8 units, which made a tall data map print to
  // 150 MB.
  out += "<path";
  Attribute(out, "d", Hatch_Lines(shape, look.Pattern));
  out += R"( fill="none")";
  Attribute(out, "stroke", look.Pattern_Colour);
  out += R"( stroke-width="1.2"/>)";
}

void Polyline(std::string &out, const Shape &shape, const Shape_Look &look) {
  out += "<polyline";
  out += " points=\"";
  // Points are written as "x,y" pairs separated by blanks. The line is never filled, so an open
  // line does not shade the area it bounds.
  for (size_t i = 0; i < shape.Points.size(); ++i) {
    if (i > 0)
      out += ' ';
    Append_Number(out, shape.Points[i].X);
    out += ',';
    Append_Number(out, shape.Points[i].Y);
  }
  out += "\" fill=\"none\"";
  Stroke(out, look);
  // Only arrows get an arrow head. Its id comes from the same stroke colour that Definitions
  // collected.
  if (shape.Kind == Shape_Kind::Arrow)
    Attribute(out, "marker-end", "url(#" + Marker_Id(look) + ")");
  out += "/>";
}

void Text(std::string &out, const Shape &shape, const Shape_Look &look) {
  out += "<text";
  Attribute(out, "x", shape.X);
  Attribute(out, "y", shape.Y);
  Attribute(out, "font-size", shape.Font_Size);
  // Start is the SVG default, so only middle and end are written.
  if (shape.Anchor != Text_Anchor::Start)
    Attribute(out, "text-anchor", shape.Anchor == Text_Anchor::Middle ? "middle" : "end");
  if (look.Bold)
    out += R"( font-weight="bold")";
  // A fill of "none" would make the text invisible, so such text is drawn in black.
  Attribute(out, "fill", look.Fill == "none" ? "#000000" : look.Fill);
  out += '>';
  Append_Xml_Escaped(out, shape.Text);
  out += "</text>";
}

void Append_Shape(std::string &out, const Shape &shape, const Shape_Look &look) {
  // The class holds "shape", the kind and the escaped style name, so one rule can select all
  // shapes, one kind or one style.
  out += "<g class=\"shape ";
  out += Kind_Name(shape.Kind);
  out += ' ';
  Append_Xml_Escaped(out, shape.Style);
  out += '"';
  // data-place and the title element both need a non-empty Place. The title gives the group a
  // tooltip and an accessible name.
  if (!shape.Place.empty())
    Attribute(out, "data-place", shape.Place);
  // A shape linked to a page carries the page's name and row, so the shape can be traced to that
  // page's entry.
  if (shape.Link.Page != Dali_Page::None) {
    Attribute(out, "data-page", Page_Name(shape.Link.Page));
    out += " data-row=\"";
    out += std::to_string(shape.Link.Row);
    out += '"';
  }
  out += '>';
  if (!shape.Place.empty()) {
    out += "<title>";
    Append_Xml_Escaped(out, shape.Place);
    out += "</title>";
  }
  switch (shape.Kind) {
  case Shape_Kind::Box:
    Box(out, shape, look);
    break;
  case Shape_Kind::Line:
  case Shape_Kind::Arrow:
    Polyline(out, shape, look);
    break;
  case Shape_Kind::Text:
    Text(out, shape, look);
    break;
  }
  out += "</g>\n";
}

} // namespace

// Builds the whole SVG document for the picture. The root is written first, then the title, then
// the defs and then one group per shape.
std::string Svg_Of(const Picture &picture) {
  std::string out;
  // Reserves about 200 characters per shape on top of the root, to avoid most reallocations while
  // appending.
  out.reserve(256 + picture.Shapes.size() * 200);
  out += R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1")";
  // Width and height equal the viewBox, so one picture unit is one pixel.
  Attribute(out, "width", picture.Width);
  Attribute(out, "height", picture.Height);
  out += " viewBox=\"0 0 ";
  Append_Number(out, picture.Width);
  out += ' ';
  Append_Number(out, picture.Height);
  out += "\" font-family=\"Verdana, 'DejaVu Sans', sans-serif\" role=\"img\">\n";
  out += "<title>";
  Append_Xml_Escaped(out, picture.Title);
  out += "</title>\n";
  // Each style looked up once per shape.
  std::vector<Shape_Look> looks;
  // Looks are computed before Definitions, because Definitions needs the stroke colour of every
  // arrow.
  looks.reserve(picture.Shapes.size());
  for (const Shape &shape : picture.Shapes)
    looks.push_back(Look_Of(shape.Style));
  Definitions(out, picture, looks);
  for (size_t i = 0; i < picture.Shapes.size(); ++i)
    Append_Shape(out, picture.Shapes[i], looks[i]);
  out += "</svg>\n";
  return out;
}
