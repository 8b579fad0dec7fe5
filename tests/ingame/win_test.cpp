// Winning: classic stage 1 by a drag, a rotation stage by taps (in the tray or on the
// board), a tee in the wrong orientation that wets the fish but does not win, the carrot's
// arrival recording the stage of the mode in play, and a board that stands still after
// the win (buttons, held pieces, late landings).
#include <algorithm>

#include "data/save_text.h"
#include "in_game_fixture.h"
#include "platform/engine.h"
#include "screens/stage_choice.h"

namespace ingame_test {
namespace {

// Runs the success sequence to its end (flash, walks, carrots, pause).
void Finish(InGameTest& t) { t.test.StepFor(10.0); }

TEST_F(InGameTest, ClassicStageOneIsWonByDraggingItsPiece) {
  CopyRealStage(1);
  CopyRealStage(2);
  Parts m = Start(kClassicMode, 1);
  ASSERT_EQ(Count(kStraightRightLeft), 1);
  Drag(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 1)));
  test.StepFor(0.2);
  EXPECT_EQ(m.session.playState, PlayState::Finished);
  EXPECT_TRUE(m.session.routes[0].inUse);
  EXPECT_EQ(m.session.routes[0].path, (std::vector<CellPos>{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_FALSE(m.win.stageWon);
  Finish(*this);
  EXPECT_TRUE(m.win.stageWon);
  EXPECT_EQ(Record().classicStagesWon, 1);
  EXPECT_EQ(Record().rotationStagesWon, 0);
  EXPECT_EQ(Record().basketCarrots, 1);
  EXPECT_EQ(m.hud.carrotCounter->text, "1/30");
  EXPECT_FALSE(Cell(2, 1).Piece()->itemPicture->gameObject().activeSelf());
  // The result screen opens after its win picture.
  test.StepFor(ResultScreen::kWinPictureSeconds + 0.1);
  ASSERT_TRUE(m.panels.resultScreen->IsResultShown());
  // The record was saved: a fresh read of the store has the cleared stage.
  auto saved = ReadSaveText(test.engine().preferences()->GetString("Save", ""));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->classicStagesWon, 1);
  // Its button builds the next stage in the same scene.
  m.panels.resultScreen->OnNextStagePressed();
  test.Step(2);
  EXPECT_EQ(eng::GetService<StageChoice>().stage, 2);
  EXPECT_TRUE(m.session.IsInPlay());
  EXPECT_EQ(m.hud.stageLabel->text, "2");
}

TEST_F(InGameTest, AWaitingStageMovesOnlyInTheBackgroundAndTheWinInTheForeground) {
  // Only the clouds drift while a stage waits for a move: the frame loop may show them at
  // its ambient rate. From the winning move to the result screen, the full rate.
  CopyRealStage(1);
  CopyRealStage(2);
  Parts m = Start(kClassicMode, 1);
  test.StepFor(3.0);
  for (int second = 0; second < 12; ++second) {
    test.StepFor(1.0);
    ASSERT_FALSE(test.engine().ForegroundMoving()) << "after " << second + 4 << " s";
  }
  Drag(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 1)));
  // Between one move of the sequence and the next (a rabbit's steps) a single frame may
  // stand still; the loop holds the full rate over it.
  int still = 0, longestStill = 0;
  bool carrotFlew = false;
  while (!(carrotFlew && m.win.CarrotsInFlight() == 0) && test.engine().time().time() < 60) {
    test.Step();
    carrotFlew = carrotFlew || m.win.CarrotsInFlight() > 0;
    still = test.engine().ForegroundMoving() ? 0 : still + 1;
    longestStill = std::max(longestStill, still);
  }
  EXPECT_TRUE(carrotFlew);
  EXPECT_LE(longestStill, 1);
}

TEST_F(InGameTest, RotationStageIsWonByTurningThePieceInTheTrayOrOnTheBoard) {
  struct Case {
    const char* how;
    bool turnOnBoard;
  };
  for (const Case c : {Case{"in the tray", false}, Case{"on the board", true}}) {
    SCOPED_TRACE(c.how);
    CopyRealStage(1);
    Parts m = Start(kRotationMode, 1);
    TrayEntry& straights = Entry(kStraightRightLeft);
    ASSERT_EQ(straights.kind, kStraightTopBottom);
    if (!c.turnOnBoard) Tap(At(straights));
    DragAndSettle(At(straights), DropPoint(Cell(1, 1)));
    if (c.turnOnBoard) {
      EXPECT_EQ(m.session.playState, PlayState::Playing);
      Tap(At(Cell(1, 1)));
    }
    EXPECT_EQ(m.session.playState, PlayState::Finished);
    Finish(*this);
    EXPECT_EQ(Record().rotationStagesWon, 1);
    EXPECT_EQ(Record().classicStagesWon, 0);
  }
}

TEST_F(InGameTest, TeeInTheWrongOrientationWetsTheFishButDoesNotWin) {
  // The stored tee opens up, right and left; turned to right, bottom and left it still
  // joins the source to the fish.
  WriteStage(3, {{{15, 15, 15}, {13, 7, 14}, {15, 15, 15}}});
  Parts m = Start(kRotationMode, 3);
  TrayEntry& tees = Entry(kTeeTopRightLeft);
  Tap(At(tees));
  Tap(At(tees));
  ASSERT_EQ(tees.kind, kTeeRightBottomLeft);
  DragAndSettle(At(tees), DropPoint(Cell(1, 1)));
  EXPECT_TRUE(Cell(2, 1).Piece()->isWet);
  EXPECT_EQ(m.session.playState, PlayState::Playing);
  EXPECT_TRUE(m.panels.resultScreen->IsUseAllPipesShown());
  m.panels.resultScreen->OnClosePressed();  // takes the pieces back
  test.StepFor(0.4);
  EXPECT_EQ(tees.itemCount, 1);
  EXPECT_EQ(Cell(1, 1).Piece(), nullptr);
  ExpectViewsShowTheBoard();
}

TEST_F(InGameTest, ButtonsDoNothingOutsideTheGame) {
  CopyRealStage(1);
  Parts m = Start(kClassicMode, 1);
  {
    eng::ScopedLogCapture log;
    m.panels.OnLobbyPressed();
    EXPECT_TRUE(log.Contains("no scene named '0_Lobby'"));  // playing: it goes (refused for now)
  }
  Drag(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 1)));
  test.StepFor(0.2);
  ASSERT_EQ(m.session.playState, PlayState::Finished);
  eng::ScopedLogCapture log;
  m.mover.OnRetryPressed();
  m.panels.OnSettingsPressed();
  m.panels.OnLobbyPressed();
  m.mover.OnSolveAllPressed();
  test.StepFor(0.5);
  EXPECT_EQ(PieceAt(1, 1), kStraightRightLeft);
  EXPECT_EQ(Count(kStraightRightLeft), 0);
  EXPECT_FALSE(log.Contains("0_Lobby"));
  EXPECT_FALSE(m.panels.settingsPanel->gameObject().activeInHierarchy());
}

// The fault this guards against: only presses looked at the state, so a piece held by a
// second finger, released after the win, ran the check again and reset the routes.
TEST_F(InGameTest, BoardStandsStillAfterTheWin) {
  WriteStage(2, {{{13, 2, 2, 14}, {15, 1, 15, 15}}});
  Parts m = Start(kClassicMode, 2);
  DragAndSettle(At(Entry(kStraightTopBottom)), DropPoint(Cell(1, 1)));
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0)));
  // A second finger holds the placed straight while the first one lays the last piece.
  pointer.Press(At(Cell(1, 1)), 1);
  pointer.Move(At(Cell(1, 1)) + eng::Vec2{0, -60}, 1);
  ASSERT_TRUE(Cell(1, 1).IsCarrying());
  EXPECT_GE(Cell(1, 1).Piece()->picture->sortingOrder, 10000);  // drawn above the board
  Drag(At(Entry(kStraightRightLeft)), DropPoint(Cell(2, 0)));
  test.StepFor(0.2);
  ASSERT_EQ(m.session.playState, PlayState::Finished);
  EXPECT_FALSE(Cell(1, 1).IsCarrying());
  EXPECT_EQ(Cell(1, 1).Piece()->transform().parent(), &Cell(1, 1).transform());
  EXPECT_EQ(Cell(1, 1).Piece()->picture->sortingOrder, 0);
  const std::vector<CellPos> route = m.session.routes[0].path;
  const int checks = ChecksRun();
  pointer.Release(Nowhere(), 1);
  test.StepFor(0.5);
  EXPECT_EQ(PieceAt(1, 1), kStraightTopBottom);
  EXPECT_EQ(m.session.routes[0].path, route);
  EXPECT_EQ(ChecksRun(), checks) << "no check, so no second success sequence";
  Finish(*this);
  EXPECT_TRUE(m.win.stageWon);
  EXPECT_EQ(Record().classicStagesWon, 2);
}

}  // namespace
}  // namespace ingame_test
