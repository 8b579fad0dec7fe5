// The board the water rules see: the scene's cells and their pieces read into a board value.
#pragma once

#include <vector>

#include "core/board_state.h"
#include "ingame/board_cell.h"
#include "ingame/placed_piece.h"

inline BoardState SceneBoard(const std::vector<std::vector<eng::Ref<BoardCell>>>& cells) {
  BoardState board;
  board.width = static_cast<int>(cells.size());
  board.height = cells.empty() ? 0 : static_cast<int>(cells[0].size());
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) {
      const BoardCell* cell = cells[x][y].get();
      const PlacedPiece* piece = cell ? cell->Piece() : nullptr;
      if (piece) board.At({x, y}) = {cell->cellUse == CellUse::Fixed, piece->kind, piece->originalKind};
    }
  }
  return board;
}
