// Clip animation on the fake clock: sprite frames into a sprite target, key-framed
// transforms, and animator states with triggers.
#include "platform/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {

using eng::AnimationClip;
using eng::Vec3;
using eng::headless::TestEngine;

// Plays short clips on one scene object while a test engine steps a fake clock, then compares what
// reached the object with the expected frames, transforms and states. The recorder stands where a
// picture would and appends each path it is handed, so a skipped or repeated frame shows up as a
// wrong list. The tests add the player or animator themselves and move time through the fixture.
// The transform test needs neither: it samples a clip directly at chosen times.
class SpriteRecorder : public eng::Component, public eng::ISpriteTarget {
 public:
  void SetSprite(std::string path) override { shown.push_back(std::move(path)); }
  std::vector<std::string> shown;
};

// Four frames at 10 per second last 0.4 s; the run times in the tests are chosen around that
// length.
AnimationClip Frames(std::string name, bool loop) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.loop = loop;
  clip.frameRate = 10;
  clip.spriteFrames = {"a", "b", "c", "d"};
  return clip;
}

class AnimationTest : public ::testing::Test {
 protected:
  // Declared first because the object and its recorder are made from this engine's world.
  TestEngine test;
  eng::SceneObject& object = test.world().CreateObject("animated");
  SpriteRecorder& sprite = object.AddComponent<SpriteRecorder>();
  // Steps of 0.05 s are half a frame long, so no frame is jumped over unrecorded.
  void Run(double seconds) { test.StepFor(seconds, 0.05); }
};

TEST_F(AnimationTest, SpriteFramesPlayOnceOrLoop) {
  struct Case {
    const char* name;
    bool loop;
    double run;
    std::vector<std::string> shown;
    bool playing;
  };
  // Looping for 0.55 s shows a to d until 0.4 s, a again from 0.4 s and b from 0.5 s, ending
  // midway between two frame changes.
  const Case cases[] = {
      {"once, then holds the last frame", false, 0.6, {"a", "b", "c", "d"}, false},
      {"looping wraps to the start", true, 0.55, {"a", "b", "c", "d", "a", "b"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sprite.shown.clear();
    auto& player = object.AddComponent<eng::Animation>();
    player.AddClip(Frames("clip", c.loop));
    ASSERT_TRUE(player.Play("clip"));
    EXPECT_EQ(sprite.shown, (std::vector<std::string>{"a"})) << "the first frame shows at once";
    Run(c.run);
    EXPECT_EQ(sprite.shown, c.shown);
    EXPECT_EQ(player.IsPlaying("clip"), c.playing);
    EXPECT_FLOAT_EQ(player.GetClip("clip")->length(), 0.4f);
    // The cases share object and recorder, so the old player goes before the next one is added.
    test.world().Destroy(&player);
    test.Step();
  }
}

TEST_F(AnimationTest, TransformKeysInterpolateAndHoldTheEnds) {
  AnimationClip clip;
  clip.name = "hop";
  clip.positionKeys = {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {2, {10, 20, 0}}};
  // Scale keys cover only 0.5 to 1.5, so times 0 and 1.75 fall outside them and hold the end
  // values, while position still interpolates: y at 1.75 is 20 * 0.75 = 15.
  clip.scaleKeys = {{0.5f, {1, 1, 1}}, {1.5f, {2, 2, 1}}};
  struct Case {
    float time;
    Vec3 position;
    float scale;
  };
  for (const Case& c : {Case{0, {0, 0, 0}, 1}, Case{0.5f, {5, 0, 0}, 1}, Case{1, {10, 0, 0}, 1.5f},
                        Case{1.75f, {10, 15, 0}, 2}, Case{3, {10, 20, 0}, 2}}) {
    SCOPED_TRACE(c.time);
    clip.SampleTransform(c.time, object.transform());
    EXPECT_NEAR(object.transform().localPosition.x, c.position.x, 1e-4);
    EXPECT_NEAR(object.transform().localPosition.y, c.position.y, 1e-4);
    EXPECT_NEAR(object.transform().localScale.x, c.scale, 1e-4);
  }
  object.transform().localEulerAngles = {0, 0, 45};
  clip.SampleTransform(1, object.transform());
  EXPECT_EQ(object.transform().localEulerAngles.z, 45) << "no rotation keys: left alone";
  // The last position key at 2 sets the length, not the last scale key at 1.5.
  EXPECT_FLOAT_EQ(clip.length(), 2);
}

TEST_F(AnimationTest, AnimatorFollowsTriggersAndClipEnds) {
  auto& animator = object.AddComponent<eng::Animator>();
  animator.AddState({"Idle", Frames("idle", true), ""});
  animator.AddState({"Jump", Frames("jump", false), "Idle"});
  animator.AddState({"Win", Frames("win", false), ""});
  // The empty source lets this fire from Idle, although no transition names Idle.
  animator.AddTransition({"", "jump", "Jump"});
  animator.AddTransition({"Jump", "win", "Win"});
  EXPECT_TRUE(test.engine().IsAnimating());

  test.Step(1, 0.05);
  EXPECT_EQ(animator.currentState(), "Idle") << "the first state is the default";
  animator.SetTrigger("win");  // no transition from Idle: it waits
  test.Step(1, 0.05);
  EXPECT_EQ(animator.currentState(), "Idle");
  // Without the reset the waiting trigger would still be set on entering Jump and could lead
  // straight on to Win.
  animator.ResetTrigger("win");
  animator.SetTrigger("jump");
  test.Step(1, 0.05);
  EXPECT_EQ(animator.currentState(), "Jump");
  Run(0.4);
  EXPECT_EQ(animator.currentState(), "Idle") << "a clip that ends moves to its next state";

  animator.SetTrigger("jump");
  test.Step(1, 0.05);
  animator.SetTrigger("win");
  test.Step(1, 0.05);
  EXPECT_EQ(animator.currentState(), "Win");
  Run(0.5);
  EXPECT_FALSE(animator.player().playing());
  EXPECT_FALSE(test.engine().IsAnimating()) << "a finished clip lets the app sleep";

  eng::ScopedLogCapture log;
  EXPECT_FALSE(animator.Play("Nope"));
  EXPECT_TRUE(log.Contains("no state 'Nope'"));
}

TEST_F(AnimationTest, InactiveOrSlowedPlayersFollowTheirFlags) {
  auto& player = object.AddComponent<eng::Animation>();
  player.AddClip(Frames("clip", false));
  player.Play("clip");
  object.SetActive(false);
  // Longer than the whole clip, so a player that kept advancing would have ended.
  Run(1);
  EXPECT_TRUE(player.IsPlaying()) << "an inactive object does not advance";
  object.SetActive(true);
  player.speed = 0.5f;
  Run(0.4);
  EXPECT_TRUE(player.IsPlaying());
  // 0.4 s at half speed is 0.2 s of a 0.4 s clip; the inactive second added nothing.
  EXPECT_NEAR(player.player().normalizedTime(), 0.5f, 1e-3);
  // Scaled time now stands still, so only unscaled time can bring the clip through its second
  // half.
  test.time().SetTimeScale(0);
  player.useUnscaledTime = true;
  Run(0.4);
  EXPECT_FALSE(player.IsPlaying());

  eng::ScopedLogCapture log;
  EXPECT_FALSE(player.Play("missing"));
  EXPECT_TRUE(log.Contains("no clip 'missing'"));
}

}  // namespace
