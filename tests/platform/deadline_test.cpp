// How long the frame loop may sleep: until the soonest thing that needs a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/routine.h"

namespace {

using eng::headless::TestEngine;

// Gives the tests one routine for each kind of wait: game time, real time, every frame, and a
// condition. A test attaches it to a fresh engine, arranges some work, steps frames of 1/60 s, and
// then asks the engine how long it could rest or whether the motion counts as foreground. The
// engine only reports here; no test sleeps.
class Waiter : public eng::Component {
 public:
  eng::Routine Seconds(double s) { co_await eng::Wait(s); }
  eng::Routine RealSeconds(double s) { co_await eng::WaitRealtime(s); }
  eng::Routine Frames() {
    for (;;) co_await eng::NextFrame();
  }
  // The condition stays false, so this routine has to be polled on every frame and never lets the
  // loop rest.
  eng::Routine Never() {
    co_await eng::WaitUntil([] { return false; });
  }
};

TEST(DeadlineTest, TheLoopSleepsUntilTheSoonestTimerTweenOrWake) {
  const double never = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(TestEngine&, Waiter&)> arrange;
    // Real seconds, the unit the loop sleeps in, so waits on game time are divided by the time
    // scale. Infinity means nothing needs a frame.
    double seconds;  // from the frame after arranging
    // When true, the frame after arranging uses up 1/60 s of each wait, which is why the expected
    // values are slightly short of the round numbers.
    bool frameAfter = true;  // a frame runs between arranging and asking
  };
  const Case cases[] = {
      {"nothing at all", [](TestEngine&, Waiter&) {}, never},
      {"a routine waiting 3 s of game time",
       [](TestEngine&, Waiter& w) { (void)w.StartRoutine(w.Seconds(3)); }, 3 - 1.0 / 60},
      {"the same at half speed",
       [](TestEngine& t, Waiter& w) {
         // Half speed makes the one frame worth 0.5/60 s of game time. The remaining 3 - 0.5/60
         // game seconds then take twice as long in real time, about 5.983 s.
         t.engine().time().SetTimeScale(0.5f);
         (void)w.StartRoutine(w.Seconds(3));
       },
       (3 - 0.5 / 60) / 0.5},
      {"a routine waiting 1.5 s of real time, whatever the speed",
       [](TestEngine& t, Waiter& w) {
         // The scale is set only to show that it has no effect: 1.5 s less one full frame of 1/60
         // s remains.
         t.engine().time().SetTimeScale(0.5f);
         (void)w.StartRoutine(w.RealSeconds(1.5));
       },
       1.5 - 1.0 / 60},
      {"a routine waiting for the next frame",
       [](TestEngine&, Waiter& w) { (void)w.StartRoutine(w.Frames()); }, 0},
      {"a routine waiting for a condition",
       [](TestEngine&, Waiter& w) { (void)w.StartRoutine(w.Never()); }, 0},
      {"a delayed call in 2 s", [](TestEngine& t, Waiter&) {
         // A delayed call is kept by the tween system but moves nothing, so it counts as a timer
         // and not as motion that needs a frame at once.
         t.engine().tweens().DelayedCall(2, [] {});
       },
       2 - 1.0 / 60},
      {"a moving tween",
       [](TestEngine& t, Waiter& w) { t.engine().tweens().Scale(w.transform(), 2.0f, 1); }, 0},
      {"a wake asked for in 5 s and a timer in 7",
       [](TestEngine& t, Waiter& w) {
         // The sooner of the two wins: the wake at 5 s hides the timer at 7 s.
         t.engine().WakeIn(5);
         (void)w.StartRoutine(w.Seconds(7));
       },
       5 - 1.0 / 60},
      {"a scene load waiting", [](TestEngine& t, Waiter&) {
         t.world().RegisterScene("Next", [] {});
         // The request itself must call for a frame at once, so this case asks before any frame
         // has run.
         t.world().LoadScene("Next");
       },
       0, false},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps timers, tweens and the time scale of one case out of the
    // next.
    TestEngine test;
    Waiter& waiter = test.world().CreateObject("Waiter").AddComponent<Waiter>();
    test.Step();
    c.arrange(test, waiter);
    if (c.frameAfter) test.Step();
    const double seconds = test.engine().SecondsToNextFrame();
    // The difference of two infinities is not a number, so infinity gets its own check instead of
    // a tolerance.
    if (std::isinf(c.seconds)) {
      EXPECT_TRUE(std::isinf(seconds)) << c.what;
    } else {
      EXPECT_NEAR(seconds, c.seconds, 1e-6) << c.what;
    }
  }
}

TEST(DeadlineTest, AWakeHoldsUntilAFrameRunsAtItsTime) {
  TestEngine test;
  test.Step();
  test.engine().WakeIn(1);
  // Thirty frames of 1/60 s use up half of the second. The request must survive them, since none
  // of them reaches its time.
  test.Step(30);
  EXPECT_NEAR(test.engine().SecondsToNextWake(), 0.5, 1e-6);
  // The sixtieth frame reaches the wake and clears it. A wake left behind would keep the loop from
  // resting again.
  test.Step(30);
  EXPECT_EQ(test.engine().SecondsToNextWake(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(test.engine().SecondsToNextFrame(), std::numeric_limits<double>::infinity());
}

TEST(DeadlineTest, AFrameAfterARestIsNotCutLikeAStall) {
  TestEngine test;
  // Puts the cap in force that the last check below counts on.
  test.engine().time().SetMaximumDeltaTime(eng::Time::kDefaultMaximumDeltaTime);
  test.Step();
  const double before = test.engine().time().time();
  test.clock().Advance(5);
  // The flag marks the 5 s as a planned rest, so game time advances by all of it although it is
  // far above the cap.
  test.engine().RunFrame(5, true);
  EXPECT_NEAR(test.engine().time().time() - before, 5, 1e-9);
  test.clock().Advance(5);
  // The same 5 s without the flag count as a stall, and only the maximum delta is added to game
  // time.
  test.engine().RunFrame(5);
  EXPECT_NEAR(test.engine().time().time() - before, 5 + eng::Time::kDefaultMaximumDeltaTime, 1e-9);
}

}  // namespace

// The loop shows background motion at a lower rate; anything the player follows keeps the
// full one.
TEST(DeadlineTest, OnlyWhatThePlayerFollowsAsksForTheFullFrameRate) {
  struct Case {
    const char* what;
    std::function<void(TestEngine&, Waiter&)> arrange;
    // Whether at least one thing that is not ambient is moving once a frame has run after
    // arranging.
    bool foreground;
  };
  const Case cases[] = {
      {"nothing at all", [](TestEngine&, Waiter&) {}, false},
      {"a drifting cloud",
       [](TestEngine& t, Waiter& w) {
         t.engine().tweens().LocalMove(w.transform(), {100, 0, 0}, 9).SetAmbient();
       },
       false},
      {"an endless ambient turn",
       [](TestEngine& t, Waiter& w) {
         t.engine().tweens().Scale(w.transform(), 2.0f, 1).SetLoops(-1).SetAmbient();
       },
       false},
      {"a panel sliding in",
       [](TestEngine& t, Waiter& w) { t.engine().tweens().LocalMove(w.transform(), {0, 9, 0}, 1); },
       true},
      {"a slide beside a drifting cloud",
       [](TestEngine& t, Waiter& w) {
         t.engine().tweens().LocalMove(w.transform(), {100, 0, 0}, 9).SetAmbient();
         // One tween that is not ambient is enough to ask for the full rate, whatever ambient
         // motion runs beside it.
         t.engine().tweens().Scale(w.transform(), 2.0f, 1);
       },
       true},
      {"a slide still in its delay",
       [](TestEngine& t, Waiter& w) { t.engine().tweens().Scale(w.transform(), 2.0f, 1).SetDelay(2); },
       false},
      {"a delayed call", [](TestEngine& t, Waiter&) { t.engine().tweens().DelayedCall(2, [] {}); },
       false},
      {"a routine waiting 3 s", [](TestEngine&, Waiter& w) { (void)w.StartRoutine(w.Seconds(3)); },
       false},
      {"a routine running every frame",
       [](TestEngine&, Waiter& w) { (void)w.StartRoutine(w.Frames()); }, true},
  };
  for (const Case& c : cases) {
    TestEngine test;
    Waiter& waiter = test.world().CreateObject("Waiter").AddComponent<Waiter>();
    test.Step();
    c.arrange(test, waiter);
    // One frame of 1/60 s starts the motion but ends none of it: the shortest tween lasts 1 s, and
    // the delay of 2 s is still running.
    test.Step();
    EXPECT_EQ(test.engine().ForegroundMoving(), c.foreground) << c.what;
  }
}

// Pacing slow background motion, the loop still wakes when it was asked to.
TEST(DeadlineTest, AWakeIsSeenWhateverMoves) {
  TestEngine test;
  Waiter& waiter = test.world().CreateObject("Waiter").AddComponent<Waiter>();
  test.Step();
  test.engine().tweens().LocalMove(waiter.transform(), {100, 0, 0}, 9).SetAmbient();
  test.Step();
  // Any motion, ambient too, makes this 0, so it cannot tell a loop that paces slow motion when a
  // wake is due. SecondsToNextWake leaves tweens out and can.
  EXPECT_EQ(test.engine().SecondsToNextFrame(), 0) << "the cloud moves";
  EXPECT_TRUE(std::isinf(test.engine().SecondsToNextWake()));
  test.engine().WakeIn(1.0 / 30);
  // No frame has run since the request, so the full 1/30 s is left.
  EXPECT_NEAR(test.engine().SecondsToNextWake(), 1.0 / 30, 1e-6);
}
