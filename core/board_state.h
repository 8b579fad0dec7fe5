// The board the water rules work on. Any type with these few calls is a board, so the
// scene's cells adapt without copying; BoardState is the value form for tests and tools.
#pragma once

#include <array>
#include <concepts>

#include "core/stage_map.h"

// Board cells are (x, y) with 0 <= x < Width(), 0 <= y < Height(). A cell may hold a piece;
// its open sides follow from its type (PieceRules::OpenSideMask). The scene's cells adapt by
// forwarding these calls to their pieces, SetWater to PlacedPiece.SetWet: a flood calls it
// once with false for every piece but the sources, in x-outer, y-inner order, and then with
// true for each piece as the water reaches it, so a piece's previous water state is kept as
// the game has always seen it.
template <class B>
concept PipeBoard = requires(B& board, const B& view, int x, int y, bool on) {
  { view.Width() } -> std::convertible_to<int>;
  { view.Height() } -> std::convertible_to<int>;
  { view.HasPiece(x, y) } -> std::convertible_to<bool>;
  { view.PieceAt(x, y) } -> std::convertible_to<PieceKind>;
  { view.IsWaterOn(x, y) } -> std::convertible_to<bool>;
  board.SetWater(x, y, on);
};

// The largest board the rules handle: the whole stored map.
inline constexpr int kMaxBoardSide = 7;

// True when the cell exists and holds a piece open towards `way` (the side of this cell that
// faces where the water or the rabbit comes from).
template <PipeBoard B>
bool AcceptsWaterFrom(const B& board, CellPos pos, Side way) {
  if (pos.x < 0 || pos.y < 0 || pos.x >= board.Width() || pos.y >= board.Height()) return false;
  return board.HasPiece(pos.x, pos.y) && PieceRules::IsOpen(board.PieceAt(pos.x, pos.y), way);
}

// A board held by value: at most 7 x 7 cells, kNoPiece meaning no piece.
class BoardState {
 public:
  BoardState() = default;
  BoardState(int width, int height);

  // The board of a stage as it is built: fixed pieces on their cells (the source wet), and
  // with `withSolution` every stored pipe placed as well.
  static BoardState FromMap(const StageMap& map, bool withSolution);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HasPiece(int x, int y) const { return kinds_[Index(x, y)] != kNoPiece; }
  PieceKind PieceAt(int x, int y) const { return kinds_[Index(x, y)]; }
  bool IsWaterOn(int x, int y) const { return water_[Index(x, y)]; }
  void SetWater(int x, int y, bool on) { water_[Index(x, y)] = on; }

  // Puts a piece (kNoPiece empties the cell); it starts dry except the source.
  void SetPiece(int x, int y, PieceKind type);

 private:
  static int Index(int x, int y) { return x * kMaxBoardSide + y; }
  int width_ = 0;
  int height_ = 0;
  std::array<PieceKind, kMaxBoardSide * kMaxBoardSide> kinds_{};
  std::array<bool, kMaxBoardSide * kMaxBoardSide> water_{};
};

static_assert(PipeBoard<BoardState>);
