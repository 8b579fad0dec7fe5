// Building the board value of a stage and finding a piece's tray slot.
#include "core/board_state.h"

#include <algorithm>

#include "core/board_moves.h"
#include "core/piece_counts.h"

// Builds a stage's board by laying the map's fixed contents on their cells and counting its pipes
// into tray slots. Solved then lets PlaceSolution take those pipes out again, and SlotOf links a
// piece to its slot by the same grouping the tray was built with.
BoardState BoardState::ForStage(const StageMap& map, GameMode mode) {
  BoardState board;
  board.mode = mode;
  const bool startInside = map.areaLeft >= 0 && map.areaLeft < PieceRules::kMapColumns &&
                           map.areaTop >= 0 && map.areaTop < PieceRules::kMapRows;
  // A play area that starts outside the stored map gives a board of no cells and an empty tray.
  if (!startInside) return board;
  // The area is cut at the map's edge: starting at column 5 of 7 with a width of 4, it keeps 2
  // columns.
  board.width = std::clamp(std::min(map.Width(), PieceRules::kMapColumns - map.areaLeft), 0,
                           PieceRules::kMapColumns);
  board.height = std::clamp(std::min(map.Height(), PieceRules::kMapRows - map.areaTop), 0,
                            PieceRules::kMapRows);
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) {
      const PieceKind stored = map.BoardKindAt(x, y);
      if (IsFixedContent(stored)) board.At({x, y}) = {true, stored, kNoPiece};
    }
  }
  PieceCounts counts;
  counts.Count(map);
  if (mode == kRotationMode) {
    for (const auto& [shape, count] : counts.byShape) {
      if (count > 0) board.tray.push_back({shape, shape, count});
    }
  } else {
    for (const PieceKind kind : PipeKinds()) {
      if (const int count = counts.CountOf(kind); count > 0) board.tray.push_back({kind, kind, count});
    }
  }
  return board;
}

BoardState BoardState::Solved(const StageMap& map) {
  BoardState board = ForStage(map, kClassicMode);
  // If the solution can't be laid, the board comes back with its tray still full.
  return PlaceSolution(board, map).value_or(board);
}

int BoardState::SlotOf(PieceKind kind) const {
  if (!IsPipe(kind)) return -1;
  const PieceKind group = mode == kRotationMode ? ShapeOf(kind) : kind;
  for (size_t slot = 0; slot < tray.size(); ++slot) {
    if (tray[slot].group == group) return static_cast<int>(slot);
  }
  return -1;
}
