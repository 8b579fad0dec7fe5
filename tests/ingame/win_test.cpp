// Winning: classic stage 1 by a drag, a rotation stage by taps (in the tray or on the
// board), a tee in the wrong orientation that wets the fish but does not win, the carrot's
// arrival recording the stage of the mode in play, and a board that stands still after
// the win (buttons, held pieces, late landings).
#include "in_game_fixture.h"
#include "platform/engine.h"

namespace ingametest {
namespace {

// Runs the success sequence to its end (flash, walks, carrots, pause).
void Finish(InGameTest& t) { t.test.StepFor(10.0); }

TEST_F(InGameTest, ClassicStageOneIsWonByDraggingItsPiece) {
  Copy_Real_Stage(1);
  Copy_Real_Stage(2);
  PipeInGameManager& m = Start(PGT_CLASSIC, 1);
  ASSERT_EQ(Count(PT_R_L), 1);
  Drag(At(Entry(PT_R_L)), Drop_Point(Cell(1, 1)));
  test.StepFor(0.2);
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_FINISH);
  EXPECT_TRUE(m.List_Path_[0].IsUse_);
  EXPECT_EQ(m.List_Path_[0].List_Path_, (std::vector<PipePos>{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_FALSE(m.IsStageWon_);
  Finish(*this);
  EXPECT_TRUE(m.IsStageWon_);
  EXPECT_EQ(Record().Pipe_Stage_, 1);
  EXPECT_EQ(Record().Pipe_Stage_R_, 0);
  EXPECT_EQ(Record().CarrotBasketCount_, 1);
  EXPECT_EQ(m.Text_Carrot_->text, "1/30");
  EXPECT_FALSE(Cell(2, 1).Piece()->Image_Item_->gameObject().activeSelf());
  // The result screen opens after its win picture.
  test.StepFor(Root_PipeResult::kWinPictureSeconds + 0.1);
  ASSERT_TRUE(m.Root_PipeResult_->IsResultShown());
  // The record was saved: a fresh read of the store has the cleared stage.
  auto saved = UserData_Manager::Load(test.engine().preferences()->GetString("Save", ""));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Pipe_Stage_, 1);
  // Its button builds the next stage in the same scene.
  m.Root_PipeResult_->OnBTN_NextStage();
  test.Step(2);
  EXPECT_EQ(eng::GetService<PipeDataManager>().Cur_Stage_, 2);
  EXPECT_TRUE(m.Is_Playing());
  EXPECT_EQ(m.Text_Stage_->text, "2");
}

TEST_F(InGameTest, RotationStageIsWonByTurningThePieceInTheTrayOrOnTheBoard) {
  struct Case {
    const char* how;
    bool turnOnBoard;
  };
  for (const Case c : {Case{"in the tray", false}, Case{"on the board", true}}) {
    SCOPED_TRACE(c.how);
    Copy_Real_Stage(1);
    PipeInGameManager& m = Start(PGT_ROTATION, 1);
    PipeData_Use& straights = Entry(PT_R_L);
    ASSERT_EQ(straights.PIPE_TYPE_, PT_U_B);
    if (!c.turnOnBoard) Tap(At(straights));
    Drag_And_Settle(At(straights), Drop_Point(Cell(1, 1)));
    if (c.turnOnBoard) {
      EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_GAME);
      Tap(At(Cell(1, 1)));
    }
    EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_FINISH);
    Finish(*this);
    EXPECT_EQ(Record().Pipe_Stage_R_, 1);
    EXPECT_EQ(Record().Pipe_Stage_, 0);
  }
}

TEST_F(InGameTest, TeeInTheWrongOrientationWetsTheFishButDoesNotWin) {
  // The stored tee opens up, right and left; turned to right, bottom and left it still
  // joins the source to the fish.
  Write_Stage(3, {{{15, 15, 15}, {13, 7, 14}, {15, 15, 15}}});
  PipeInGameManager& m = Start(PGT_ROTATION, 3);
  PipeData_Use& tees = Entry(PT_U_R_L);
  Tap(At(tees));
  Tap(At(tees));
  ASSERT_EQ(tees.PIPE_TYPE_, PT_R_B_L);
  Drag_And_Settle(At(tees), Drop_Point(Cell(1, 1)));
  EXPECT_TRUE(Cell(2, 1).Piece()->IsWaterOn_);
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_GAME);
  EXPECT_TRUE(m.Root_PipeResult_->IsUseAllPipeShown());
  m.Root_PipeResult_->OnBTN_Close();  // takes the pieces back
  test.StepFor(0.4);
  EXPECT_EQ(tees.ItemCount_, 1);
  EXPECT_EQ(Cell(1, 1).Piece(), nullptr);
}

TEST_F(InGameTest, ButtonsDoNothingOutsideTheGame) {
  Copy_Real_Stage(1);
  PipeInGameManager& m = Start(PGT_CLASSIC, 1);
  {
    eng::ScopedLogCapture log;
    m.OnBTN_Lobby();
    EXPECT_TRUE(log.Contains("no scene named '0_Lobby'"));  // playing: it goes (refused for now)
  }
  Drag(At(Entry(PT_R_L)), Drop_Point(Cell(1, 1)));
  test.StepFor(0.2);
  ASSERT_EQ(m.PIPEGAME_STATUS_, PGS_FINISH);
  eng::ScopedLogCapture log;
  m.OnBTN_Retry();
  m.OnBTN_Setting();
  m.OnBTN_Lobby();
  m.OnBTN_TestMakeAll();
  test.StepFor(0.5);
  EXPECT_EQ(Piece_At(1, 1), PT_R_L);
  EXPECT_EQ(Count(PT_R_L), 0);
  EXPECT_FALSE(log.Contains("0_Lobby"));
  EXPECT_FALSE(log.Contains("settings panel"));
}

// The fault this guards against: only presses looked at the state, so a piece held by a
// second finger, released after the win, ran the check again and reset the routes.
TEST_F(InGameTest, BoardStandsStillAfterTheWin) {
  Write_Stage(2, {{{13, 2, 2, 14}, {15, 1, 15, 15}}});
  PipeInGameManager& m = Start(PGT_CLASSIC, 2);
  Drag_And_Settle(At(Entry(PT_U_B)), Drop_Point(Cell(1, 1)));
  Drag_And_Settle(At(Entry(PT_R_L)), Drop_Point(Cell(1, 0)));
  // A second finger holds the placed straight while the first one lays the last piece.
  pointer.Press(At(Cell(1, 1)), 1);
  pointer.Move(At(Cell(1, 1)) + eng::Vec2{0, -60}, 1);
  ASSERT_TRUE(Cell(1, 1).isDragStarted_);
  EXPECT_GE(Cell(1, 1).Piece()->Image_->sortingOrder, 10000);  // drawn above the board
  eng::ScopedLogCapture log;
  Drag(At(Entry(PT_R_L)), Drop_Point(Cell(2, 0)));
  test.StepFor(0.2);
  ASSERT_EQ(m.PIPEGAME_STATUS_, PGS_FINISH);
  EXPECT_FALSE(Cell(1, 1).isDragStarted_);
  EXPECT_EQ(Cell(1, 1).Piece()->transform().parent(), &Cell(1, 1).transform());
  EXPECT_EQ(Cell(1, 1).Piece()->Image_->sortingOrder, 0);
  const std::vector<PipePos> route = m.List_Path_[0].List_Path_;
  pointer.Release(Nowhere(), 1);
  test.StepFor(0.5);
  EXPECT_EQ(Piece_At(1, 1), PT_U_B);
  EXPECT_EQ(m.List_Path_[0].List_Path_, route);
  EXPECT_EQ(log.Count("void Succeed_Game()"), 1u);
  Finish(*this);
  EXPECT_TRUE(m.IsStageWon_);
  EXPECT_EQ(Record().Pipe_Stage_, 2);
}

}  // namespace
}  // namespace ingametest
