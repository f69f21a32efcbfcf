/*
 * Maps style names to how they are drawn. A fixed table of name and look pairs is built once,
 * inside Looks, from the two helpers Text_Look and Outline. Look_Of scans that table for the first
 * exact name match, and falls back to a thin black outline when no name matches. Nothing else
 * keeps state, and the table never changes after it is built.
 */
#include <span>

#include "pictures/Picture.h"

namespace {

// Okabe-Ito: told apart by every common colour blindness; the marks also differ in line or
// hatching, so grey print keeps them apart too.
constexpr std::string_view Black = "#000000";
constexpr std::string_view Orange = "#E69F00";
constexpr std::string_view Sky_Blue = "#56B4E9";
constexpr std::string_view Green = "#009E73";
constexpr std::string_view Blue = "#0072B2";
constexpr std::string_view Vermillion = "#D55E00";
constexpr std::string_view Purple = "#CC79A7";
constexpr std::string_view Dark_Grey = "#333333";
constexpr std::string_view Mid_Grey = "#888888";
constexpr std::string_view Light_Grey = "#E6E6E6";
constexpr std::string_view Paper = "#FFFFFF";

// Sets only the colour and the weight; the stroke keeps its "none" default, so the text is drawn
// filled and not outlined.
Shape_Look Text_Look(std::string_view colour, bool bold = false) {
  Shape_Look look;
  look.Fill = colour;
  look.Bold = bold;
  return look;
}

// By default the line is solid and unhatched, and the pattern colour is black; callers pass a
// hatch colour only when they hatch.
Shape_Look Outline(std::string_view fill, std::string_view stroke, double width,
                   std::string_view dashes = "", Hatch pattern = Hatch::None,
                   std::string_view pattern_colour = Black) {
  Shape_Look look;
  look.Fill = fill;
  look.Stroke = stroke;
  look.Stroke_Width = width;
  look.Dashes = dashes;
  look.Pattern = pattern;
  look.Pattern_Colour = pattern_colour;
  return look;
}

// One row of the table: a style name and its look.
struct Named_Look {
  std::string_view Name;
  Shape_Look Look;
};

// The function-local static is built on the first call, and C++ makes that first build
// thread-safe; the span stays valid because the array lives for the whole program.
std::span<const Named_Look> Looks() {
  // Names are compared exactly, so a name added twice would only ever be found at its first entry.
  static const Named_Look looks[] = {
      {"frame", Outline(Paper, "#BBBBBB", 1)},
      {"title", Text_Look(Black, true)},
      {"caption", Text_Look(Dark_Grey)},
      {"legend-text", Text_Look(Black)},
      {"axis", Outline("none", Black, 1)},
      {"tick", Text_Look(Dark_Grey)},
      // Address map
      {"selected", Outline(Paper, Blue, 2)},
      {"unselected", Outline(Light_Grey, Mid_Grey, 1, "2 2")},
      {"used", Outline(Green, Black, 1)},
      // A light hatching, so the cell's texts stay readable through it.
      {"marked", Outline("none", Vermillion, 3, "6 3", Hatch::Diagonal, "#F3C3A0")},
      {"cell-number", Text_Look(Black, true)},
      {"cell-text", Text_Look(Dark_Grey)},
      {"mark-glyph", Text_Look(Vermillion, true)},
      // Data map
      {"strip", Outline("#F2F2F2", "#666666", 1)},
      {"bar-rule", Outline(Blue, Black, 0.5)},
      {"bar-function", Outline(Sky_Blue, Blue, 0.5, "", Hatch::Diagonal, Blue)},
      {"overlap", Outline("#FBE3D6", Vermillion, 1, "4 2")},
      {"bar-overlap", Outline(Vermillion, Black, 1, "", Hatch::Cross, Black)},
      {"lane-text", Text_Look(Black)},
      // Function chains
      {"rule", Outline("#E8F1F8", Blue, 1.5)},
      {"function", Outline("#FFF3D6", Orange, 1.5)},
      {"unreached", Outline("#F2F2F2", Mid_Grey, 1, "2 2")},
      {"loop", Outline("#FBE3D6", Vermillion, 3)},
      {"dangling", Outline("#F6E4EF", Purple, 3, "6 3")},
      {"link", Outline("none", Black, 1.2)},
      {"box-title", Text_Look(Black, true)},
      {"box-text", Text_Look(Dark_Grey)},
      // Line load
      {"gauge", Outline("#F2F2F2", Black, 1)},
      {"load", Outline(Green, Black, 1)},
      {"load-warning", Outline(Orange, Black, 1, "", Hatch::Diagonal, Black)},
      {"load-over", Outline(Vermillion, Black, 2, "", Hatch::Cross, Black)},
      {"threshold", Outline("none", Black, 2, "6 3")},
      {"warning-text", Text_Look(Vermillion, true)},
      {"note", Text_Look(Dark_Grey)},
      {"grid", Outline("none", "#CCCCCC", 0.5)},
  };
  return looks;
}

} // namespace

// A linear scan with a case-sensitive comparison; "Load" would not find "load".
Shape_Look Look_Of(std::string_view style) {
  for (const Named_Look &named : Looks())
    if (named.Name == style)
      return named.Look;
  // Matches the fallback that Picture.h promises, so a shape with an unknown style still shows.
  return Outline("none", Black, 1);
}
