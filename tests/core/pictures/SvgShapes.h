#pragma once
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "dali/ProjectTables.h"

// Reading a picture back from its SVG, as a browser or vector editor would get it: the shapes
// are the <g class="shape KIND STYLE"> elements the writer makes.

struct Svg_Shape {
  std::string Kind, Style, Place, Page;
  int Row = 0;
  // Box: its rectangle; text: its position and content; arrow and line: their points.
  double X = 0, Y = 0, Width = 0, Height = 0;
  std::string Text;
  std::vector<std::pair<double, double>> Points;
};

// Parses the SVG (failing the test when it is not well-formed) and lists its shapes in order.
std::vector<Svg_Shape> Svg_Shapes(const std::string &svg);
std::vector<Svg_Shape> Of(const std::vector<Svg_Shape> &shapes, const std::string &kind,
                          const std::string &style = "");
// Those that stand for a place: the legends' samples stand for none.
std::vector<Svg_Shape> Placed(const std::vector<Svg_Shape> &shapes);

// Two boxes share more than an edge.
bool Overlap(const Svg_Shape &a, const Svg_Shape &b);
// The segment from (x1, y1) to (x2, y2) passes through the inside of the box (its edge
// excluded).
bool Crosses(const Svg_Shape &box, double x1, double y1, double x2, double y2);

// Tables of the largest size the windows hold: 64 devices (two in three selected), 256 enabled
// rules, 250 functions linked into one long chain that every rule joins.
Project_Tables Maximal_Project();
// Tables drawn at random from `seed`: used and empty function rows, links to any row (loops,
// self-links, empty rows, past the table), enabled and disabled rules.
Project_Tables Random_Project(unsigned seed);
