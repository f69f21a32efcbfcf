#pragma once
#include <string>
#include <string_view>
#include <vector>

// A picture of a project as a short list of shapes. The same list is written as SVG (Svg_Of)
// for the report and the command-line tool, and painted by the windows, so every output shows
// one drawing. Geometry is in picture units: SVG user units, one unit one pixel at scale 1, x to
// the right and y downwards from the top-left corner.

enum class Shape_Kind {
  Box,   // a rectangle: X, Y (top-left), Width, Height
  Line,  // a polyline through Points
  Arrow, // a polyline through Points with an arrow head at the last point
  Text,  // one line of text: X, Y is the point on the baseline that Anchor names
};

enum class Text_Anchor { Start, Middle, End };

// The page of DALI Access that shows a place, and the row on it: Select Device row r shows
// short address r - 1, Set Access row r is Rules row r, Functions row r is Functions row r.
enum class Dali_Page { None, Select_Device, Set_Access, Functions };
struct Place_Link {
  Dali_Page Page = Dali_Page::None;
  int Row = 0;

  bool operator==(const Place_Link &) const = default;
};

struct Point {
  double X = 0;
  double Y = 0;
};

struct Shape {
  Shape_Kind Kind = Shape_Kind::Box;
  // A name from the list of styles below; Look_Of gives its colours, line and pattern.
  std::string Style;
  double X = 0, Y = 0, Width = 0, Height = 0;
  std::vector<Point> Points;
  // Text: the line shown. Box, Line, Arrow: empty.
  std::string Text;
  Text_Anchor Anchor = Text_Anchor::Start;
  double Font_Size = 11;
  // What the shape stands for, named as DALI Access names it ("Rules row 3", "Functions row 2",
  // "DALI ID Device 5", several joined by ", "), in the message table's language; empty for
  // frames, legends and captions. The SVG shows it as the shape's tool-tip.
  std::string Place;
  // Where a click on the shape leads; Page None: nowhere.
  Place_Link Link;
};

struct Picture {
  std::string Title;
  double Width = 0;
  double Height = 0;
  // In painting order: later shapes are drawn over earlier ones.
  std::vector<Shape> Shapes;
};

// How a style is drawn. Every style that marks something differs from the plain ones by its
// line (width or dashes) or its hatching as well as by its colour, so the mark survives grey
// print and the common colour blindnesses; the colours are from the Okabe-Ito set.
enum class Hatch { None, Diagonal, Cross };
struct Shape_Look {
  std::string_view Fill = "none"; // "#rrggbb" or "none"
  std::string_view Stroke = "none";
  double Stroke_Width = 0;
  std::string_view Dashes; // SVG stroke-dasharray: "" solid, "6 3" dashed ...
  Hatch Pattern = Hatch::None;
  std::string_view Pattern_Colour = "#000000";
  bool Bold = false;
};

// Styles:
//   every picture  "frame" (background), "title", "caption", "legend-text", "note", "axis",
//                  "grid", "tick", "mark-glyph" (a mark's glyph or number), "warning-text"
//   Address_Map    "selected", "unselected" (the cells), "used" (the corner mark of an
//                  address a rule or function uses), "marked" (an unselected address a rule
//                  asks, as gear-not-enabled reports it), "cell-number", "cell-text"
//   Data_Map       "strip", "bar-rule", "bar-function", "bar-overlap" (the bar of a rule that
//                  data-overlap names), "overlap" (the column behind a shared position),
//                  "lane-text"
//   Function_Chains "rule", "function", "unreached" (function-unreached), "loop"
//                  (chain-loop: its boxes and the arrows between them), "dangling"
//                  (chain-dangling: the box and its arrow into nothing), "link" (an arrow),
//                  "box-title", "box-text"
//   Line_Load_Gauge "gauge", "load", "load-warning" (above the level check warns at),
//                  "load-over" (more than the whole line), "threshold"
// For a text, Fill is its colour. An unknown style gives a thin black outline, so nothing
// vanishes.
Shape_Look Look_Of(std::string_view style);

// The picture as one self-contained SVG document (UTF-8, no script, no outside reference):
// every text escaped, characters XML cannot carry shown as U+FFFD. Each shape is a <g> with
// class "shape <kind> <style>" (kind: box, line, arrow, text) and, when it stands for a place,
// a <title> tool-tip and the attributes data-place, data-page ("Select Device", "Set Access",
// "Functions") and data-row.
std::string Svg_Of(const Picture &picture);
