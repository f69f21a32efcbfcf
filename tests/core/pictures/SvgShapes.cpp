/*
 * Reads back the shapes an SVG picture is drawn with, and gives the tests geometric checks and two
 * ready-made project tables to draw. Svg_Shapes parses the text and checks that the root is an svg
 * element with no script anywhere. It turns each top-level g whose class starts with the word
 * shape into an Svg_Shape. Of and Placed filter that list, and Overlap and Crosses compare boxes
 * and segments taken from it. Maximal_Project fills every row after row 0 with fixed patterns, and
 * Random_Project fills them from a seeded generator.
 */
#include "core/pictures/SvgShapes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

using R = Rule_Table;
using F = Function_Table;

// pugixml's as_double gives 0 when the attribute is missing or not a number, so a rect without x
// reads as lying at 0.
double Number(const pugi::xml_node &node, const char *name) {
  return node.attribute(name).as_double();
}

void Read_Shapes(const pugi::xml_node &parent, std::vector<Svg_Shape> &shapes) {
  // Only direct children of the root are looked at, so a shape g nested inside another g is never
  // found.
  for (const pugi::xml_node &g : parent.children("g")) {
    std::istringstream classes(g.attribute("class").value());
    std::string shape_word;
    Svg_Shape shape;
    // The class splits on white space into a first word, the kind and the style. A one-word class
    // leaves Kind and Style empty. A g whose first word is not shape is skipped.
    classes >> shape_word >> shape.Kind >> shape.Style;
    if (shape_word != "shape")
      continue;
    shape.Place = g.attribute("data-place").value();
    shape.Page = g.attribute("data-page").value();
    shape.Row = g.attribute("data-row").as_int();
    // Only the first of rect, text and polyline, tried in this order, sets the geometry. A g with
    // none of them keeps its zero position.
    if (const pugi::xml_node rect = g.child("rect")) {
      shape.X = Number(rect, "x");
      shape.Y = Number(rect, "y");
      shape.Width = Number(rect, "width");
      shape.Height = Number(rect, "height");
    } else if (const pugi::xml_node text = g.child("text")) {
      shape.X = Number(text, "x");
      shape.Y = Number(text, "y");
      shape.Text = text.child_value();
    } else if (const pugi::xml_node line = g.child("polyline")) {
      std::istringstream points(line.attribute("points").value());
      std::string point;
      while (points >> point) {
        // Each point is written as x,y: for "3.5,7" the text before the comma gives 3.5 and the
        // rest gives 7.
        const size_t comma = point.find(',');
        shape.Points.emplace_back(std::stod(point.substr(0, comma)),
                                  std::stod(point.substr(comma + 1)));
      }
    }
    shapes.push_back(std::move(shape));
  }
}

} // namespace

std::vector<Svg_Shape> Svg_Shapes(const std::string &svg) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_string(svg.c_str());
  EXPECT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
  EXPECT_STREQ(doc.document_element().name(), "svg");
  EXPECT_FALSE(doc.select_node("//script")) << "no element of the SVG may be a script";
  std::vector<Svg_Shape> shapes;
  Read_Shapes(doc.document_element(), shapes);
  return shapes;
}

std::vector<Svg_Shape> Of(const std::vector<Svg_Shape> &shapes, const std::string &kind,
                          const std::string &style) {
  std::vector<Svg_Shape> found;
  for (const Svg_Shape &shape : shapes)
    if (shape.Kind == kind && (style.empty() || shape.Style == style))
      found.push_back(shape);
  return found;
}

std::vector<Svg_Shape> Placed(const std::vector<Svg_Shape> &shapes) {
  std::vector<Svg_Shape> placed;
  for (const Svg_Shape &shape : shapes)
    if (!shape.Place.empty())
      placed.push_back(shape);
  return placed;
}

bool Overlap(const Svg_Shape &a, const Svg_Shape &b) {
  // The comparisons are strict, so boxes that only touch do not overlap. For example, a at X 0
  // with width 10 and b at X 10 give 10 < 10, which is false.
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

bool Crosses(const Svg_Shape &box, double x1, double y1, double x2, double y2) {
  // Clip the segment to the open inside of the box (Liang-Barsky).
  const double e = 0.01;
  // The box is shrunk by e on each side so that a segment running along an edge counts as outside.
  // A horizontal segment at y = box.Y gets q[2] = -0.01, below zero, and returns false.
  const double left = box.X + e, right = box.X + box.Width - e;
  const double top = box.Y + e, bottom = box.Y + box.Height - e;
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  // Entries of p and q pair up for the left, right, top and bottom sides. t0 and t1 keep the
  // fraction of the segment, from 0 to 1, that is still inside all four.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  // Worked example: box 0,0 10x10 and the segment (-5,5) to (15,5) give t0 = 5.01/20 = 0.2505 and
  // t1 = 14.99/20 = 0.7495, so the segment crosses.
  return t0 < t1;
}

Project_Tables Maximal_Project() {
  Project_Tables tables;
  for (int n = 0; n < DALI_Device_Count; ++n)
    tables.Devices[static_cast<size_t>(n)].Enable = n % 3 ? "Y" : "N";
  Grid &f = tables.Functions.Cells();
  for (int row = 1; row < F::Row_Count; ++row) {
    f.Set_Text(F::Col_Function, row, "Set Out");
    f.Set_Text(F::Col_Condition, row, "When Equal to Value");
    f.Set_Text(F::Col_Value, row, "Short Press");
    f.Set_Text(F::Col_Channel, row, "DALI Channel " + std::to_string(row % 64));
    // Each row links to the next one, and (row + 1) % 251 turns row 250's link into 0.
    f.Set_Text(F::Col_Next_Function, row, std::to_string((row + 1) % 251));
    f.Set_Text(F::Col_Mnemonic, row, "step " + std::to_string(row));
  }
  Grid &r = tables.Rules.Cells();
  for (int row = 1; row < R::Row_Count; ++row) {
    r.Set_Text(R::Col_Dev_Sen, row, row % 2 ? "Device" : "Sensor");
    r.Set_Text(R::Col_Type, row, row % 2 ? "Led Lamp" : "Push Button");
    r.Set_Text(R::Col_Channel_Number, row, std::to_string(row % 64));
    r.Set_Text(R::Col_Instance, row, "0");
    r.Set_Text(R::Col_Command, row, std::to_string(row % 100));
    r.Set_Text(R::Col_Time_Send, row, std::to_string(row % 7 ? 5000 : 0));
    r.Set_Text(R::Col_Time_Out, row, "10000");
    // Each rule points at function row % 250 + 1, so rule 1 uses function 2 and rule 250 uses
    // function 1.
    r.Set_Text(R::Col_Function, row, std::to_string(row % 250 + 1) + " - f");
    r.Set_Text(R::Col_Position, row, std::to_string(row * 5 % 1441));
    r.Set_Text(R::Col_Mnemonic, row, "rule " + std::to_string(row));
  }
  return tables;
}

Project_Tables Random_Project(unsigned seed) {
  std::mt19937 random(seed);
  const auto below = [&random](int n) {
    // Each call builds a fresh distribution that draws uniformly from 0 to n - 1. The draws run in
    // a fixed order, so one seed gives the same tables with the same standard library, and
    // reordering any draw changes everything after it.
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  Project_Tables tables;
  for (Device_Record &device : tables.Devices)
    device.Enable = below(2) ? "Y" : "N";
  Grid &f = tables.Functions.Cells();
  for (int row = 1; row < F::Row_Count; ++row) {
    if (below(5) == 0)
      continue;
    f.Set_Text(F::Col_Function, row, "Dim Up");
    f.Set_Text(F::Col_Channel, row, "DALI Channel " + std::to_string(below(64)));
    // Mostly the next rows, sometimes anywhere: back, onto itself, empty rows, past the table.
    const int next = below(3) ? std::min(row + 1 + below(3), 252) : below(253);
    // Two times in three, next lies 1 to 3 rows on, capped at 252 (row 251 drawing 2 gives 254,
    // kept at 252). Otherwise it is any value from 0 to 252.
    f.Set_Text(F::Col_Next_Function, row, std::to_string(next));
  }
  Grid &r = tables.Rules.Cells();
  for (int row = 1; row < R::Row_Count; ++row) {
    r.Cell(R::Col_Enable, row).Ticked = below(4) != 0;
    r.Set_Text(R::Col_Dev_Sen, row, below(2) ? "Device" : "Sensor");
    r.Set_Text(R::Col_Type, row, "Led Lamp");
    r.Set_Text(R::Col_Channel_Number, row, std::to_string(below(64)));
    r.Set_Text(R::Col_Time_Send, row, std::to_string(1000 * (1 + below(100))));
    // One rule in three gets no function; the others name a row from 0 to 251.
    r.Set_Text(R::Col_Function, row, below(3) ? std::to_string(below(252)) + " - x" : "");
    r.Set_Text(R::Col_Position, row, std::to_string(below(300)));
  }
  return tables;
}
