// Undo and redo over the board value: for a sequence of each kind of move, undoing every
// move gives back each board before it (cells, tray counts, shown faces and water exactly),
// redoing gives back each board after it, and a new move forgets what could be redone.
#include "core/board_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/board_moves.h"
#include "core/water_flow.h"
#include "tests/core/board_text.h"
#include "tests/core/move_steps.h"

namespace {

// Source, two straights and a fish on top; a straight, a corner, a cross and a free cell
// below.
const StageMap kStage = MapOfText({"S--F", "|r+."});

// Plays the steps, recording each, and returns every board from the first to the last.
std::vector<BoardState> Play(BoardHistory& history, BoardState board,
                             const std::vector<Step>& steps) {
  std::vector<BoardState> boards = {board};
  for (const Step& step : steps) {
    const std::optional<BoardState> next = step(board);
    EXPECT_TRUE(next.has_value()) << "step " << boards.size();
    if (!next) break;
    history.Record(board, *next);
    board = *next;
    boards.push_back(board);
  }
  return boards;
}

void ExpectSame(const BoardState& got, const BoardState& want) {
  EXPECT_EQ(got, want);
  EXPECT_EQ(FloodWater(got).wet, FloodWater(want).wet) << "the water follows the board";
}

}  // namespace

TEST(BoardHistory, UndoAndRedoGiveBackEveryBoardOfEachKindOfMove) {
  struct Case {
    const char* name;
    GameMode mode;
    std::vector<Step> steps;
  };
  const auto C = kClassicMode, R = kRotationMode;
  const Case cases[] = {
      {"place", C, {PlaceAt(1, {1, 0}), PlaceAt(1, {2, 0})}},
      {"place over a piece swaps it home", C, {PlaceAt(1, {1, 0}), PlaceAt(0, {1, 0})}},
      {"move to a free cell", C, {PlaceAt(1, {1, 0}), MoveTo({1, 0}, {2, 1})}},
      {"move onto a piece exchanges",
       C,
       {PlaceAt(1, {1, 0}), PlaceAt(0, {2, 0}), MoveTo({1, 0}, {2, 0})}},
      {"send back", C, {PlaceAt(1, {1, 0}), PlaceAt(3, {2, 1}), Back({1, 0})}},
      {"send all back", C, {PlaceAt(1, {1, 0}), PlaceAt(3, {2, 1}), AllBack()}},
      {"turn on the board", R, {PlaceAt(0, {1, 0}), TurnAt({1, 0}), TurnAt({1, 0})}},
      {"turn a tray slot, then place its face", R, {TurnTray(0), PlaceAt(0, {1, 0})}},
      {"water reaches the fish and leaves",
       C,
       {PlaceAt(1, {1, 0}), PlaceAt(1, {2, 0}), MoveTo({2, 0}, {2, 1})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardHistory history;
    const std::vector<BoardState> boards =
        Play(history, BoardState::ForStage(kStage, c.mode), c.steps);
    ASSERT_EQ(boards.size(), c.steps.size() + 1);
    BoardState now = boards.back();
    for (size_t i = boards.size() - 1; i > 0; --i) {
      const std::optional<BoardState> before = history.Undo(now);
      ASSERT_TRUE(before.has_value()) << "undo " << i;
      ExpectSame(*before, boards[i - 1]);
      now = *before;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(now).has_value()) << "nothing before the first move";
    for (size_t i = 1; i < boards.size(); ++i) {
      const std::optional<BoardState> after = history.Redo(now);
      ASSERT_TRUE(after.has_value()) << "redo " << i;
      ExpectSame(*after, boards[i]);
      now = *after;
    }
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.CanUndo());
  }
}

TEST(BoardHistory, ANewMoveForgetsTheRedoAndNoChangeIsNoMove) {
  BoardHistory history;
  const BoardState start = BoardState::ForStage(kStage, kRotationMode);
  std::vector<BoardState> boards = Play(history, start, {PlaceAt(0, {1, 0}), PlaceAt(1, {2, 0})});
  BoardState now = *history.Undo(boards.back());
  ASSERT_TRUE(history.CanRedo());
  const BoardState moved = *Move(now, {1, 0}, {2, 1});
  history.Record(now, moved);
  EXPECT_FALSE(history.CanRedo()) << "the undone placement is gone after a new move";
  ExpectSame(*history.Undo(moved), now);

  // A cross turned onto itself changes nothing: it is not a move to undo.
  BoardHistory crosses;
  const BoardState crossed = *Place(start, 2, {1, 0});
  crosses.Record(crossed, *Turn(crossed, {1, 0}));
  EXPECT_FALSE(crosses.CanUndo());
}

TEST(BoardHistory, ClearedAndBoundedHistories) {
  BoardHistory history;
  const BoardState start = BoardState::ForStage(kStage, kRotationMode);
  BoardState board = *Place(start, 0, {1, 0});
  history.Record(start, board);
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  // Past the bound the oldest moves go: exactly kMaxMoves undos are left.
  for (size_t i = 0; i < BoardHistory::kMaxMoves + 5; ++i) {
    const BoardState turned = *Turn(board, {1, 0});
    history.Record(board, turned);
    board = turned;
  }
  size_t undone = 0;
  while (const std::optional<BoardState> before = history.Undo(board)) {
    board = *before;
    ++undone;
  }
  EXPECT_EQ(undone, BoardHistory::kMaxMoves);
}
