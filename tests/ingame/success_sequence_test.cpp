// The win as the player watches it: the flash on the pipes, the rabbits walking their
// routes one after another, a carrot per route into the basket, the pause and the clear
// state, timed frame by frame on the fake clock.
#include <functional>

#include "data/save_text.h"
#include "in_game_fixture.h"
#include "ingame/placed_piece.h"
#include "ingame/route_rabbit.h"
#include "platform/engine.h"
#include "screens/stage_choice.h"

namespace ingame_test {
namespace {

constexpr int kFps = 60;
int Frames(double seconds) { return static_cast<int>(seconds * kFps + 0.5); }

// source -> straight -> straight -> fish: one route of four positions.
const StageRows kLine{{{13, 2, 2, 14}, {15, 0, 15, 15}}};
// The source forks at once: right to one fish (4 positions), down and round to another (6).
const StageRows kFork{{{13, 2, 2, 14}, {1, 15, 15, 15}, {6, 2, 2, 14}}};
// The fish beside the source gets water only round the corner below, so route 0 forks
// straight onto it ([source, fish], too short for a third step) and route 1 goes round.
const StageRows kShort{{{13, 14}, {6, 5}}};

class SuccessTest : public InGameTest {
 public:
  // Wins the stage in one call, between two frames, so frame k after it is k / 60 s on.
  Parts Win(int stage, const StageRows& rows) {
    WriteStage(stage, rows);
    Parts m = Start(kClassicMode, stage);
    m.mover.OnSolveAllPressed();
    EXPECT_EQ(m.session.playState, PlayState::Finished);
    return m;
  }
  // Where a rabbit ends by the fish of its route: the fish's edge from the cell before it
  // (that edge is to the side or above in these stages).
  eng::Vec3 ByItsFish(Parts& m, int route) {
    const std::vector<CellPos>& path = m.session.routes[route].path;
    EXPECT_GE(path.size(), 2u);
    const eng::Vec3 fish = Cell(path.back().x, path.back().y).transform().position();
    const CellPos before = path[path.size() - 2];
    const eng::Vec3 from = Cell(before.x, before.y).transform().position();
    return from + (fish - from) * WinSequence::kStopBesideFish;
  }
  // The first frame after the win (1, 2, ...) in which `done` holds; 0 when not within `max`.
  int FrameWhen(const std::function<bool()>& done, int max = 60 * 30) {
    for (int k = 1; k <= max; ++k) {
      test.Step(1);
      if (done()) return k;
    }
    return 0;
  }
  RouteRabbit* Rabbit(int k) { return scene().win.RabbitOfRoute(k); }
  float WalkClip() { return Rabbit(0)->clipPlayer->GetClip(RouteRabbit::kWalk)->length(); }
};

TEST_F(SuccessTest, SimpleWinIsTimedToTheFrame) {
  Parts m = Win(4, kLine);
  const int n = static_cast<int>(m.session.routes[0].path.size());
  ASSERT_EQ(n, 4);
  ASSERT_FALSE(m.session.routes[1].inUse);
  const double c = WalkClip();
  ASSERT_EQ(m.win.rabbits.size(), 1u);  // the rabbit made on the source
  // 0.5 s, the flash and 1 s, then n walk clips; the rabbit is found finished that frame.
  const int walked = FrameWhen([&] { return Rabbit(0)->isHome; });
  EXPECT_EQ(walked, Frames(0.5 + 1.0 + n * c));
  EXPECT_FALSE(m.win.stageWon);
  const int won = FrameWhen([&] { return m.win.stageWon; });
  EXPECT_EQ(walked + won, Frames(0.5 + 1.0 + n * c + 2.2));
  // The rabbit stands by the fish, which stays in sight, cheering with its carrot; the
  // fish's carrot has flown.
  EXPECT_LT(eng::Vec3::Distance(Rabbit(0)->transform().position(), ByItsFish(m, 0)), 0.01f);
  EXPECT_TRUE(Rabbit(0)->heldCarrot->activeSelf());
  EXPECT_TRUE(Rabbit(0)->clipPlayer->IsPlaying(RouteRabbit::kWin));
  EXPECT_FALSE(Cell(3, 0).Piece()->itemPicture->gameObject().activeSelf());
  EXPECT_EQ(Record().basketCarrots, 1);
  EXPECT_EQ(Record().classicStagesWon, 4);
  EXPECT_TRUE(m.panels.resultScreen->IsBusy());  // the result screen's sequence has begun
}

TEST_F(SuccessTest, FlashLightsThePipeCellsOnly) {
  Parts m = Win(4, kLine);
  test.Step(Frames(0.5) - 1);
  const auto flashing = [&](int x, int y) {
    const PlacedPiece* piece = Cell(x, y).Piece();
    return piece && piece->flashPicture->gameObject().activeSelf();
  };
  EXPECT_FALSE(flashing(1, 0));  // not before the half second
  test.Step(1);
  struct Case {
    int x, y;
    bool flashes;
  };
  for (const Case c : {Case{0, 0, false},
                       {1, 0, true},
                       {2, 0, true},
                       {3, 0, false},
                       {0, 1, false},
                       {2, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(flashing(c.x, c.y), c.flashes);
  }
  // The flash fades out over the second.
  test.Step(Frames(0.5));
  const float half = Cell(1, 0).Piece()->flashPicture->color.a;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  test.Step(Frames(0.5));
  EXPECT_EQ(Cell(1, 0).Piece()->flashPicture->color.a, 0.0f);
  EXPECT_EQ(m.session.playState, PlayState::Finished);
}

TEST_F(SuccessTest, ForkedRoutesSendTheSecondRabbitAfterTheFirstOnesThirdStep) {
  Parts m = Win(5, kFork);
  ASSERT_TRUE(m.session.routes[1].inUse);
  const size_t n0 = m.session.routes[0].path.size(), n1 = m.session.routes[1].path.size();
  ASSERT_EQ(n0, 4u);
  ASSERT_EQ(n1, 6u);
  const double c = WalkClip();
  const int shown = FrameWhen([&] { return Rabbit(1) && Rabbit(1)->IsShown(); });
  EXPECT_EQ(shown, Frames(1.5 + 3 * c));
  // The second rabbit was made hidden on the source, and leaves from there.
  EXPECT_EQ(Rabbit(1)->transform().position(), Cell(0, 0).transform().position());
  EXPECT_FALSE(Rabbit(0)->isHome);
  const int first = FrameWhen([&] { return Rabbit(0)->isHome; });
  EXPECT_EQ(shown + first, Frames(1.5 + n0 * c));
  EXPECT_FALSE(Rabbit(1)->isHome);
  const int second = FrameWhen([&] { return Rabbit(1)->isHome; });
  EXPECT_EQ(shown + first + second, Frames(1.5 + 3 * c + n1 * c));
  EXPECT_FALSE(m.win.stageWon);  // the sequence waited for both
  const int won = FrameWhen([&] { return m.win.stageWon; });
  EXPECT_EQ(won, Frames(2.2));
  EXPECT_EQ(Record().basketCarrots, 2);
  EXPECT_EQ(m.session.routes[1].path.back(), (CellPos{3, 2}));
  EXPECT_LT(eng::Vec3::Distance(Rabbit(1)->transform().position(), ByItsFish(m, 1)), 0.01f);
}

// The fault this guards against: the rabbit behind a route too short for a third step was
// never sent, and the win waited for it for ever. A route may also end on no fish (a wet
// straight open to the board's edge): its rabbit finishes there and still sends its carrot
// from that cell, one carrot per route.
TEST_F(SuccessTest, RouteTooShortForAThirdStepStillSendsTheNextRabbit) {
  struct Case {
    const char* name;
    StageRows rows;
    std::vector<CellPos> route0;
    size_t route1;
    int carrots;
  };
  const Case cases[] = {
      {"onto a fish beside the source", kShort, {{0, 0}, {1, 0}}, 4, 2},
      {"into a dead end", {{{15, 13, 2}, {15, 6, 14}}}, {{1, 0}, {2, 0}}, 3, 2},
  };
  int stage = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GetService<PlayerData>().LoadRecord(false);
    eng::GetService<PlayerData>().record().basketCarrots = 0;
    Parts m = Win(stage, c.rows);
    ASSERT_EQ(m.session.routes[0].path, c.route0);
    ASSERT_TRUE(m.session.routes[1].inUse);
    ASSERT_EQ(m.session.routes[1].path.size(), c.route1);
    const double c0 = WalkClip();
    const int shown = FrameWhen([&] { return Rabbit(1) && Rabbit(1)->IsShown(); });
    EXPECT_EQ(shown, Frames(1.5 + 2 * c0));  // as the short route ends
    EXPECT_TRUE(Rabbit(0)->isHome);
    const int won = FrameWhen([&] { return m.win.stageWon; });
    ASSERT_GT(won, 0);
    EXPECT_EQ(shown + won, Frames(1.5 + 2 * c0 + c.route1 * c0 + 2.2));
    EXPECT_EQ(Record().basketCarrots, c.carrots);
    EXPECT_EQ(Record().classicStagesWon, stage);
    ++stage;
  }
}

TEST_F(SuccessTest, EachRouteBringsOneCarrotAndTheBasketStopsAtThirty) {
  struct Case {
    const char* name;
    const StageRows* rows;
    int before, after;
  };
  for (const Case c : {Case{"one route", &kLine, 0, 1},
                       {"two routes", &kFork, 0, 2},
                       {"two routes into 29", &kFork, 29, 30},
                       {"full basket", &kFork, 30, 30}}) {
    SCOPED_TRACE(c.name);
    eng::GetService<PlayerData>().LoadRecord(false);
    eng::GetService<PlayerData>().record().basketCarrots = c.before;
    Parts m = Win(7, *c.rows);
    test.StepFor(12);
    EXPECT_TRUE(m.win.stageWon);
    EXPECT_EQ(Record().basketCarrots, c.after);
    EXPECT_EQ(m.hud.carrotCounter->text, std::to_string(c.after) + "/30");
    EXPECT_EQ(m.hud.fullBasketRing->activeSelf(), c.after == 30);
    auto saved = ReadSaveText(test.engine().preferences()->GetString("Save", ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->basketCarrots, c.after);
  }
}

TEST_F(SuccessTest, DisablingTheControllerStopsTheSequence) {
  Parts m = Win(5, kFork);
  test.Step(Frames(2.0));  // the first rabbit is walking
  m.session.SetEnabled(false);
  test.StepFor(15);
  EXPECT_FALSE(m.win.stageWon);
  EXPECT_FALSE(Rabbit(0)->isHome);
  EXPECT_TRUE(Rabbit(1) == nullptr || !Rabbit(1)->IsShown());
  EXPECT_EQ(Record().basketCarrots, 0);
  EXPECT_EQ(Record().classicStagesWon, 0);
  EXPECT_FALSE(m.panels.resultScreen->IsBusy());
}

// The next stage takes every rabbit away, the walkers of the last win included.
TEST_F(SuccessTest, NextStageClearsTheRabbitsMidWalk) {
  Parts m = Win(5, kFork);
  WriteStage(6, kLine);
  test.Step(Frames(3.2));  // both rabbits on their way
  ASSERT_TRUE(Rabbit(1)->IsShown());
  eng::GetService<StageChoice>().stage = 6;
  ASSERT_TRUE(m.session.BuildStage());
  m.session.StartGame();
  test.StepFor(10);
  EXPECT_EQ(m.win.rabbits.size(), 1u);
  EXPECT_FALSE(Rabbit(0)->isWalking);
  EXPECT_EQ(Record().basketCarrots, 0);
  EXPECT_FALSE(m.win.stageWon);
}

}  // namespace
}  // namespace ingame_test
