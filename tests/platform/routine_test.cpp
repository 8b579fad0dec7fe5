// Routines on the fake clock: when each kind of wait resumes, awaiting children, and
// stopping with the owner or by handle.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {

using eng::Routine;
using eng::headless::TestEngine;

// Serves as an owner with no behaviour of its own, since a routine is started on a component and
// lives no longer than it. The tests start a routine, which runs at once up to its first wait,
// then step the engine and compare frame counts, event order or counters. They also check that a
// stopped routine is released and its handle no longer reported as running.
class Host : public eng::Component {};

// Counts destroyed coroutine frames: a routine's locals are freed when it stops.
struct FrameGuard {
  // Must outlive the coroutine that holds the guard, because the destructor writes through it.
  int* destroyed;
  ~FrameGuard() { ++*destroyed; }
};

class RoutineTest : public ::testing::Test {
 protected:
  // The order of these members matters: object is created in test's world and host is added to
  // object, so each initializer needs the one before it.
  TestEngine test;
  eng::SceneObject& object = test.world().CreateObject("host");
  Host& host = object.AddComponent<Host>();
  // -1 means the wait has not ended yet; frame counts are never negative.
  std::int64_t resumedAt = -1;

  // The frame in which the awaited wait ended.
  template <class Awaitable>
  Routine WaitThenNote(Awaitable wait) {
    co_await std::move(wait);
    // Reads the fixture's own engine, so this helper suits only routines started on host.
    resumedAt = test.time().frameCount();
  }

  Routine Counter(int* ticks, int* destroyed) {
    // Lives in the coroutine frame. The loop below has no exit, so the guard is destroyed only
    // when the routine is stopped and its frame freed.
    FrameGuard guard{destroyed};
    for (;;) {
      co_await eng::NextFrame();
      ++*ticks;
    }
  }
};

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
  struct Case {
    const char* name;
    int kind;  // 0 Wait, 1 WaitRealtime, 2 NextFrame
    double seconds;
    double dt;
    float timeScale;
    // Counted from the frame in which the routine started.
    std::int64_t frame;  // -1: not within 100 frames
  };
  // Adding 0.1 ten times in doubles gives 0.9999999999999999, yet the wait must end on frame 10,
  // so rounding may not cost an extra frame. At half speed each step adds 0.05 s, hence 20 frames.
  // Zero, negative and not-a-number waits still suspend once.
  const Case cases[] = {
      {"one second at 0.1 s steps", 0, 1.0, 0.1, 1, 10},
      {"sums of 1/60 reach a second", 0, 1.0, 1.0 / 60, 1, 60},
      {"zero still waits a frame", 0, 0.0, 0.1, 1, 1},
      {"negative still waits a frame", 0, -2.0, 0.1, 1, 1},
      {"not-a-number still waits a frame", 0, std::nan(""), 0.1, 1, 1},
      {"half speed takes twice as long", 0, 1.0, 0.1, 0.5f, 20},
      {"paused game time never ends", 0, 1.0, 0.1, 0, -1},
      {"real time ignores the pause", 1, 1.0, 0.1, 0, 10},
      {"next frame", 2, 0, 0.1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine fresh;
    auto& owner = fresh.world().CreateObject("o").AddComponent<Host>();
    fresh.time().SetTimeScale(c.timeScale);
    std::int64_t start = fresh.time().frameCount();
    resumedAt = -1;
    // The captures live in this lambda object and not in the coroutine frame, so it needs a name
    // that lasts through the stepping loop; a temporary would leave them dangling after the first
    // wait.
    auto routine = [&]() -> Routine {
      if (c.kind == 0) co_await eng::Wait(c.seconds);
      if (c.kind == 1) co_await eng::WaitRealtime(c.seconds);
      if (c.kind == 2) co_await eng::NextFrame();
      resumedAt = fresh.time().frameCount();
    };
    owner.StartRoutine(routine());
    for (int i = 0; i < 100 && resumedAt < 0; ++i) fresh.Step(1, c.dt);
    // The start frame is subtracted only when the wait ended, so a routine that never resumed
    // stays at -1.
    EXPECT_EQ(resumedAt < 0 ? -1 : resumedAt - start, c.frame);
  }
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndPassesWhenAlreadyTrue) {
  bool ready = false;
  host.StartRoutine(WaitThenNote(eng::WaitUntil([&] { return ready; })));
  test.Step(3);
  EXPECT_EQ(resumedAt, -1);
  ready = true;
  test.Step();
  // Three frames saw the condition false; the fourth is the first to find it true.
  EXPECT_EQ(resumedAt, 4);

  resumedAt = -1;
  host.StartRoutine(WaitThenNote(eng::WaitUntil([] { return true; })));
  // Still frame 4 with no step in between: the routine ran to its end inside StartRoutine.
  EXPECT_EQ(resumedAt, 4) << "no suspension for a condition that already holds";
}

TEST_F(RoutineTest, AwaitedChildrenRunInsideTheirParent) {
  std::vector<std::string> order;
  // The name is taken by value so that it is stored in the child's frame and is still valid after
  // the wait.
  auto child = [&](std::string name) -> Routine {
    order.push_back(name + " begins");
    co_await eng::NextFrame();
    order.push_back(name + " ends");
  };
  auto parent = [&]() -> Routine {
    order.push_back("parent begins");
    co_await child("a");
    co_await child("b");
    order.push_back("parent ends");
  };
  eng::RoutineHandle handle = host.StartRoutine(parent());
  // Starting the parent runs it straight into its first child, up to the child's wait, before any
  // frame.
  EXPECT_EQ(order, (std::vector<std::string>{"parent begins", "a begins"}));
  test.Step();
  test.Step();
  // A finished child costs no frame of its own: the first step ends a and begins b, and the second
  // ends b and the parent.
  EXPECT_EQ(order, (std::vector<std::string>{"parent begins", "a begins", "a ends", "b begins",
                                             "b ends", "parent ends"}));
  EXPECT_FALSE(test.engine().routines().IsRunning(handle));
}

TEST_F(RoutineTest, LongChainsOfFinishedChildrenDoNotGrowTheStack) {
  int done = 0;
  auto quick = [](int* counter) -> Routine {
    ++*counter;
    co_return;
  };
  auto parent = [&]() -> Routine {
    // No child ever waits, so the whole loop runs inside StartRoutine. If each finished child
    // resumed its parent in a nested call, 200000 levels would overflow the stack.
    for (int i = 0; i < 200000; ++i) co_await quick(&done);
  };
  host.StartRoutine(parent());
  EXPECT_EQ(done, 200000);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
  struct Case {
    const char* name;
    std::function<void(eng::SceneObject&, Host&, eng::RoutineHandle)> stop;
  };
  const Case cases[] = {
      {"owner destroyed",
       [](eng::SceneObject& o, Host&, eng::RoutineHandle) { o.world().Destroy(&o); }},
      {"component destroyed",
       [](eng::SceneObject& o, Host& h, eng::RoutineHandle) { o.world().Destroy(&h); }},
      {"component disabled",
       [](eng::SceneObject&, Host& h, eng::RoutineHandle) { h.SetEnabled(false); }},
      {"object deactivated",
       [](eng::SceneObject& o, Host&, eng::RoutineHandle) { o.SetActive(false); }},
      {"parent deactivated",
       [](eng::SceneObject& o, Host&, eng::RoutineHandle) {
         o.transform().parent()->gameObject().SetActive(false);
       }},
      {"stopped by handle",
       [](eng::SceneObject&, Host& h, eng::RoutineHandle r) { h.StopRoutine(r); }},
      {"all stopped", [](eng::SceneObject&, Host& h, eng::RoutineHandle) { h.StopAllRoutines(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine fresh;
    auto& parent = fresh.world().CreateObject("parent");
    // Placed under a parent so that one case can deactivate the parent and expect the routine
    // below it to stop.
    auto& owner = fresh.world().CreateObject("owner", &parent.transform());
    auto& h = owner.AddComponent<Host>();
    int ticks = 0, destroyed = 0;
    eng::RoutineHandle handle = h.StartRoutine(Counter(&ticks, &destroyed));
    fresh.Step(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(fresh.engine().IsAnimating());
    c.stop(owner, h, handle);
    fresh.Step(3);
    // Even the first frame after the stop may not add a tick.
    EXPECT_EQ(ticks, 2);
    // Exactly one: a leaked frame would give 0.
    EXPECT_EQ(destroyed, 1) << "the coroutine frame is freed";
    EXPECT_FALSE(fresh.engine().routines().IsRunning(handle));
    EXPECT_FALSE(fresh.engine().IsAnimating());
  }
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrItsOwnerWhileRunning) {
  int after = 0;
  eng::RoutineHandle self;
  auto stopping = [&]() -> Routine {
    co_await eng::NextFrame();
    // The first wait lets StartRoutine return and fill self before it is read here. Stopping does
    // not cut the body off on the spot; it takes hold at the next wait, so the increment after
    // that is never reached.
    host.StopRoutine(self);
    co_await eng::NextFrame();
    ++after;
  };
  self = host.StartRoutine(stopping());
  test.Step(3);
  EXPECT_EQ(after, 0);

  auto destroying = [&]() -> Routine {
    co_await eng::NextFrame();
    // The object and its host go away here, so this part has to come last in the test.
    test.world().Destroy(&object);
    ++after;  // goes on until its next wait, then ends with the owner
    co_await eng::NextFrame();
    ++after;
  };
  host.StartRoutine(destroying());
  test.Step(3);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, RefusedOrFailingRoutinesAreLogged) {
  eng::ScopedLogCapture log;
  host.SetEnabled(false);
  int ran = 0;
  auto body = [&]() -> Routine {
    ++ran;
    co_return;
  };
  EXPECT_FALSE(host.StartRoutine(body()));
  // Calling body() only creates the coroutine. Its code first runs when StartRoutine accepts it,
  // so a refused routine leaves no side effects.
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(log.Contains("not active and enabled"));

  host.SetEnabled(true);
  int afterThrow = 0;
  auto throwing = [&]() -> Routine {
    co_await eng::NextFrame();
    throw std::runtime_error("broken step");
    ++afterThrow;
  };
  eng::RoutineHandle handle = host.StartRoutine(throwing());
  // The exception must be caught and logged inside the step, not passed on to the caller. The
  // second frame shows that the failed routine is not resumed.
  test.Step(2);
  EXPECT_TRUE(log.Contains("broken step"));
  EXPECT_FALSE(test.engine().routines().IsRunning(handle));
  EXPECT_EQ(afterThrow, 0);
}

}  // namespace
