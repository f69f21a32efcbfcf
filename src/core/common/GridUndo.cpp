/*
 * Records undo steps by keeping a copy of each grid at its first Begin in an open step. At the
 * outermost End, only the cells that differ from that copy are kept, each with its old contents.
 * Undo writes those contents back and drops the step. When more than max_steps_ steps are kept,
 * the oldest is forgotten first.
 */
#include "common/GridUndo.h"

namespace {

bool Same(const Grid_Cell &a, const Grid_Cell &b) {
  // Every field counts, so a tick alone or a change of read-only makes a cell differ.
  return a.Text == b.Text && a.Has_Check_Box == b.Has_Check_Box && a.Ticked == b.Ticked &&
         a.Read_Only == b.Read_Only;
}

} // namespace

void Grid_Undo::Begin(Grid &grid) {
  ++depth_;
  // A grid already begun keeps its first copy, so a nested Begin compares against the state before
  // the outermost one.
  for (const Begun &begun : begun_)
    if (begun.grid == &grid)
      return;
  begun_.push_back({&grid, grid});
}

void Grid_Undo::End() {
  // An End without a Begin does nothing, and an inner End only lowers the depth.
  if (depth_ == 0 || --depth_ > 0)
    return;
  std::vector<Grid_Change> step;
  for (const Begun &begun : begun_) {
    Grid_Change change{begun.grid, {}};
    const Grid &now = *begun.grid;
    // Hidden columns too: they move with their rows.
    const int cols = now.Col_Count() + now.Hidden_Col_Count();
    for (int row = 0; row < now.Row_Count(); ++row)
      for (int col = 0; col < cols; ++col)
        if (!Same(now.Cell(col, row), begun.before.Cell(col, row)))
          change.cells.push_back({col, row, begun.before.Cell(col, row)});
    if (!change.cells.empty())
      step.push_back(std::move(change));
  }
  begun_.clear();
  if (step.empty())
    return;
  steps_.push_back(std::move(step));
  if (steps_.size() > max_steps_)
    steps_.pop_front();
}

void Grid_Undo::Cancel() {
  // The copies stay in begun_, so the End that follows compares against them and records nothing.
  for (Begun &begun : begun_)
    *begun.grid = begun.before;
}

std::optional<Grid_Undo::Place> Grid_Undo::Undo() {
  // While a step is open nothing is undone, so its copies stay the state its End compares against.
  if (steps_.empty() || depth_ > 0)
    return std::nullopt;
  const std::vector<Grid_Change> step = std::move(steps_.back());
  steps_.pop_back();
  for (const Grid_Change &change : step)
    for (const Cell_Before &cell : change.cells)
      change.grid->Cell(cell.col, cell.row) = cell.cell;
  // End keeps neither an empty step nor an empty change, so both front() calls have an element.
  const Grid_Change &first = step.front();
  return Place{first.grid, first.cells.front().col, first.cells.front().row};
}

void Grid_Undo::Clear() {
  steps_.clear();
}
