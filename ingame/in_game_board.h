// The board the water rules see: the scene's cells and their pieces read in place, through
// the few calls of the core's PipeBoard, so the rules run on the live board without a copy.
#pragma once

#include <vector>

#include "core/board_state.h"
#include "ingame/board_cell.h"
#include "ingame/placed_piece.h"

class InGameBoard {
 public:
  using Cells = std::vector<std::vector<eng::Ref<BoardCell>>>;
  explicit InGameBoard(const Cells& cells) : cells_(cells) {}

  int Width() const { return static_cast<int>(cells_.size()); }
  int Height() const { return cells_.empty() ? 0 : static_cast<int>(cells_[0].size()); }
  bool HasPiece(int x, int y) const { return Piece(x, y) != nullptr; }
  PieceKind PieceAt(int x, int y) const {
    const PlacedPiece* piece = Piece(x, y);
    return piece ? piece->kind : kNoPiece;
  }
  bool IsWaterOn(int x, int y) const {
    const PlacedPiece* piece = Piece(x, y);
    return piece && piece->isWet;
  }
  void SetWater(int x, int y, bool on) {
    if (PlacedPiece* piece = Piece(x, y)) piece->SetWet(on);
  }

 private:
  PlacedPiece* Piece(int x, int y) const {
    const BoardCell* cell = cells_[x][y].get();
    return cell ? cell->Piece() : nullptr;
  }
  const Cells& cells_;
};

static_assert(PipeBoard<InGameBoard>);
