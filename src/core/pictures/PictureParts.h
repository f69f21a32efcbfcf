#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/ProjectCheck.h"
#include "dali/ProjectTables.h"
#include "pictures/Picture.h"

class MessageTable;

// What the four pictures share: the places as the window names them, the places a finding
// names, the table readings check makes, and the building of shapes and legends.

inline constexpr double Title_Size = 15;
inline constexpr double Text_Size = 11;
inline constexpr double Small_Size = 9.5;
inline constexpr double Margin = 16;

// "Rules row 3", "Functions row 2", "DALI ID Device 5", in the table's language.
std::string Rule_Place(const MessageTable &messages, int row);
std::string Function_Place(const MessageTable &messages, int row);
std::string Device_Place(const MessageTable &messages, int address);
Place_Link Rule_Link(int row);
Place_Link Function_Link(int row);
Place_Link Device_Link(int address);

// A place of a finding: "rule 5", "function 7", "device 12".
struct Finding_Place {
  enum Kind { Rule, Function, Device } Of;
  int Number;
};
std::optional<Finding_Place> Parse_Place(std::string_view place);
// The places of every finding with that code, one list per finding.
std::vector<std::vector<Finding_Place>> Places_Of(const std::vector<Project_Finding> &findings,
                                                  std::string_view code);

// As check reads the tables: a rule the gateway runs is ticked and names a device or sensor; a
// function row is used when its Function is not empty; a link names a function by the number
// before the first blank, 0 and empty naming none.
bool Enabled_Rule(const Rule_Table &rules, int row);
bool Function_Row_Used(const Function_Table &functions, int row);
std::optional<int> Linked_Function(std::string_view cell);
int First_Function_Of(const Rule_Table &rules, int row);        // 0 for none
int Next_Function_Of(const Function_Table &functions, int row); // 0 for none
std::string Trimmed(const Grid &cells, int col, int row);

// A text cut to about `width` units at `size`, ending in "…" when cut; never inside a
// character. The whole text stays in the shape's Place or in the tables.
std::string Fitted(std::string_view text, double width, double size);

Shape Text_Shape(std::string style, double x, double y, std::string text, double size = Text_Size,
                 Text_Anchor anchor = Text_Anchor::Start);
Shape Box_Shape(std::string style, double x, double y, double width, double height);
Shape Line_Shape(std::string style, std::vector<Point> points, bool arrow = false);

// The picture's frame and title; returns the y below them.
double Begin_Picture(Picture &picture, std::string title, double width);
// A row of legend entries (a sample of each style and its text) from `y`, wrapping at the
// picture's width; returns the y below them.
struct Legend_Entry {
  std::string Style;
  Shape_Kind Kind;
  std::string Text;
};
double Add_Legend(Picture &picture, double y, const std::vector<Legend_Entry> &entries);
// Sets the height and stretches the frame (the first shape) to the whole picture.
void End_Picture(Picture &picture, double height);
