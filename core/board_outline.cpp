// The runs of open cells of each row of a stage's play area.
#include "core/board_outline.h"

#include <algorithm>

// Scans each row once, growing a run over open cells and storing it when a rock or the row's end
// is met.
std::vector<CellRun> BoardOutline(const StageMap& map) {
  std::vector<CellRun> runs;
  const int width = std::clamp(map.Width(), 0, PieceRules::kMapColumns);
  const int height = std::clamp(map.Height(), 0, PieceRules::kMapRows);
  for (int y = 0; y < height; ++y) {
    CellRun run{y, 0, 0};
    // Goes one column past the width, where `open` is false, so a run touching the right edge is
    // stored too.
    for (int x = 0; x <= width; ++x) {
      const bool open = x < width && KindInfo(map.BoardKindAt(x, y)).group != KindGroup::Rock;
      if (open) {
        if (run.count == 0) run.first = x;
        ++run.count;
      } else if (run.count > 0) {
        runs.push_back(run);
        run.count = 0;
      }
    }
  }
  return runs;
}
