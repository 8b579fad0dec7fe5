// Test helper: the board moves as steps, so a case table lists a sequence of moves.
#pragma once

#include <functional>
#include <optional>

#include "core/board_moves.h"

using Step = std::function<std::optional<BoardState>(const BoardState&)>;

// The arguments are captured by value, so a step can be stored in a table and run later on
// whichever board comes next.
inline Step PlaceAt(int slot, CellPos to) {
  return [=](const BoardState& b) { return Place(b, slot, to); };
}
inline Step MoveTo(CellPos from, CellPos to) {
  return [=](const BoardState& b) { return Move(b, from, to); };
}
inline Step Back(CellPos from) {
  return [=](const BoardState& b) { return SendBack(b, from); };
}
inline Step AllBack() {
  return [](const BoardState& b) { return SendAllBack(b); };
}
inline Step TurnAt(CellPos at) {
  return [=](const BoardState& b) { return Turn(b, at); };
}
inline Step TurnTray(int slot) {
  return [=](const BoardState& b) { return TurnSlot(b, slot); };
}
// The map is captured by reference, unlike the arguments of the other steps: it must outlive the
// step, so pass a named map and not a temporary.
inline Step Solve(const StageMap& map) {
  return [&map](const BoardState& b) { return PlaceSolution(b, map); };
}
