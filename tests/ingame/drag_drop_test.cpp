// The tray and the board under the finger: landing, swapping, moving, exchanging and
// sending pieces back with the counts right after each gesture, turning by taps in
// rotation mode, and the water check running after exactly the changes that need it.
#include <functional>

#include "in_game_fixture.h"
#include "platform/engine.h"

namespace ingametest {
namespace {

// Source, two straights and a fish in the top row; a stored straight below.
const StageRows kRow = {{{13, 2, 2, 14}, {15, 1, 0, 15}}};

TEST_F(InGameTest, GesturesKeepTheTrayCountsRight) {
  Write_Stage(2, kRow);
  Start(PGT_CLASSIC, 2);
  struct Gesture {
    const char* what;
    std::function<void()> act;
    PIPE_TYPE at10, at20;  // pieces on cells (1, 0) and (2, 0) afterwards
    int straights, flats;  // counts of PT_U_B and PT_R_L afterwards
  };
  const Gesture gestures[] = {
      {"tray piece onto an empty cell",
       [&] { Drag_And_Settle(At(Entry(PT_R_L)), Drop_Point(Cell(1, 0))); }, PT_R_L, PT_NONE, 1, 1},
      {"tray piece onto an occupied cell swaps",
       [&] { Drag_And_Settle(At(Entry(PT_U_B)), Drop_Point(Cell(1, 0))); }, PT_U_B, PT_NONE, 0, 2},
      {"board piece onto an empty cell moves",
       [&] { Drag_And_Settle(At(Cell(1, 0)), Drop_Point(Cell(2, 0))); }, PT_NONE, PT_U_B, 0, 2},
      {"another tray piece", [&] { Drag_And_Settle(At(Entry(PT_R_L)), Drop_Point(Cell(1, 0))); },
       PT_R_L, PT_U_B, 0, 1},
      {"board piece onto an occupied cell exchanges",
       [&] { Drag_And_Settle(At(Cell(1, 0)), Drop_Point(Cell(2, 0))); }, PT_U_B, PT_R_L, 0, 1},
      {"board piece dropped outside flies back",
       [&] { Drag_And_Settle(At(Cell(2, 0)), Nowhere()); }, PT_U_B, PT_NONE, 0, 2},
      {"tray piece dropped outside flies back",
       [&] { Drag_And_Settle(At(Entry(PT_R_L)), Nowhere()); }, PT_U_B, PT_NONE, 0, 2},
      {"board piece dropped on the source flies back",
       [&] { Drag_And_Settle(At(Cell(1, 0)), Drop_Point(Cell(0, 0))); }, PT_NONE, PT_NONE, 1, 2},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.what);
    g.act();
    EXPECT_EQ(Piece_At(1, 0), g.at10);
    EXPECT_EQ(Piece_At(2, 0), g.at20);
    EXPECT_EQ(Count(PT_U_B), g.straights);
    EXPECT_EQ(Count(PT_R_L), g.flats);
    EXPECT_EQ(Entry(PT_R_L).Text_Count_->text, std::to_string(g.flats));
  }
  EXPECT_EQ(Piece_At(0, 0), PT_START_WATER);
  // Nothing was left in the air.
  EXPECT_EQ(manager().Root_DragObject_->transform().childCount(), 0);
}

TEST_F(InGameTest, PieceDroppedOutsideReturnsToItsCountOnlyWhenItArrives) {
  Write_Stage(2, kRow);
  Start(PGT_CLASSIC, 2);
  Drag(At(Entry(PT_R_L)), Nowhere());
  EXPECT_EQ(Count(PT_R_L), 1);  // still flying back
  EXPECT_TRUE(Entry(PT_R_L).isMovingBack_);
  test.StepFor(0.35);
  EXPECT_EQ(Count(PT_R_L), 2);
  EXPECT_FALSE(Entry(PT_R_L).MoveObject_);
}

TEST_F(InGameTest, EmptyEntryRefusesPresses) {
  Write_Stage(2, kRow);
  Start(PGT_CLASSIC, 2);
  Drag_And_Settle(At(Entry(PT_U_B)), Drop_Point(Cell(1, 1)));
  ASSERT_EQ(Count(PT_U_B), 0);
  Drag_And_Settle(At(Entry(PT_U_B)), Drop_Point(Cell(2, 1)));
  EXPECT_EQ(Count(PT_U_B), 0);
  EXPECT_EQ(Piece_At(2, 1), PT_NONE);
}

// Taps turn pieces in rotation mode, in the tray and on the board; a cross keeps its type.
TEST_F(InGameTest, RotationTapsTurnTrayEntriesAndPlacedPieces) {
  Write_Stage(2, {{{13, 3, 11}, {15, 15, 14}}});
  Start(PGT_ROTATION, 2);
  PipeData_Use& corners = Entry(PT_R_B);
  EXPECT_EQ(corners.PIPE_TYPE_, PT_R_B);
  Tap(At(corners));
  EXPECT_EQ(corners.PIPE_TYPE_, PT_B_L);
  EXPECT_EQ(corners.ItemCount_, 1);
  Drag_And_Settle(At(corners), Drop_Point(Cell(1, 0)));
  EXPECT_EQ(Piece_At(1, 0), PT_B_L);
  Tap(At(Cell(1, 0)));
  EXPECT_EQ(Piece_At(1, 0), PT_U_L);
  EXPECT_EQ(Cell(1, 0).Piece()->PIPE_TYPE_ORIGINAL_, PT_B_L);
  Drag_And_Settle(At(Entry(PT_U_R_B_L)), Drop_Point(Cell(2, 0)));
  Tap(At(Cell(2, 0)));
  EXPECT_EQ(Piece_At(2, 0), PT_U_R_B_L);
  // A turned piece sent back shows its first orientation and fills its group's count.
  Drag_And_Settle(At(Cell(1, 0)), Nowhere());
  EXPECT_EQ(corners.ItemCount_, 1);
}

size_t Checks(const eng::ScopedLogCapture& log) {
  return log.Count("public void Check_Game_Finish()");
}

TEST_F(InGameTest, CheckRunsAfterExactlyTheBoardChanges) {
  struct Case {
    const char* what;
    PIPEGAME_TYPE mode;
    std::function<void(InGameTest&)> before;
    std::function<void(InGameTest&)> act;
    size_t checks;
  };
  auto place = [](InGameTest& t, PIPE_TYPE type, int x) {
    t.Drag_And_Settle(t.At(t.Entry(type)), t.Drop_Point(t.Cell(x, 0)));
  };
  auto none = [](InGameTest&) {};
  const Case cases[] = {
      {"landing on an empty cell", PGT_CLASSIC, none, [&](InGameTest& t) { place(t, PT_R_L, 1); },
       1},
      {"swap", PGT_CLASSIC, [&](InGameTest& t) { place(t, PT_R_L, 1); },
       [&](InGameTest& t) { place(t, PT_U_B, 1); }, 1},
      {"move to an empty cell", PGT_CLASSIC, [&](InGameTest& t) { place(t, PT_R_L, 1); },
       [](InGameTest& t) { t.Drag_And_Settle(t.At(t.Cell(1, 0)), t.Drop_Point(t.Cell(2, 0))); }, 1},
      {"exchange (once, after both landings)", PGT_CLASSIC,
       [&](InGameTest& t) { place(t, PT_R_L, 1), place(t, PT_U_B, 2); },
       [](InGameTest& t) { t.Drag_And_Settle(t.At(t.Cell(1, 0)), t.Drop_Point(t.Cell(2, 0))); }, 1},
      {"board piece flown back", PGT_CLASSIC, [&](InGameTest& t) { place(t, PT_R_L, 1); },
       [](InGameTest& t) { t.Drag_And_Settle(t.At(t.Cell(1, 0)), t.Nowhere()); }, 1},
      {"tray piece flown back", PGT_CLASSIC, none,
       [](InGameTest& t) { t.Drag_And_Settle(t.At(t.Entry(PT_R_L)), t.Nowhere()); }, 0},
      {"retry with two pieces", PGT_CLASSIC,
       [&](InGameTest& t) { place(t, PT_R_L, 1), place(t, PT_R_L, 2); },
       [](InGameTest& t) {
         t.manager().OnBTN_Retry();
         t.test.StepFor(0.4);
       },
       2},
      {"tray turn", PGT_ROTATION, none, [](InGameTest& t) { t.Tap(t.At(t.Entry(PT_U_B))); }, 0},
      {"board turn", PGT_ROTATION, [&](InGameTest& t) { place(t, PT_U_B, 2); },
       [](InGameTest& t) { t.Tap(t.At(t.Cell(2, 0))); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write_Stage(2, kRow);
    eng::GetService<PipeDataManager>().Cur_Stage_ = 2;
    eng::GetService<UserData_Manager>().PIPEGAME_TYPE_ = c.mode;
    Start(c.mode, 2);
    c.before(*this);
    eng::ScopedLogCapture log;
    c.act(*this);
    EXPECT_EQ(Checks(log), c.checks);
  }
}

// The fault this guards against: the exchanged piece was counted on both cells by the
// check at its landing, so a board missing a piece could look complete.
TEST_F(InGameTest, ExchangeNeverCountsOnePieceOnTwoCells) {
  Write_Stage(2, kRow);
  Start(PGT_CLASSIC, 2);
  Drag_And_Settle(At(Entry(PT_R_L)), Drop_Point(Cell(1, 0)));
  Drag_And_Settle(At(Entry(PT_U_B)), Drop_Point(Cell(2, 0)));
  Drag(At(Cell(1, 0)), Drop_Point(Cell(2, 0)));
  // Mid-flight both cells already name their new pieces.
  EXPECT_EQ(Piece_At(1, 0), PT_U_B);
  EXPECT_EQ(Piece_At(2, 0), PT_R_L);
  test.StepFor(0.4);
  EXPECT_FALSE(Popup() && Popup()->IsShown());
  EXPECT_EQ(Cell(1, 0).Piece()->transform().parent(), &Cell(1, 0).transform());
  EXPECT_EQ(Cell(2, 0).Piece()->transform().parent(), &Cell(2, 0).transform());
  EXPECT_FALSE(Cell(1, 0).isReserved_ || Cell(2, 0).isReserved_);
}

}  // namespace
}  // namespace ingametest
