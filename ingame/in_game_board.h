// The board the water rules see: the scene's cells and their pieces read in place, through
// the few calls of the core's PipeBoard, so the rules run on the live board without a copy.
#pragma once

#include <vector>

#include "core/pipe_board.h"
#include "ingame/grid_data_in_map.h"
#include "ingame/pipe_data_in_map.h"

class InGameBoard {
 public:
  using Cells = std::vector<std::vector<eng::Ref<GridData_InMap>>>;
  explicit InGameBoard(const Cells& cells) : cells_(cells) {}

  int Width() const { return static_cast<int>(cells_.size()); }
  int Height() const { return cells_.empty() ? 0 : static_cast<int>(cells_[0].size()); }
  bool HasPiece(int x, int y) const { return Piece(x, y) != nullptr; }
  PIPE_TYPE PieceAt(int x, int y) const {
    const PipeData_InMap* piece = Piece(x, y);
    return piece ? piece->PIPE_TYPE_ : PT_NONE;
  }
  bool IsWaterOn(int x, int y) const {
    const PipeData_InMap* piece = Piece(x, y);
    return piece && piece->IsWaterOn_;
  }
  void SetWater(int x, int y, bool on) {
    if (PipeData_InMap* piece = Piece(x, y)) piece->OnWater(on);
  }

 private:
  PipeData_InMap* Piece(int x, int y) const {
    const GridData_InMap* cell = cells_[x][y].get();
    return cell ? cell->Piece() : nullptr;
  }
  const Cells& cells_;
};

static_assert(PipeBoard<InGameBoard>);
