// The board as a value: what every cell of the play area holds and what the tray has left,
// in the mode the stage is played in. The rules read it and the moves (core/board_moves.h)
// make the next one from it; the game scene's cells and tray only draw it.
#pragma once

#include <array>
#include <vector>

#include "core/stage_map.h"

// One cell of the board.
struct BoardSquare {
  bool fixed = false;             // holds what the map put there (source, fish, rock)
  PieceKind piece = kNoPiece;     // kNoPiece: nothing on it
  PieceKind placedAs = kNoPiece;  // the kind it left the tray as, so a piece turned on the
                                  // board goes back to its own slot
  friend bool operator==(const BoardSquare&, const BoardSquare&) = default;
};

// One entry of the tray.
struct TraySlot {
  PieceKind group = kNoPiece;  // classic: the kind; rotation: the shape (ShapeOf)
  PieceKind shown = kNoPiece;  // the kind a piece taken now would be: rotation turns it
  int count = 0;
  friend bool operator==(const TraySlot&, const TraySlot&) = default;
};

struct BoardState {
  GameMode mode = kClassicMode;
  int width = 0;
  int height = 0;
  // Element x * 7 + y is cell (x, y), as the stored array runs; only the play area is used.
  std::array<BoardSquare, PieceRules::kMapCellCount> squares{};
  std::vector<TraySlot> tray;  // in the order the tray shows them

  // The board of a stage as it is built: the fixed contents of the play area on their cells
  // and every stored pipe in the tray (classic: a slot per kind in tray order; rotation: a
  // slot per shape in the order the stored array first meets it). A map that was not read
  // through the checked reader is kept to the part of its area inside the stored 7 x 7.
  static BoardState ForStage(const StageMap& map, GameMode mode);
  // ForStage with the stored solution laid, in classic mode: the board a stage is judged by.
  static BoardState Solved(const StageMap& map);

  bool Contains(CellPos pos) const {
    return pos.x >= 0 && pos.y >= 0 && pos.x < width && pos.y < height;
  }
  // The caller keeps `pos` on the board (Contains).
  const BoardSquare& At(CellPos pos) const { return squares[pos.x * PieceRules::kMapRows + pos.y]; }
  BoardSquare& At(CellPos pos) { return squares[pos.x * PieceRules::kMapRows + pos.y]; }
  bool HasPiece(int x, int y) const { return PieceAt(x, y) != kNoPiece; }
  PieceKind PieceAt(int x, int y) const { return squares[x * PieceRules::kMapRows + y].piece; }
  // The slot a piece of this kind goes back to (rotation: its shape's), or -1 when none.
  int SlotOf(PieceKind kind) const;

  friend bool operator==(const BoardState&, const BoardState&) = default;
};
