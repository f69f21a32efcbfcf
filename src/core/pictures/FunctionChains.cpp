/*
 * Draws rules and used function rows as boxes, with arrows along their chains. Build_Chains makes
 * the nodes and their single links. Break_Loops marks one link per loop as Routed, which leaves
 * every unrouted path loop-free. Lay_Out then gives each node a column and slot from those links
 * alone. Mark_Findings styles the nodes, reading the Dangling_To that Build_Chains set.
 * Function_Chains draws the legend, then straight arrows, then routed arrows in lanes above the
 * boxes, then the boxes over the arrow ends. The order of these calls matters, since each step
 * reads fields the one before filled.
 */
#include <algorithm>
#include <set>

#include "common/MessageFormat.h"
#include "localisation/MessageTable.h"
#include "pictures/PictureMessages.h"
#include "pictures/PictureParts.h"
#include "pictures/ProjectPictures.h"

namespace {

using R = Rule_Table;
using F = Function_Table;
namespace M = Picture_Messages;

constexpr double Box_Width = 170, Box_Height = 52, Column_Gap = 70, Row_Gap = 14;
constexpr double Lane_Spacing = 6, Bend_Spacing = 5;
constexpr int Bend_Slots = 9; // bends stay inside the gap between two columns
constexpr double Dangling_Length = 36;

// A box: an enabled rule that names a function, or a used function row. Every box has at most
// one successor (a rule its first function, a function its Next Function), so the chains are
// trees that end in a last function or in a loop.
struct Node {
  // Row is a rule row when Is_Rule is set, otherwise a function row. Before lists the nodes that
  // link here, in the order they were linked. Column and Slot come from Lay_Out. Style and Mark
  // come from Mark_Findings.
  bool Is_Rule = false;
  int Row = 0;
  int Next = -1;       // the successor's node, -1 for none
  int Dangling_To = 0; // the empty row the link names, 0 for none
  bool Routed = false; // the link to Next closes a loop: drawn round above the boxes
  std::vector<int> Before;
  int Column = 0;
  int Slot = 0;
  std::string Style;
  std::string Mark;
  int Loop = -1; // which chain-loop finding names it
};

struct Chains {
  std::vector<Node> Nodes;
  // Maps a function row to its node index, or -1 for unused rows. Rule_Node does the same for rule
  // rows that got a node.
  std::vector<int> Function_Node = std::vector<int>(F::Row_Count, -1);
  std::vector<int> Rule_Node = std::vector<int>(R::Row_Count, -1);
};

Node Node_For(bool is_rule, int row) {
  Node node;
  node.Is_Rule = is_rule;
  node.Row = row;
  return node;
}

Chains Build_Chains(const Project_Tables &tables) {
  Chains chains;
  for (int row = 1; row < F::Row_Count; ++row)
    if (Function_Row_Used(tables.Functions, row)) {
      // All function nodes exist before any link is made, so a function can link to a row after
      // its own.
      chains.Function_Node[static_cast<size_t>(row)] = static_cast<int>(chains.Nodes.size());
      chains.Nodes.push_back(Node_For(false, row));
    }
  // A function number of 0 or less means no link. A number beyond the table, or naming an unused
  // row, becomes Dangling_To, for example a Next Function naming empty row 12.
  const auto link = [&chains](int from, int function) {
    Node &node = chains.Nodes[static_cast<size_t>(from)];
    if (function <= 0)
      return;
    const int target =
        function < F::Row_Count ? chains.Function_Node[static_cast<size_t>(function)] : -1;
    if (target < 0) {
      node.Dangling_To = function;
      return;
    }
    node.Next = target;
    chains.Nodes[static_cast<size_t>(target)].Before.push_back(from);
  };
  // Only the function nodes are linked here. Rule nodes are appended and linked below, each as
  // soon as it is made.
  const size_t function_count = chains.Nodes.size();
  for (size_t n = 0; n < function_count; ++n)
    link(static_cast<int>(n), Next_Function_Of(tables.Functions, chains.Nodes[n].Row));
  for (int row = 1; row < R::Row_Count; ++row) {
    if (!Enabled_Rule(tables.Rules, row))
      continue;
    const int function = First_Function_Of(tables.Rules, row);
    if (function <= 0)
      continue;
    chains.Rule_Node[static_cast<size_t>(row)] = static_cast<int>(chains.Nodes.size());
    chains.Nodes.push_back(Node_For(true, row));
    link(static_cast<int>(chains.Nodes.size() - 1), function);
  }
  return chains;
}

// Breaks every loop at the link that closes it on a walk that starts from the rules (in row
// order), then from the functions: that link is routed, the rest of the loop runs left to
// right.
void Break_Loops(std::vector<Node> &nodes) {
  // Each walk follows Next until it reaches a finished node, a node of its own walk, or the end.
  // With A → B → C → B, the walk from A visits A, B, C, then meets B still at state 1, so C's link
  // is routed. Starting from rules routes the link farthest along the chain from its rule.
  std::vector<int> state(nodes.size(), 0); // 0 new, 1 on the current walk, 2 done
  std::vector<int> order;
  for (size_t n = 0; n < nodes.size(); ++n)
    if (nodes[n].Is_Rule)
      order.push_back(static_cast<int>(n));
  for (size_t n = 0; n < nodes.size(); ++n)
    if (!nodes[n].Is_Rule)
      order.push_back(static_cast<int>(n));
  for (int start : order) {
    std::vector<int> walk;
    int n = start;
    while (n >= 0 && state[static_cast<size_t>(n)] == 0) {
      state[static_cast<size_t>(n)] = 1;
      walk.push_back(n);
      n = nodes[static_cast<size_t>(n)].Next;
    }
    // Reaching state 1 means a node of this walk was met again, so walk is never empty here.
    if (n >= 0 && state[static_cast<size_t>(n)] == 1)
      nodes[static_cast<size_t>(walk.back())].Routed = true;
    for (int done : walk)
      state[static_cast<size_t>(done)] = 2;
  }
}

// A routed link counts as no successor for layout, which leaves a forest of trees.
int Successor(const Node &node) {
  return node.Routed ? -1 : node.Next;
}

// Columns: the last box of a tree stands in the column of its longest way in; every other box
// one column left of its successor, so every straight arrow spans one gap. Slots: the boxes of
// a column top to bottom in the order of a walk back from the last boxes, so the arrows between
// two columns never cross.
void Lay_Out(std::vector<Node> &nodes, int &column_count, int &slot_count) {
  const size_t count = nodes.size();
  // Longest way in, in an order where every box comes after those before it.
  std::vector<int> waiting(count, 0), depth(count, 0), order;
  // A topological sort that counts waiting predecessors. depth is the longest path of links into
  // each box, counted along that order.
  for (const Node &node : nodes)
    if (Successor(node) >= 0)
      ++waiting[static_cast<size_t>(Successor(node))];
  for (size_t n = 0; n < count; ++n)
    if (waiting[n] == 0)
      order.push_back(static_cast<int>(n));
  for (size_t i = 0; i < order.size(); ++i) {
    const int next = Successor(nodes[static_cast<size_t>(order[i])]);
    if (next < 0)
      continue;
    const auto n = static_cast<size_t>(next);
    depth[n] = std::max(depth[n], depth[static_cast<size_t>(order[i])] + 1);
    if (--waiting[n] == 0)
      order.push_back(next);
  }
  column_count = 0;
  // Reverse topological order sets a successor's column before its predecessors'. With R → F1 → F2
  // and rule G → F2, F2 has depth 2, so F1 is column 1, R column 0, and G column 1. The last box's
  // depth is the longest way in, so no column goes below 0.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Node &node = nodes[static_cast<size_t>(*it)];
    const int next = Successor(node);
    node.Column =
        next < 0 ? depth[static_cast<size_t>(*it)] : nodes[static_cast<size_t>(next)].Column - 1;
    column_count = std::max(column_count, node.Column + 1);
  }
  // A depth-first walk back from each last box. Each box takes the next free slot of its column,
  // so each subtree stays together down its columns.
  std::vector<int> filled(static_cast<size_t>(column_count), 0);
  std::vector<int> stack;
  for (size_t n = 0; n < count; ++n) {
    if (Successor(nodes[n]) >= 0)
      continue;
    stack.push_back(static_cast<int>(n));
    while (!stack.empty()) {
      const int current = stack.back();
      stack.pop_back();
      Node &node = nodes[static_cast<size_t>(current)];
      node.Slot = filled[static_cast<size_t>(node.Column)]++;
      // Taken from the stack in the order they were linked: functions, then rules, by row.
      for (auto b = node.Before.rbegin(); b != node.Before.rend(); ++b)
        if (Successor(nodes[static_cast<size_t>(*b)]) == current)
          stack.push_back(*b);
    }
  }
  // The tallest column sets the picture height.
  slot_count = 0;
  for (int filled_slots : filled)
    slot_count = std::max(slot_count, filled_slots);
}

// Gives -1 for a negative number, a row beyond the table, or a row without a node.
int Node_Of(const Chains &chains, const Finding_Place &place) {
  if (place.Number < 0)
    return -1;
  const auto row = static_cast<size_t>(place.Number);
  if (place.Of == Finding_Place::Function && row < chains.Function_Node.size())
    return chains.Function_Node[row];
  if (place.Of == Finding_Place::Rule && row < chains.Rule_Node.size())
    return chains.Rule_Node[row];
  return -1;
}

// Styles and marks as check reports them; a loop outranks a dangling end, both outrank an
// unreached function.
void Mark_Findings(Chains &chains, const std::vector<Project_Finding> &findings,
                   const MessageTable &messages) {
  // The later passes overwrite earlier ones, which gives the ranking: loop, then dangling, then
  // unreached.
  for (Node &node : chains.Nodes)
    node.Style = node.Is_Rule ? "rule" : "function";
  for (const auto &places : Places_Of(findings, "function-unreached"))
    for (const Finding_Place &place : places)
      if (const int n = Node_Of(chains, place); n >= 0) {
        chains.Nodes[static_cast<size_t>(n)].Style = "unreached";
        chains.Nodes[static_cast<size_t>(n)].Mark = messages.Text(M::Unreached_Mark);
      }
  for (const auto &places : Places_Of(findings, "chain-dangling"))
    for (const Finding_Place &place : places)
      if (const int n = Node_Of(chains, place); n >= 0) {
        Node &node = chains.Nodes[static_cast<size_t>(n)];
        node.Style = "dangling";
        // The mark shows the node's Dangling_To, which is 0 when the node has no dangling link.
        node.Mark = Format_Message(messages.Text(M::Dangling_Mark), {node.Dangling_To});
      }
  // Loop counts each chain-loop finding in order, even one that names no node. Nodes sharing a
  // number belong to the same finding.
  int loop = 0;
  for (const auto &places : Places_Of(findings, "chain-loop")) {
    for (const Finding_Place &place : places)
      if (const int n = Node_Of(chains, place); n >= 0) {
        Node &node = chains.Nodes[static_cast<size_t>(n)];
        node.Style = "loop";
        node.Mark = messages.Text(M::Loop_Mark);
        node.Loop = loop;
      }
    ++loop;
  }
}

// Shows the mnemonic, or without one, the rule's type or the function's Function text.
std::string Line_Two(const Node &node, const Project_Tables &tables) {
  const std::string mnemonic = node.Is_Rule
                                   ? Trimmed(tables.Rules.Cells(), R::Col_Mnemonic, node.Row)
                                   : Trimmed(tables.Functions.Cells(), F::Col_Mnemonic, node.Row);
  if (!mnemonic.empty())
    return mnemonic;
  return node.Is_Rule ? Trimmed(tables.Rules.Cells(), R::Col_Type, node.Row)
                      : Trimmed(tables.Functions.Cells(), F::Col_Function, node.Row);
}

// A finding mark replaces the usual line, for example "Device 5" for a rule.
std::string Line_Three(const Node &node, const Project_Tables &tables) {
  if (!node.Mark.empty())
    return node.Mark;
  if (node.Is_Rule)
    return Trimmed(tables.Rules.Cells(), R::Col_Dev_Sen, node.Row) + " " +
           Trimmed(tables.Rules.Cells(), R::Col_Channel_Number, node.Row);
  return Trimmed(tables.Functions.Cells(), F::Col_Function, node.Row) + ", " +
         Trimmed(tables.Functions.Cells(), F::Col_Channel, node.Row);
}

} // namespace

Picture Function_Chains(const Project_Tables &tables, const std::vector<Project_Finding> &findings,
                        const MessageTable &messages) {
  Chains chains = Build_Chains(tables);
  std::vector<Node> &nodes = chains.Nodes;
  Break_Loops(nodes);
  int columns = 0, slots = 0;
  Lay_Out(nodes, columns, slots);
  Mark_Findings(chains, findings, messages);

  constexpr double Least_Width = 760;
  // With 3 columns, boxes_width is 3 * 170 + 2 * 70 = 650. The max keeps 0 columns at width 0.
  const double boxes_width = columns * Box_Width + std::max(0, columns - 1) * Column_Gap;
  Picture picture;
  double y = Begin_Picture(picture, messages.Text(M::Function_Chains_Title),
                           std::max(Least_Width, 2 * Margin + boxes_width + Dangling_Length));
  y = Add_Legend(picture, y,
                 {{"rule", Shape_Kind::Box, messages.Text(M::Rule_Legend)},
                  {"function", Shape_Kind::Box, messages.Text(M::Function_Legend)},
                  {"loop", Shape_Kind::Box, messages.Text(M::Loop_Mark)},
                  {"dangling", Shape_Kind::Box, messages.Text(M::Dangling_Legend)},
                  {"unreached", Shape_Kind::Box, messages.Text(M::Unreached_Mark)}});
  if (nodes.empty()) {
    picture.Shapes.push_back(
        Text_Shape("caption", Margin, y + Text_Size, messages.Text(M::No_Chains)));
    End_Picture(picture, y + Text_Size + 10 + Margin);
    return picture;
  }

  std::vector<int> routed;
  for (size_t n = 0; n < nodes.size(); ++n)
    if (nodes[n].Routed)
      routed.push_back(static_cast<int>(n));
  const double band_top = y;
  // Leaves one 6-unit lane per routed link, plus 10. Three routed links push the boxes down by 28.
  const double boxes_top =
      band_top + (routed.empty() ? 0 : static_cast<double>(routed.size()) * Lane_Spacing + 10);
  const auto left_of = [](const Node &node) {
    return Margin + node.Column * (Box_Width + Column_Gap);
  };
  const auto top_of = [boxes_top](const Node &node) {
    return boxes_top + node.Slot * (Box_Height + Row_Gap);
  };
  const auto place_of = [&messages](const Node &node) {
    return node.Is_Rule ? Rule_Place(messages, node.Row) : Function_Place(messages, node.Row);
  };
  const auto link_of = [](const Node &node) {
    return node.Is_Rule ? Rule_Link(node.Row) : Function_Link(node.Row);
  };

  // Arrows first, so the boxes lie over their ends.
  for (size_t n = 0; n < nodes.size(); ++n) {
    const Node &node = nodes[n];
    const double x = left_of(node) + Box_Width, mid = top_of(node) + Box_Height / 2;
    // A node's link sets either Next or Dangling_To, never both. Routed links are drawn in the
    // next loop. A link is styled as a loop only when both ends belong to the same chain-loop
    // finding.
    if (node.Next >= 0 && !node.Routed) {
      const Node &next = nodes[static_cast<size_t>(node.Next)];
      Shape arrow = Line_Shape(node.Loop >= 0 && node.Loop == next.Loop ? "loop" : "link",
                               {{x, mid}, {left_of(next), top_of(next) + Box_Height / 2}}, true);
      arrow.Place = place_of(node) + ", " + place_of(next);
      picture.Shapes.push_back(std::move(arrow));
    } else if (node.Dangling_To > 0) {
      Shape arrow = Line_Shape("dangling", {{x, mid}, {x + Dangling_Length, mid}}, true);
      arrow.Place = place_of(node);
      arrow.Link = link_of(node);
      picture.Shapes.push_back(std::move(arrow));
      picture.Shapes.push_back(Text_Shape("mark-glyph", x + Dangling_Length + 3, mid + 5, "?", 13));
    }
  }
  for (size_t i = 0; i < routed.size(); ++i) {
    const Node &node = nodes[static_cast<size_t>(routed[i])];
    const Node &next = nodes[static_cast<size_t>(node.Next)];
    // Each routed arrow gets its own lane above the boxes. It runs out to the right, up to its
    // lane, across, down, and into the target's left side.
    const double lane = band_top + 4 + static_cast<double>(i) * Lane_Spacing;
    // Bends range from 8 to 48, cycling every nine arrows, so the tenth arrow (i = 9) reuses 8.
    // The cap keeps a bend inside the 70-wide gap.
    const double bend = 8 + static_cast<double>(i % Bend_Slots) * Bend_Spacing;
    const double out_x = left_of(node) + Box_Width, in_x = left_of(next);
    const double out_y = top_of(node) + Box_Height / 2, in_y = top_of(next) + Box_Height / 2;
    Shape arrow = Line_Shape(node.Loop >= 0 && node.Loop == next.Loop ? "loop" : "link",
                             {{out_x, out_y},
                              {out_x + bend, out_y},
                              {out_x + bend, lane},
                              {in_x - bend, lane},
                              {in_x - bend, in_y},
                              {in_x, in_y}},
                             true);
    arrow.Place = place_of(node) + ", " + place_of(next);
    picture.Shapes.push_back(std::move(arrow));
  }

  const double text_width = Box_Width - 14;
  for (const Node &node : nodes) {
    const double x = left_of(node), top = top_of(node);
    const std::string place = place_of(node);
    const auto add = [&](Shape shape) {
      shape.Place = place;
      shape.Link = link_of(node);
      picture.Shapes.push_back(std::move(shape));
    };
    add(Box_Shape(node.Style, x, top, Box_Width, Box_Height));
    // The title is fitted 14 narrower than the other lines to leave room for the loop glyph at the
    // top right.
    add(Text_Shape("box-title", x + 7, top + 15, Fitted(place, text_width - 14, Text_Size)));
    add(Text_Shape("box-text", x + 7, top + 30,
                   Fitted(Line_Two(node, tables), text_width, Small_Size), Small_Size));
    add(Text_Shape("box-text", x + 7, top + 45,
                   Fitted(Line_Three(node, tables), text_width, Small_Size), Small_Size));
    // Only nodes named by a chain-loop finding get the loop glyph, end-anchored 6 from the right
    // edge.
    if (node.Loop >= 0)
      add(Text_Shape("mark-glyph", x + Box_Width - 6, top + 16, "\xE2\x86\xBB", 14,
                     Text_Anchor::End));
  }
  // The height covers the tallest column's slots below boxes_top.
  End_Picture(picture, boxes_top + slots * (Box_Height + Row_Gap) + Margin);
  return picture;
}
