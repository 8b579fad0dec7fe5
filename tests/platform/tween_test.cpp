// Tweens on the fake clock: values at chosen times for the curves, delays, loops, kills,
// completion actions, unscaled time, colour fades, paths and dying with the target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::SceneObject;
using eng::Vec3;
using eng::headless::TestEngine;

// Keeps its colour in a public field, so a test can read back what a tween wrote through SetColor.
// It starts at full alpha with unequal channels, so a fade that touched the wrong channel would
// show.
class Tinted : public eng::Component, public eng::IColorTarget {
 public:
  eng::Color GetColor() const override { return color; }
  void SetColor(const eng::Color& c) override { color = c; }
  eng::Color color{1, 0.5f, 0.25f, 1};
};
// A component that does not implement IColorTarget, used to show that a fade on it is refused.
class Plain : public eng::Component {};

TEST(Easing, CurvesHitKnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Inputs are picked so the results can be worked out by hand. InOutCubic at 0.75 is 1 - (2 -
  // 1.5)^3 / 2 = 0.9375, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. The Back rows leave the
  // range 0 to 1 on purpose: an eased value may undershoot or overshoot between its ends.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
      {Ease::InExpo, 0.5f, 1.0f / 32},
      {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(eng::EaseValue(c.ease, c.t), c.expected, 1e-5);
  }
  // Walks the enum by number, which relies on its values running without gaps from 0 to
  // InOutBounce; a curve added after InOutBounce would not be covered until this bound moves.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    // The ends are compared exactly, not within a tolerance, so that a finished tween can land on
    // its target without rounding error. Input below 0 and NAN must both give 0.
    EXPECT_EQ(eng::EaseValue(static_cast<Ease>(e), 0), 0);
    EXPECT_EQ(eng::EaseValue(static_cast<Ease>(e), 1), 1);
    EXPECT_EQ(eng::EaseValue(static_cast<Ease>(e), -3), 0) << "clamped";
    EXPECT_EQ(eng::EaseValue(static_cast<Ease>(e), NAN), 0);
  }
}

class TweenTest : public ::testing::Test {
 protected:
  // Must stay the first member: the references below are bound into this engine in declaration
  // order. GoogleTest builds a new fixture for each test, so no tween or object carries over
  // between tests.
  TestEngine test;
  eng::TweenManager& tweens = test.engine().tweens();
  SceneObject& object = test.world().CreateObject("mover");
  eng::Transform& t = object.transform();

  // Steps of 0.05 s: every time in these tests is a whole number of steps.
  void Run(double seconds) { test.StepFor(seconds, 0.05); }
};

TEST_F(TweenTest, MoveFollowsItsCurveAtChosenTimes) {
  struct Case {
    const char* name;
    bool setEase;
    Ease ease;
    double at;
    float x;
  };
  // Expected x is 100 times the eased time: in-quad at 0.25 gives 0.0625, so 6.25. In the first
  // row the ease is never applied, because setEase is false; out-quad at 0.5 gives 0.75, so 75.
  const Case cases[] = {
      {"default is out-quad", false, Ease::Linear, 0.5, 75},
      {"linear", true, Ease::Linear, 0.25, 25},
      {"in-quad", true, Ease::InQuad, 0.25, 6.25f},
      {"in-out cubic", true, Ease::InOutCubic, 0.75, 93.75f},
      {"in-out quart", true, Ease::InOutQuart, 0.25, 3.125f},
      {"in-out sine", true, Ease::InOutSine, 0.5, 50},
      {"in-out circ", true, Ease::InOutCirc, 0.5, 50},
      {"ended", true, Ease::OutBack, 1.0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one transform, so each puts it back first. Start and goal have the same y,
    // which must therefore hold at 5 throughout.
    t.localPosition = {0, 5, 0};
    eng::Tween tween = tweens.Move(t, {100, 5, 0}, 1.0f);
    if (c.setEase) tween.SetEase(c.ease);
    Run(c.at);
    EXPECT_NEAR(t.position().x, c.x, 1e-3);
    EXPECT_NEAR(t.position().y, 5, 1e-4);
    // Without this, a tween cut short by its sample time would go on writing to the transform
    // during the next case.
    tween.Kill();
  }
}

TEST_F(TweenTest, WorldTweensAimAtWorldValuesUnderATurnedParent) {
  SceneObject& parent = test.world().CreateObject("parent");
  parent.transform().localPosition = {100, 0, 0};
  parent.transform().localEulerAngles = {0, 0, 90};
  parent.transform().localScale = {2, 2, 1};
  t.SetParent(&parent.transform(), false);
  t.localPosition = {0, 0, 0};
  // The child starts at world (100, 0), the parent's own position. The goal is 50 up in world
  // space; turned back by 90 degrees that is 50 along local x, and halved by the parent's scale it
  // is 25.
  tweens.Move(t, {100, 50, 0}, 1).SetEase(Ease::Linear);
  tweens.Rotate(t, {0, 0, 180}, 1).SetEase(Ease::Linear);
  tweens.Scale(t, 3, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(t.position().y, 25, 1e-3);
  // The world angle starts at the parent's 90 and goes to 180, so it is 135 halfway. At the end
  // the local angle is 180 - 90 = 90.
  EXPECT_NEAR(t.eulerAngles().z, 135, 1e-3);
  // Scale works on the local value, unlike the two tweens above: 1 to 3 gives 2 at half time,
  // whatever the parent's scale.
  EXPECT_NEAR(t.localScale.x, 2, 1e-4);
  Run(0.5);
  EXPECT_NEAR(t.position().x, 100, 1e-3);
  EXPECT_NEAR(t.position().y, 50, 1e-3);
  EXPECT_NEAR(t.localPosition.x, 25, 1e-3) << "50 world units up is 25 along the turned, doubled x";
  EXPECT_NEAR(t.localEulerAngles.z, 90, 1e-3);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartWhenItEnds) {
  t.localPosition = {0, 0, 0};
  bool done = false;
  tweens.LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
    done = true;
  });
  Run(0.25);
  EXPECT_EQ(t.localPosition.x, 0);
  t.localPosition.x = 4;  // moved by someone else during the delay: the tween starts from here
  Run(0.25);
  EXPECT_NEAR(t.localPosition.x, 4, 1e-5);
  Run(0.5);
  // Half a second after the delay ended, the tween is halfway from 4 to 10: 4 + 6 * 0.5 = 7. A
  // start read when the tween was created would give 5.
  EXPECT_NEAR(t.localPosition.x, 7, 1e-4);
  EXPECT_FALSE(done);
  Run(0.5);
  EXPECT_EQ(t.localPosition.x, 10);
  EXPECT_TRUE(done);
  EXPECT_FALSE(test.engine().IsAnimating());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    // Times count from the start of the case and must ascend, since the loop steps only the
    // difference between neighbours.
    std::vector<std::pair<double, float>> samples;  // (time, value)
    int completions;
  };
  // With one-second loops from 0 to 10, yoyo at 1.25 is a quarter of the way back, 7.5, and two
  // loops end at 0. Incremental runs its second loop from 10 to 20. The endless yoyo at 40.25 has
  // 40 loops behind it, an even number, so it moves forward again at 2.5. Completion comes once
  // after the last loop, not once per loop.
  const Case cases[] = {
      {"restart", 3, LoopType::Restart, {{1.25, 2.5f}, {2.5, 5}, {3.5, 10}}, 1},
      {"yoyo", 2, LoopType::Yoyo, {{0.5, 5}, {1.25, 7.5f}, {2.5, 0}}, 1},
      {"incremental", 2, LoopType::Incremental, {{1.5, 15}, {2.5, 20}}, 1},
      {"for ever", -1, LoopType::Yoyo, {{1.25, 7.5f}, {40.25, 2.5f}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate engine per case starts its clock at zero and takes the endless tween away with
    // it.
    TestEngine fresh;
    float value = -1;
    int completions = 0;
    fresh.engine()
        .tweens()
        .Value(0, 10, 1, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    double now = 0;
    for (const auto& [at, expected] : c.samples) {
      fresh.StepFor(at - now, 0.05);
      now = at;
      EXPECT_NEAR(value, expected, 1e-3) << "at " << at;
    }
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenTest, KillStopsOrCompletes) {
  struct Case {
    const char* name;
    bool complete;
    float x;
    int completions;
  };
  for (const Case& c : {Case{"kill", false, 50, 0}, Case{"kill and complete", true, 100, 1}}) {
    SCOPED_TRACE(c.name);
    t.localPosition = {};
    int completions = 0;
    eng::Tween tween = tweens.LocalMove(t, {100, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
      ++completions;
    });
    Run(0.5);
    // Completing puts the target on its end value and runs the completion action; a plain kill
    // leaves x at 50 and runs nothing.
    tween.Kill(c.complete);
    tween.Kill(c.complete);  // a second kill does nothing
    EXPECT_FALSE(tween.IsActive());
    // Goes past the tween's planned end, to show that a killed tween neither moves its target nor
    // completes later.
    Run(1);
    EXPECT_NEAR(t.localPosition.x, c.x, 1e-3);
    EXPECT_EQ(completions, c.completions);
    tween.SetEase(Ease::InQuad).SetDelay(1);  // setters on an ended tween are harmless
  }
}

TEST_F(TweenTest, CompletionActionsMayStartTheNextTween) {
  std::vector<std::string> steps;
  tweens.LocalMove(t, {10, 0, 0}, 0.5f).OnComplete([&] {
    steps.push_back("first done");
    // Started from inside a completion action, so the manager has to accept a new tween while it
    // is still handling the one that ended.
    tweens.LocalMove(t, {10, 10, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
      steps.push_back("second done");
    });
  });
  Run(0.5);
  EXPECT_EQ(steps, (std::vector<std::string>{"first done"}));
  EXPECT_EQ(t.localPosition.y, 0) << "the new tween moves from the next frame";
  Run(0.25);
  EXPECT_NEAR(t.localPosition.y, 5, 1e-4);
  Run(0.25);
  EXPECT_EQ(steps, (std::vector<std::string>{"first done", "second done"}));
}

TEST_F(TweenTest, TweensDieWithTheirTarget) {
  auto& tinted = object.AddComponent<Tinted>();
  SceneObject& other = test.world().CreateObject("other");
  int completions = 0;
  eng::Tween move = tweens.Move(t, {100, 0, 0}, 1).OnComplete([&] { ++completions; });
  eng::Tween fade = tweens.Fade(tinted, 0, 1).OnComplete([&] { ++completions; });
  float linked = 0;
  // A value tween has only a callback and no object of its own, so SetLink is what ties its life
  // to `other`.
  eng::Tween value = tweens.Value(0, 1, 1, [&](float v) { linked = v; }).SetLink(other);
  Run(0.25);
  test.world().Destroy(&object);
  test.world().Destroy(&other);
  Run(0.05);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(value.IsActive());
  float before = linked;
  // Well past the one-second duration: a survivor would have completed or called its callback by
  // now.
  Run(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(linked, before);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, KillTweensOfAnObjectTakesItsComponentsToo) {
  auto& tinted = object.AddComponent<Tinted>();
  SceneObject& other = test.world().CreateObject("other");
  tweens.Move(t, {1, 0, 0}, 1);
  tweens.Fade(tinted, 0, 1);
  eng::Tween untouched = tweens.Move(other.transform(), {1, 0, 0}, 1);
  // Two tweens count: the move on the object's transform and the fade on its component.
  EXPECT_EQ(tweens.KillTweensOf(object), 2);
  EXPECT_TRUE(untouched.IsActive());
  // With true the tween completes as it is killed, so x jumps to 1 although no time has passed.
  EXPECT_EQ(tweens.KillTweensOf(other, true), 1);
  EXPECT_EQ(other.transform().localPosition.x, 1);
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTheLiteralOne) {
  struct Case {
    const char* name;
    float from, to;
    eng::RotateMode mode;
    float half, end;
  };
  // The shortest way from 350 to 10 is +20, whose middle reads as 0; from 0 to 270 it is -90,
  // whose middle, -45, reads as 315. FastBeyond360 interpolates the numbers as given: 350 to 10
  // passes 180, and 720 is not wrapped.
  const Case cases[] = {
      {"350 to 10 passes through 0", 350, 10, eng::RotateMode::Shortest, 0, 10},
      {"0 to 270 turns back", 0, 270, eng::RotateMode::Shortest, 315, 270},
      {"0 to 720 beyond 360", 0, 720, eng::RotateMode::FastBeyond360, 360, 720},
      {"350 to 10 the long way", 350, 10, eng::RotateMode::FastBeyond360, 180, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.localEulerAngles = {0, 0, c.from};
    tweens.LocalRotate(t, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(t.localEulerAngles.z, c.half, 1e-3);
    Run(0.5);
    EXPECT_NEAR(t.localEulerAngles.z, c.end, 1e-3);
  }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  // At time scale 0 the fake clock still steps, but scaled time stands still; SetUpdate(true)
  // makes a tween follow the unscaled time.
  test.time().SetTimeScale(0);
  float scaled = 0, unscaled = 0;
  tweens.Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  tweens.Value(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  Run(0.5);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4);
}

TEST_F(TweenTest, ColoursFadeAndOthersAreRefused) {
  auto& tinted = object.AddComponent<Tinted>();
  tweens.Fade(tinted, 0, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(tinted.color.a, 0.5f, 1e-4);
  EXPECT_EQ(tinted.color.g, 0.5f) << "a fade keeps the colour itself";
  Run(0.5);
  // The fade left alpha at 0, so this tween starts there: alpha rises from 0 to 1 while red falls
  // from 1 to 0, and both are 0.5 at half time.
  tweens.ColorTo(tinted, {0, 0, 0, 1}, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(tinted.color.r, 0.5f, 1e-4);
  EXPECT_NEAR(tinted.color.a, 0.5f, 1e-4);

  // The capture has to exist before the refused call, or its message would be missed.
  eng::ScopedLogCapture log;
  auto& plain = object.AddComponent<Plain>();
  EXPECT_FALSE(tweens.Fade(plain, 0, 1));
  EXPECT_TRUE(log.Contains("no colour"));
}

TEST_F(TweenTest, PathsPassThroughTheirPoints) {
  t.localPosition = {0, 0, 0};
  Vec3 seen;
  bool done = false;
  // The current position is the path's first point, so the two given points make two legs of 10
  // units each.
  tweens.Path(t, {{10, 0, 0}, {10, 10, 0}}, 1).SetEase(Ease::Linear).OnComplete([&] {
    done = true;
  });
  Run(0.5);
  seen = t.position();
  EXPECT_NEAR(seen.x, 10, 1e-4) << "equal legs: the middle point at half time";
  EXPECT_NEAR(seen.y, 0, 1e-4);
  Run(0.25);
  // Only a range is checked between two points; the exact place there is left open.
  EXPECT_GT(t.position().y, 0);
  EXPECT_LT(t.position().y, 10);
  Run(0.25);
  EXPECT_EQ(t.position(), (Vec3{10, 10, 0}));
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, VectorValuesAndDelayedCalls) {
  Vec3 got;
  int calls = 0;
  tweens.Value(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 1, [&](Vec3 v) { got = v; }).SetEase(Ease::Linear);
  tweens.DelayedCall(0.5f, [&] { ++calls; });
  // Nine steps, one short of the delay: the call must not come early, and the tenth step must
  // bring it.
  Run(0.45);
  EXPECT_EQ(calls, 0);
  Run(0.05);
  EXPECT_NEAR(got.y, 2, 1e-4);
  EXPECT_EQ(calls, 1);
}

}  // namespace
