// The one gesture of cells and tray entries: when a press lifts (held, dragged, or at once
// without a hold time), when letting go is a tap or a drop, and that each lift comes once.
#include "ingame/press_hold_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ingame/carried_layer.h"

namespace {

// A gesture as a line of events: 'p' press, 'u' a look at time t (Update), 'd' drag start,
// 'c' carrying begins (the owner lifted), 'r' let go. Each event is at `times[i]`.
struct Timeline {
  const char* name;
  float holdSeconds;
  std::string events;
  std::vector<float> times;
  std::string lifts;  // per event: 'L' when that event lifted, '.' otherwise
  PressHoldDrag::Release release;
};

}  // namespace

TEST(PressHoldDrag, LiftsTapsAndDrops) {
  using R = PressHoldDrag::Release;
  const Timeline cases[] = {
      {"held past the hold time lifts, then drops", 0.3f, "puuucr", {0, .1f, .3f, .31f, .31f, 1}, "...L..", R::Drop},
      {"let go before the hold time is a tap", 0.3f, "puur", {0, .1f, .2f, .25f}, "....", R::Tap},
      {"a drag lifts at once", 0.3f, "pdcr", {0, .05f, .05f, .2f}, ".L..", R::Drop},
      {"no hold time lifts at the first look", 0.0f, "pucr", {5, 5, 5, 6}, ".L..", R::Drop},
      {"a lift comes once", 0.0f, "puudr", {0, 0, 1, 1, 2}, ".L...", R::None},
      {"a release with no press", 0.3f, "r", {0}, ".", R::None},
      {"a drag without a press lifts nothing", 0.3f, "dr", {0, 1}, "..", R::None},
  };
  for (const Timeline& c : cases) {
    SCOPED_TRACE(c.name);
    PressHoldDrag press;
    press.holdSeconds = c.holdSeconds;
    std::string lifts;
    PressHoldDrag::Release release = R::None;
    for (size_t i = 0; i < c.events.size(); ++i) {
      bool lifted = false;
      switch (c.events[i]) {
        case 'p': press.Press(c.times[i]); break;
        case 'u': lifted = press.HeldLongEnough(c.times[i]); break;
        case 'd': lifted = press.DragStarted(); break;
        case 'c': press.StartCarrying(); break;
        case 'r': release = press.LetGo(); break;
      }
      lifts += lifted ? 'L' : '.';
    }
    EXPECT_EQ(lifts, c.lifts);
    EXPECT_EQ(release, c.release);
    EXPECT_FALSE(press.IsPressPending() || press.IsCarrying()) << "letting go ends the gesture";
  }
}

TEST(PressHoldDrag, SendingThePieceHomeKeepsAWaitingPress) {
  PressHoldDrag press;
  press.Press(0);
  press.StartCarrying();
  press.StopCarrying();
  EXPECT_TRUE(press.IsPressPending());
  EXPECT_FALSE(press.IsCarrying());
  press.Cancel();
  EXPECT_FALSE(press.IsPressPending());
}

TEST(CarriedLayer, ACarriedPieceLiesALiftAboveTheFingerForTheScreensHeight) {
  struct Case {
    float screenHeight, lift;
  };
  for (const Case c : {Case{1270, 120}, Case{2540, 240}, Case{1280, 1280 / 1270.0f * 120}}) {
    EXPECT_EQ(CarriedLayer::LiftOffsetFor(c.screenHeight), (eng::Vec3{0, c.lift, 0}));
  }
  EXPECT_EQ(CarriedLayer().LiftOffset(), CarriedLayer::LiftOffsetFor(1280)) << "before start";
}
