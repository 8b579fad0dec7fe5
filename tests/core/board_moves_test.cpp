// The moves on the board value: each move as the player makes it, the moves that are refused,
// and in every case the pieces kept (on the board plus in the tray, per slot).
#include "core/board_moves.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/core/board_text.h"
#include "tests/core/move_steps.h"

namespace {

// Source, two straights and a fish on top; a straight, a corner, a cross and a free cell
// below: the tray holds four kinds (classic) or three shapes (rotation).
const StageMap kStage = MapOfText({"S--F", "|r+."});

// Draws the board in the notation MapOfText reads, top row first, so the result can be held
// against the stage text. Fixed pieces are drawn too. The string index is the row, hence
// rows[y][x] while the board is asked for (x, y).
std::vector<std::string> Cells(const BoardState& board) {
  std::vector<std::string> rows(board.height, std::string(board.width, '.'));
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) rows[y][x] = CharOfKind(board.PieceAt(x, y));
  }
  return rows;
}

// The counts stand in slot order, and an empty slot stays in the list as 0, so an index means the
// same slot before and after a move.
std::vector<int> Counts(const BoardState& board) {
  std::vector<int> counts;
  for (const TraySlot& slot : board.tray) counts.push_back(slot.count);
  return counts;
}

// Of each slot, the pieces in the tray and those placed from it.
std::vector<int> Kept(const BoardState& board) {
  // The sum starts from what is still in the tray and adds one for each placed piece. Moves only
  // shift pieces between the two, so the result must stay the same.
  std::vector<int> kept = Counts(board);
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) {
      const BoardSquare& square = board.At({x, y});
      // Fixed pieces never came from the tray and are left out. The slot is looked up by placedAs,
      // the kind the piece had when it left. If no slot matched, SlotOf would give -1, which at()
      // turns into an exception rather than a write outside the vector.
      if (!square.fixed && square.piece != kNoPiece) ++kept.at(board.SlotOf(square.placedAs));
    }
  }
  return kept;
}

}  // namespace

TEST(BoardMoves, ANewBoardHasTheFixedPiecesOnTheBoardAndThePipesInTheTray) {
  const BoardState classic = BoardState::ForStage(kStage, kClassicMode);
  EXPECT_EQ(Cells(classic), (std::vector<std::string>{"S..F", "...."}));
  // The slots follow the first meeting of each kind down the columns: the left column gives the
  // upright straight, the next one the level straight and then the corner, the third the cross.
  // Reading along the rows would put the level straight first and shift the slot numbers used
  // throughout these tests.
  const std::vector<TraySlot> kinds = {{kStraightTopBottom, kStraightTopBottom, 1},
                                       {kStraightRightLeft, kStraightRightLeft, 2},
                                       {kCornerRightBottom, kCornerRightBottom, 1},
                                       {kCross, kCross, 1}};
  EXPECT_EQ(classic.tray, kinds);
  EXPECT_TRUE(classic.At({0, 0}).fixed);
  EXPECT_FALSE(classic.At({1, 0}).fixed);
  // Rotation counts shapes, in the order the stored array (down each column) meets them.
  const BoardState rotation = BoardState::ForStage(kStage, kRotationMode);
  // The one upright and two level straights share a slot here, which makes its count 3.
  const std::vector<TraySlot> shapes = {{kStraightTopBottom, kStraightTopBottom, 3},
                                        {kCornerRightBottom, kCornerRightBottom, 1},
                                        {kCross, kCross, 1}};
  EXPECT_EQ(rotation.tray, shapes);
  EXPECT_EQ(rotation.SlotOf(kStraightRightLeft), 0);
  EXPECT_EQ(classic.SlotOf(kStraightRightLeft), 1);
  // A kind the stage does not have and a fixed piece both lack a slot, and -1 says so.
  EXPECT_EQ(classic.SlotOf(kTeeTopRightLeft), -1);
  EXPECT_EQ(classic.SlotOf(kWaterSource), -1);
  // With both level straights on the board their slot remains, at 0, so the later slots keep their
  // numbers.
  EXPECT_EQ(BoardState::Solved(kStage).tray[1].count, 0);
}

// Each case starts from a fresh board, plays the steps in before, and then judges only the last
// move.
TEST(BoardMoves, EachMoveAndEachRefusal) {
  struct Case {
    const char* name;
    GameMode mode;
    std::vector<Step> before;
    Step move;
    std::vector<std::string> cells;  // after the move; empty: the move is refused
    std::vector<int> counts;
  };
  const auto C = kClassicMode, R = kRotationMode;
  // Untouched trays hold {1, 2, 1, 1} in classic mode and {3, 1, 1} in rotation mode. In the
  // second case the level straight takes slot 1 from 2 to 1; the upright one put over it takes
  // slot 0 to 0 and sends the first back, so slot 1 is 2 again. In the solution case the only
  // cross already lies at {1, 0}, so it must return to the tray before it can be placed where the
  // solution wants it.
  const Case cases[] = {
      {"place on a free cell", C, {}, PlaceAt(1, {1, 0}), {"S-.F", "...."}, {1, 1, 1, 1}},
      {"place over a piece: it goes back to its slot", C, {PlaceAt(1, {1, 0})},
       PlaceAt(0, {1, 0}), {"S|.F", "...."}, {0, 2, 1, 1}},
      {"place over the same kind", C, {PlaceAt(1, {1, 0})}, PlaceAt(1, {1, 0}),
       {"S-.F", "...."}, {1, 1, 1, 1}},
      {"place on the source", C, {}, PlaceAt(1, {0, 0}), {}, {}},
      {"place off the board", C, {}, PlaceAt(1, {4, 0}), {}, {}},
      {"place from an empty slot", C, {PlaceAt(0, {0, 1})}, PlaceAt(0, {1, 1}), {}, {}},
      {"place from no slot", C, {}, PlaceAt(4, {1, 1}), {}, {}},
      {"move to a free cell", C, {PlaceAt(1, {1, 0})}, MoveTo({1, 0}, {2, 1}),
       {"S..F", "..-."}, {1, 1, 1, 1}},
      {"move onto a piece: they change places", C, {PlaceAt(1, {1, 0}), PlaceAt(0, {2, 0})},
       MoveTo({1, 0}, {2, 0}), {"S|-F", "...."}, {0, 1, 1, 1}},
      {"move onto itself", C, {PlaceAt(1, {1, 0})}, MoveTo({1, 0}, {1, 0}), {}, {}},
      {"move from a free cell", C, {}, MoveTo({1, 0}, {2, 0}), {}, {}},
      {"move the source", C, {}, MoveTo({0, 0}, {1, 0}), {}, {}},
      {"move onto the fish", C, {PlaceAt(1, {1, 0})}, MoveTo({1, 0}, {3, 0}), {}, {}},
      {"send back", C, {PlaceAt(1, {1, 0})}, Back({1, 0}), {"S..F", "...."}, {1, 2, 1, 1}},
      {"send back from a free cell", C, {}, Back({1, 0}), {}, {}},
      {"send back the fish", C, {}, Back({3, 0}), {}, {}},
      {"send all back", C, {PlaceAt(1, {1, 0}), PlaceAt(3, {2, 1})}, AllBack(),
       {"S..F", "...."}, {1, 2, 1, 1}},
      {"send all back with nothing placed", C, {}, AllBack(), {}, {}},
      {"turn on the board", R, {PlaceAt(0, {1, 0})}, TurnAt({1, 0}), {"S-.F", "...."},
       {2, 1, 1}},
      {"a cross turns onto itself", R, {PlaceAt(2, {1, 0})}, TurnAt({1, 0}), {"S+.F", "...."},
       {3, 1, 0}},
      {"turn in classic mode", C, {PlaceAt(1, {1, 0})}, TurnAt({1, 0}), {}, {}},
      {"turn a free cell", R, {}, TurnAt({1, 0}), {}, {}},
      {"turn the source", R, {}, TurnAt({0, 0}), {}, {}},
      {"a turned piece goes back to its own slot", R, {PlaceAt(0, {1, 0}), TurnAt({1, 0})},
       Back({1, 0}), {"S..F", "...."}, {3, 1, 1}},
      {"turn a tray slot, then place its face", R, {TurnTray(1)}, PlaceAt(1, {1, 1}),
       {"S..F", ".7.."}, {3, 0, 1}},
      {"turn a tray slot in classic mode", C, {}, TurnTray(0), {}, {}},
      {"turn no tray slot", R, {}, TurnTray(3), {}, {}},
      {"the solution, after the pieces went back", C, {PlaceAt(3, {1, 0})}, Solve(kStage),
       {"S--F", "|r+."}, {0, 0, 0, 0}},
      {"the solution in rotation mode", R, {TurnTray(0)}, Solve(kStage), {"S--F", "|r+."},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardState board = BoardState::ForStage(kStage, c.mode);
    // Taken before the setup steps, so the comparison at the end covers those moves as well as the
    // one under test.
    const std::vector<int> kept = Kept(board);
    // value() throws when a setup step is refused, so a broken setup cannot pass for the refusal a
    // case expects.
    for (const Step& step : c.before) board = step(board).value();
    const std::optional<BoardState> next = c.move(board);
    // A refusal is an empty optional, not an unchanged board. That is how moving a piece onto
    // itself differs from placing the same kind again, which succeeds with equal cells.
    if (c.cells.empty()) {
      EXPECT_FALSE(next.has_value()) << "refused";
      continue;
    }
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(Cells(*next), c.cells);
    EXPECT_EQ(Counts(*next), c.counts);
    EXPECT_EQ(Kept(*next), kept) << "no piece is lost or made";
  }
}

// Follows one corner through a tray turn, a placing, a board turn and a move. piece changes with
// the turn on the board, while placedAs stays as it was at the placing.
TEST(BoardMoves, PiecesKeepTheKindTheyLeftTheTrayAs) {
  BoardState board = BoardState::ForStage(kStage, kRotationMode);
  // The tray turn takes the corner from right-bottom to bottom-left, and that face is what gets
  // placed.
  board = TurnSlot(board, 1).value();
  board = Place(board, 1, {1, 1}).value();
  EXPECT_EQ(board.At({1, 1}).placedAs, kCornerBottomLeft);
  board = Turn(board, {1, 1}).value();
  // The second quarter turn, on the board this time, goes on from bottom-left to top-left.
  EXPECT_EQ(board.At({1, 1}).piece, kCornerTopLeft);
  EXPECT_EQ(board.At({1, 1}).placedAs, kCornerBottomLeft);
  board = Move(board, {1, 1}, {2, 0}).value();
  // The move carries both kinds to the new square, so the piece does not count as newly placed
  // there.
  EXPECT_EQ(board.At({2, 0}), (BoardSquare{false, kCornerTopLeft, kCornerBottomLeft}));
  // The slot is empty by now, as the stage has a single corner, yet it still shows the face chosen
  // in the tray.
  EXPECT_EQ(board.tray[1].shown, kCornerBottomLeft) << "the slot keeps its face";
}

// This tray holds one level straight and the solution asks for an upright one, which in classic
// mode is a different kind with no slot. The answer is no board at all, not a partly solved one.
TEST(BoardMoves, ASolutionTheTrayCannotPayIsRefused) {
  const BoardState board = BoardState::ForStage(MapOfText({"S-F"}), kClassicMode);
  EXPECT_FALSE(PlaceSolution(board, MapOfText({"S|F"})).has_value());
}
