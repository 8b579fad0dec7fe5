// The tray and the board under the finger: landing, swapping, moving, exchanging and
// sending pieces back with the counts right after each gesture, turning by taps in
// rotation mode, and the water check running after exactly the changes that need it.
#include <functional>

#include "in_game_fixture.h"
#include "platform/engine.h"
#include "screens/stage_choice.h"

namespace ingame_test {
namespace {

// Source, two straights and a fish in the top row; a stored straight below.
const StageRows kRow = {{{13, 2, 2, 14}, {15, 1, 0, 15}}};

TEST_F(InGameTest, GesturesKeepTheTrayCountsRight) {
  WriteStage(2, kRow);
  Start(kClassicMode, 2);
  struct Gesture {
    const char* what;
    std::function<void()> act;
    PieceKind at10, at20;  // pieces on cells (1, 0) and (2, 0) afterwards
    int straights, flats;  // counts of kStraightTopBottom and kStraightRightLeft afterwards
  };
  const Gesture gestures[] = {
      {"tray piece onto an empty cell",
       [&] { DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0))); },
       kStraightRightLeft, kNoPiece, 1, 1},
      {"tray piece onto an occupied cell swaps",
       [&] { DragAndSettle(At(Entry(kStraightTopBottom)), DropPoint(Cell(1, 0))); },
       kStraightTopBottom, kNoPiece, 0, 2},
      {"board piece onto an empty cell moves",
       [&] { DragAndSettle(At(Cell(1, 0)), DropPoint(Cell(2, 0))); }, kNoPiece, kStraightTopBottom,
       0, 2},
      {"another tray piece",
       [&] { DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0))); },
       kStraightRightLeft, kStraightTopBottom, 0, 1},
      {"board piece onto an occupied cell exchanges",
       [&] { DragAndSettle(At(Cell(1, 0)), DropPoint(Cell(2, 0))); }, kStraightTopBottom,
       kStraightRightLeft, 0, 1},
      {"board piece dropped outside flies back", [&] { DragAndSettle(At(Cell(2, 0)), Nowhere()); },
       kStraightTopBottom, kNoPiece, 0, 2},
      {"tray piece dropped outside flies back",
       [&] { DragAndSettle(At(Entry(kStraightRightLeft)), Nowhere()); }, kStraightTopBottom,
       kNoPiece, 0, 2},
      {"board piece dropped on the source flies back",
       [&] { DragAndSettle(At(Cell(1, 0)), DropPoint(Cell(0, 0))); }, kNoPiece, kNoPiece, 1, 2},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.what);
    g.act();
    EXPECT_EQ(PieceAt(1, 0), g.at10);
    EXPECT_EQ(PieceAt(2, 0), g.at20);
    EXPECT_EQ(Count(kStraightTopBottom), g.straights);
    EXPECT_EQ(Count(kStraightRightLeft), g.flats);
    EXPECT_EQ(Entry(kStraightRightLeft).countLabel->text, std::to_string(g.flats));
    ExpectViewsShowTheBoard();
  }
  EXPECT_EQ(PieceAt(0, 0), kWaterSource);
  // Nothing was left in the air.
  EXPECT_EQ(scene().carried.carriedRoot->transform().childCount(), 0);
}

// The lift follows the window's real height in pixels, taken as the scene starts: in a
// window twice the canvas's height a carried piece floats twice as far above the finger,
// and the drop a lift below the cell still lands there. Resizing later changes nothing.
TEST_F(InGameTest, TheLiftFollowsTheWindowsHeightInPixels) {
  struct Case {
    float windowHeight;
    float lift;
  };
  for (const Case c : {Case{1270, 120}, Case{2540, 240}, Case{635, 60}}) {
    SCOPED_TRACE(c.windowHeight);
    renderer->outputPixels = {c.windowHeight * 9 / 16, c.windowHeight};
    WriteStage(2, kRow);
    Parts m = Start(kClassicMode, 2);
    EXPECT_EQ(m.carried.LiftOffset(), (eng::Vec3{0, c.lift, 0}));
    renderer->outputPixels = {720, 1280};
    test.Step();
    EXPECT_EQ(m.carried.LiftOffset(), (eng::Vec3{0, c.lift, 0})) << "fixed for the scene";
    DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0)));
    ASSERT_NE(Cell(1, 0).Piece(), nullptr);
    EXPECT_EQ(Cell(1, 0).Piece()->kind, kStraightRightLeft);
  }
}

TEST_F(InGameTest, PieceDroppedOutsideReturnsToItsCountOnlyWhenItArrives) {
  WriteStage(2, kRow);
  Start(kClassicMode, 2);
  Drag(At(Entry(kStraightRightLeft)), Nowhere());
  EXPECT_EQ(Count(kStraightRightLeft), 1);  // still flying back
  EXPECT_TRUE(Entry(kStraightRightLeft).isFlyingBack);
  test.StepFor(0.35);
  EXPECT_EQ(Count(kStraightRightLeft), 2);
  EXPECT_FALSE(Entry(kStraightRightLeft).carriedPiece);
}

TEST_F(InGameTest, EmptyEntryRefusesPresses) {
  WriteStage(2, kRow);
  Start(kClassicMode, 2);
  DragAndSettle(At(Entry(kStraightTopBottom)), DropPoint(Cell(1, 1)));
  ASSERT_EQ(Count(kStraightTopBottom), 0);
  DragAndSettle(At(Entry(kStraightTopBottom)), DropPoint(Cell(2, 1)));
  EXPECT_EQ(Count(kStraightTopBottom), 0);
  EXPECT_EQ(PieceAt(2, 1), kNoPiece);
}

// Taps turn pieces in rotation mode, in the tray and on the board; a cross keeps its type.
TEST_F(InGameTest, RotationTapsTurnTrayEntriesAndPlacedPieces) {
  WriteStage(2, {{{13, 3, 11}, {15, 15, 14}}});
  Start(kRotationMode, 2);
  TrayEntry& corners = Entry(kCornerRightBottom);
  EXPECT_EQ(corners.kind, kCornerRightBottom);
  Tap(At(corners));
  EXPECT_EQ(corners.kind, kCornerBottomLeft);
  EXPECT_EQ(corners.itemCount, 1);
  DragAndSettle(At(corners), DropPoint(Cell(1, 0)));
  EXPECT_EQ(PieceAt(1, 0), kCornerBottomLeft);
  Tap(At(Cell(1, 0)));
  EXPECT_EQ(PieceAt(1, 0), kCornerTopLeft);
  EXPECT_EQ(Board().At({1, 0}).placedAs, kCornerBottomLeft);
  DragAndSettle(At(Entry(kCross)), DropPoint(Cell(2, 0)));
  Tap(At(Cell(2, 0)));
  EXPECT_EQ(PieceAt(2, 0), kCross);
  // A turned piece sent back shows its first orientation and fills its group's count.
  DragAndSettle(At(Cell(1, 0)), Nowhere());
  EXPECT_EQ(corners.itemCount, 1);
}

TEST_F(InGameTest, CheckRunsAfterExactlyTheBoardChanges) {
  struct Case {
    const char* what;
    GameMode mode;
    std::function<void(InGameTest&)> before;
    std::function<void(InGameTest&)> act;
    int checks;
  };
  auto place = [](InGameTest& t, PieceKind kind, int x) {
    t.DragAndSettle(t.At(t.Entry(kind)), t.DropPoint(t.Cell(x, 0)));
  };
  auto none = [](InGameTest&) {};
  const Case cases[] = {
      {"landing on an empty cell", kClassicMode, none,
       [&](InGameTest& t) { place(t, kStraightRightLeft, 1); }, 1},
      {"swap", kClassicMode, [&](InGameTest& t) { place(t, kStraightRightLeft, 1); },
       [&](InGameTest& t) { place(t, kStraightTopBottom, 1); }, 1},
      {"move to an empty cell", kClassicMode,
       [&](InGameTest& t) { place(t, kStraightRightLeft, 1); },
       [](InGameTest& t) { t.DragAndSettle(t.At(t.Cell(1, 0)), t.DropPoint(t.Cell(2, 0))); }, 1},
      {"exchange (once, after both landings)", kClassicMode,
       [&](InGameTest& t) { place(t, kStraightRightLeft, 1), place(t, kStraightTopBottom, 2); },
       [](InGameTest& t) { t.DragAndSettle(t.At(t.Cell(1, 0)), t.DropPoint(t.Cell(2, 0))); }, 1},
      {"board piece flown back", kClassicMode,
       [&](InGameTest& t) { place(t, kStraightRightLeft, 1); },
       [](InGameTest& t) { t.DragAndSettle(t.At(t.Cell(1, 0)), t.Nowhere()); }, 1},
      {"tray piece flown back", kClassicMode, none,
       [](InGameTest& t) { t.DragAndSettle(t.At(t.Entry(kStraightRightLeft)), t.Nowhere()); }, 0},
      {"retry with two pieces", kClassicMode,
       [&](InGameTest& t) { place(t, kStraightRightLeft, 1), place(t, kStraightRightLeft, 2); },
       [](InGameTest& t) {
         t.scene().mover.OnRetryPressed();
         t.test.StepFor(0.4);
       },
       2},
      {"tray turn", kRotationMode, none,
       [](InGameTest& t) { t.Tap(t.At(t.Entry(kStraightTopBottom))); }, 0},
      {"board turn", kRotationMode, [&](InGameTest& t) { place(t, kStraightTopBottom, 2); },
       [](InGameTest& t) { t.Tap(t.At(t.Cell(2, 0))); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteStage(2, kRow);
    eng::GetService<StageChoice>().Choose(c.mode, 2);
    Start(c.mode, 2);
    c.before(*this);
    const int before = ChecksRun();
    c.act(*this);
    EXPECT_EQ(ChecksRun() - before, c.checks);
    ExpectViewsShowTheBoard();
  }
}

// The fault this guards against: the exchanged piece was counted on both cells by the
// check at its landing, so a board missing a piece could look complete.
TEST_F(InGameTest, ExchangeNeverCountsOnePieceOnTwoCells) {
  WriteStage(2, kRow);
  Start(kClassicMode, 2);
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0)));
  DragAndSettle(At(Entry(kStraightTopBottom)), DropPoint(Cell(2, 0)));
  Drag(At(Cell(1, 0)), DropPoint(Cell(2, 0)));
  // Mid-flight both cells already name their new pieces.
  EXPECT_EQ(PieceAt(1, 0), kStraightTopBottom);
  EXPECT_EQ(PieceAt(2, 0), kStraightRightLeft);
  test.StepFor(0.4);
  EXPECT_FALSE(Popup() && Popup()->IsShown());
  EXPECT_EQ(Cell(1, 0).Piece()->transform().parent(), &Cell(1, 0).transform());
  EXPECT_EQ(Cell(2, 0).Piece()->transform().parent(), &Cell(2, 0).transform());
  EXPECT_FALSE(Cell(1, 0).isReserved || Cell(2, 0).isReserved);
}

}  // namespace
}  // namespace ingame_test
