// The panel slide: where the background is at chosen times of its tween, with the default
// settings and with a panel's own, and a second show during the slide that still comes to
// rest at the panel's place.
#include "screens/sliding_panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/test_engine.h"

namespace {

class PanelSlide : public ::testing::Test {
 public:
  eng::headless::TestEngine test;
  eng::SceneObject& panel = test.world().CreateObject("Panel");
  eng::SceneObject& background = test.world().CreateObject("Background", &panel.transform());
  SlidingPanel& base = panel.AddComponent<SlidingPanel>();
  void TearDown() override { test.engine().Shutdown(); }
};

TEST_F(PanelSlide, PositionsAtChosenTimes) {
  struct Sample {
    double at;  // seconds after SlideIn
    float y;
  };
  struct Case {
    const char* name;
    eng::Vec3 rest;
    float startY, seconds;
    eng::Ease ease;
    std::vector<Sample> samples;
  };
  // In-out sine: y = start + (rest - start) * (1 - cos(pi t)) / 2.
  auto sine = [](float from, float to, float t) {
    return from + (to - from) * (1 - std::cos(3.14159265f * t)) / 2;
  };
  const std::vector<Case> cases = {
      {"defaults, resting at 0",
       {0, 0, 0},
       2000,
       0.5f,
       eng::Ease::InOutSine,
       {{0, 2000}, {0.125, sine(2000, 0, 0.25f)}, {0.25, 1000}, {0.5, 0}, {1.0, 0}}},
      {"defaults, resting off centre",
       {40, -300, 2},
       2000,
       0.5f,
       eng::Ease::InOutSine,
       {{0, 2000}, {0.25, 850}, {0.5, -300}}},
      {"a panel's own start, time and curve",
       {0, 100, 0},
       1500,
       1.0f,
       eng::Ease::Linear,
       {{0, 1500}, {0.25, 1150}, {0.5, 800}, {1.0, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    background.transform().localPosition = c.rest;
    base.slideFromY = c.startY;
    base.slideSeconds = c.seconds;
    base.slideEase = c.ease;
    base.SlideIn(background);
    double elapsed = 0;
    for (const Sample& s : c.samples) {
      // Steps of a quarter of 1/8 s hit the sample times exactly.
      while (elapsed + 1e-9 < s.at) {
        test.Step(1, 1.0 / 32);
        elapsed += 1.0 / 32;
      }
      const eng::Vec3 p = background.transform().localPosition;
      EXPECT_NEAR(p.y, s.y, 0.01f) << "at " << s.at << " s";
      EXPECT_EQ(p.x, c.rest.x);
      EXPECT_EQ(p.z, c.rest.z);
    }
    EXPECT_FALSE(base.isSliding());
  }
}

TEST_F(PanelSlide, ShownAgainMidSlideStillComesToRestInItsPlace) {
  background.transform().localPosition = {0, -200, 0};
  base.SlideIn(background);
  test.Step(1, 0.2);
  ASSERT_GT(background.transform().localPosition.y, 0);
  base.SlideIn(background);
  EXPECT_FLOAT_EQ(background.transform().localPosition.y, 2000);
  test.StepFor(0.6);
  EXPECT_FLOAT_EQ(background.transform().localPosition.y, -200);
  EXPECT_EQ(base.restingPosition().y, -200);
}

TEST_F(PanelSlide, DestroyedMidSlideEndsQuietly) {
  base.SlideIn(background);
  test.Step(1, 0.1);
  eng::Destroy(&panel);
  test.StepFor(1);
  EXPECT_EQ(test.engine().tweens().activeCount(), 0);
}

}  // namespace
