// Undo and redo over the board values of a stage.
#include "core/board_history.h"

// Keeps two stacks of whole boards, newest at the back; Undo and Redo each take one board off
// their own stack and push the current one onto the other. A board they return must not be passed
// to Record, which would empty the redo stack.
void BoardHistory::Record(const BoardState& before, const BoardState& after) {
  if (before == after) return;
  undo_.push_back(before);
  if (undo_.size() > kMaxMoves) undo_.pop_front();
  redo_.clear();
}

std::optional<BoardState> BoardHistory::Undo(const BoardState& now) {
  if (undo_.empty()) return std::nullopt;
  BoardState before = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(now);
  return before;
}

std::optional<BoardState> BoardHistory::Redo(const BoardState& now) {
  if (redo_.empty()) return std::nullopt;
  BoardState after = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(now);
  return after;
}

void BoardHistory::Clear() {
  undo_.clear();
  redo_.clear();
}
