// The outline of a stage's board for a thumbnail: per row of the play area, the runs of
// cells a pipe could stand on (rocks leave gaps), so a small drawing needs a few rectangles
// rather than one per cell.
#pragma once

#include <vector>

#include "core/stage_map.h"

struct CellRun {
  int row = 0;    // from the top of the play area
  int first = 0;  // the leftmost column of the run
  int count = 0;
  friend bool operator==(const CellRun&, const CellRun&) = default;
};

// Rows top to bottom, runs left to right; nothing for a map with no play area.
std::vector<CellRun> BoardOutline(const StageMap& map);
