// Building a value board from a stage map.
#include "core/board_state.h"

#include <algorithm>

BoardState::BoardState(int width, int height)
    : width_(std::clamp(width, 0, kMaxBoardSide)), height_(std::clamp(height, 0, kMaxBoardSide)) {}

void BoardState::SetPiece(int x, int y, PieceKind type) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  kinds_[Index(x, y)] = type;
  water_[Index(x, y)] = type == kWaterSource;
}

BoardState BoardState::FromMap(const StageMap& map, bool withSolution) {
  // A map that was not read through the checked reader may hold any play area; keep to
  // the part of it that lies inside the stored 7 x 7 cells.
  const bool startInside = map.areaLeft >= 0 && map.areaLeft < PieceRules::kMapColumns &&
                           map.areaTop >= 0 && map.areaTop < PieceRules::kMapRows;
  if (!startInside) return BoardState(0, 0);
  BoardState board(std::min(map.Width(), PieceRules::kMapColumns - map.areaLeft),
                   std::min(map.Height(), PieceRules::kMapRows - map.areaTop));
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      const PieceKind type = map.BoardKindAt(x, y);
      if (PieceRules::IsFixedContent(type) || (withSolution && PieceRules::IsPipe(type))) {
        board.SetPiece(x, y, type);
      }
    }
  }
  return board;
}
