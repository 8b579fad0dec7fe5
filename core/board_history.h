// BoardHistory: the boards a stage went through, for undo and redo. Before each move the
// board it started from is kept; undo hands it back (keeping the board undone for redo) and
// a new move forgets what could be redone. The game scene shows the boards it hands back.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "core/board_state.h"

class BoardHistory {
 public:
  // The oldest moves are forgotten past this many, so a long stage keeps a bounded history.
  static constexpr std::size_t kMaxMoves = 256;

  // A move went from `before` to `after`; a change to nothing new is no move.
  void Record(const BoardState& before, const BoardState& after);
  // The board before the last move, with `now` kept for redo; nothing when none is left.
  std::optional<BoardState> Undo(const BoardState& now);
  // The board the last undo left, with `now` kept for undo; nothing when none is left.
  std::optional<BoardState> Redo(const BoardState& now);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // A new stage, a retry or a win: nothing before it can be undone or redone.
  void Clear();

 private:
  std::deque<BoardState> undo_;
  std::deque<BoardState> redo_;
};
