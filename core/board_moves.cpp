// The moves on the board value.
#include "core/board_moves.h"

namespace {

// Each move checks its conditions on the board it was given, then changes a copy and returns that,
// so a refusal halfway through just drops the copy. Pieces leave the tray by lowering a slot's
// count and come back through TakeBack, which raises it again. Fixed cells are kept out by
// IsPlacedPiece or by a check of the target cell.
bool IsPlacedPiece(const BoardState& board, CellPos at) {
  if (!board.Contains(at)) return false;
  const BoardSquare& square = board.At(at);
  return !square.fixed && square.piece != kNoPiece;
}

// Empties a placed piece's cell and counts the piece in its slot again; false without one.
bool TakeBack(BoardState& board, CellPos from) {
  BoardSquare& square = board.At(from);
  // The slot is found by `placedAs`, not `piece`, since Turn may have changed the latter.
  const int home = board.SlotOf(square.placedAs);
  if (home < 0) return false;
  ++board.tray[home].count;
  square.piece = square.placedAs = kNoPiece;
  return true;
}

}  // namespace

std::optional<BoardState> Place(const BoardState& board, int slot, CellPos to) {
  if (slot < 0 || slot >= static_cast<int>(board.tray.size()) || board.tray[slot].count <= 0 ||
      !board.Contains(to) || board.At(to).fixed) {
    return std::nullopt;
  }
  BoardState next = board;
  // The old piece goes back before the new one is taken. If both belong to a slot with 2 left, its
  // count goes 2, 3, 2.
  if (next.At(to).piece != kNoPiece && !TakeBack(next, to)) return std::nullopt;
  TraySlot& taken = next.tray[slot];
  --taken.count;
  next.At(to).piece = next.At(to).placedAs = taken.shown;
  return next;
}

std::optional<BoardState> Move(const BoardState& board, CellPos from, CellPos to) {
  if (from == to || !IsPlacedPiece(board, from) || !board.Contains(to) || board.At(to).fixed) {
    return std::nullopt;
  }
  BoardState next = board;
  // Whole squares change places, so `placedAs` travels with its piece. Neither cell is fixed, and
  // an empty target simply leaves the source empty.
  std::swap(next.At(from), next.At(to));
  return next;
}

std::optional<BoardState> SendBack(const BoardState& board, CellPos from) {
  if (!IsPlacedPiece(board, from)) return std::nullopt;
  BoardState next = board;
  if (!TakeBack(next, from)) return std::nullopt;
  return next;
}

std::optional<BoardState> SendAllBack(const BoardState& board) {
  BoardState next = board;
  bool any = false;
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) {
      if (IsPlacedPiece(next, {x, y}) && TakeBack(next, {x, y})) any = true;
    }
  }
  if (!any) return std::nullopt;
  return next;
}

std::optional<BoardState> Turn(const BoardState& board, CellPos at) {
  if (board.mode != kRotationMode || !IsPlacedPiece(board, at)) return std::nullopt;
  BoardState next = board;
  next.At(at).piece = TurnedClockwise(next.At(at).piece);
  return next;
}

std::optional<BoardState> TurnSlot(const BoardState& board, int slot) {
  if (board.mode != kRotationMode || slot < 0 || slot >= static_cast<int>(board.tray.size())) {
    return std::nullopt;
  }
  BoardState next = board;
  // `group` stays as it is, so SlotOf still finds this slot for pieces placed before the turn.
  next.tray[slot].shown = TurnedClockwise(next.tray[slot].shown);
  return next;
}

std::optional<BoardState> PlaceSolution(const BoardState& board, const StageMap& map) {
  // SendAllBack returns nothing when no piece is placed; the board is then already the right
  // start.
  BoardState next = SendAllBack(board).value_or(board);
  for (int x = 0; x < next.width; ++x) {
    for (int y = 0; y < next.height; ++y) {
      const PieceKind stored = map.BoardKindAt(x, y);
      if (!IsPipe(stored) || next.At({x, y}).fixed) continue;
      const int slot = next.SlotOf(stored);
      if (slot < 0 || next.tray[slot].count <= 0) return std::nullopt;
      --next.tray[slot].count;
      next.At({x, y}).piece = next.At({x, y}).placedAs = stored;
    }
  }
  return next;
}
