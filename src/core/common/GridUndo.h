#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "common/Grid.h"

// The last edits of a window's tables, taken back one step at a time. A step is every cell that
// changed between a Begin and its End, in each grid begun on: a typed value and the condition it
// brought, a paste, a row moved by Insert Row. Begin and End nest; only the outermost End makes
// the step, and a step in which nothing changed is no step.
class Grid_Undo {
public:
  explicit Grid_Undo(size_t max_steps = 200) : max_steps_(max_steps) {}

  void Begin(Grid &grid);
  void End();
  // Puts every grid begun on in the open step back as it was at its Begin; the End that follows
  // then finds nothing changed.
  void Cancel();

  struct Place {
    Grid *grid;
    int col, row;
  };
  // Puts back the cells of the last step; returns the first of them, where the user should look.
  std::optional<Place> Undo();
  bool Can_Undo() const { return !steps_.empty(); }
  // Forgets every step: the tables were loaded anew.
  void Clear();

private:
  struct Cell_Before {
    int col, row;
    Grid_Cell cell;
  };
  struct Grid_Change {
    Grid *grid;
    std::vector<Cell_Before> cells;
  };
  struct Begun {
    Grid *grid;
    Grid before;
  };

  size_t max_steps_;
  int depth_ = 0;
  std::vector<Begun> begun_;
  std::deque<std::vector<Grid_Change>> steps_;
};
