// The game rabbit on its own: each step one walk clip long, facing the way it steps (a step
// straight down keeps the facing), the side's pictures, the idle clips only until the
// first step, and the win pose with its carrot.
#include "ingame/route_rabbit.h"

#include <set>
#include <string>

#include "in_game_fixture.h"

namespace ingame_test {
namespace {

// Puts a route rabbit through walks, waiting and the win pose by running its routines on the
// engine's stepped time. The helpers read the yaw and sprite from the facing part and the clip
// name from the clip player, while the tests take the position from the rabbit's own transform.
class RabbitTest : public InGameTest {
 public:
  RouteRabbit& Make() {
    eng::SceneObject& object = RouteRabbit::Make(nullptr);
    RouteRabbit& rabbit = *object.GetComponent<RouteRabbit>();
    rabbit.PlaceAt({0, 0, 0});
    return rabbit;
  }
  // Starts the walk before reading stepSeconds, then steps for that long, so the rabbit has
  // arrived when this returns. A caller that needs the state midway has to start WalkTo itself.
  void TakeStep(RouteRabbit& rabbit, eng::Vec3 to) {
    rabbit.StartRoutine(rabbit.WalkTo(to));
    test.StepFor(rabbit.stepSeconds);
  }
  static float Facing(const RouteRabbit& r) { return r.facingPart->transform().eulerAngles().y; }
  static std::string Picture(const RouteRabbit& r) {
    return r.facingPart->GetComponent<RabbitFacingPicture>()->renderer->sprite;
  }
  static std::string Clip(const RouteRabbit& r) {
    const eng::AnimationClip* clip = r.clipPlayer->player().clip();
    return clip ? clip->name : "";
  }
};

// A text shorter than the ending is turned down before the subtraction, which is unsigned and
// would wrap.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST_F(RabbitTest, EachStepFacesItsWayAndLastsOneWalkClip) {
  RouteRabbit& rabbit = Make();
  struct Case {
    const char* step;
    eng::Vec3 to;
    float facing;
    const char* side;
  };
  // The rows depend on their order, since the rabbit is not put back between them. "Straight down"
  // starts at x 128, where the row before left it, so x stays the same and the right facing must
  // hold.
  const Case cases[] = {
      {"on the spot keeps the start", {0, 0, 0}, 0, "_right"},
      {"to the right", {128, 0, 0}, RouteRabbit::kFaceRight, "_right"},
      {"straight down keeps it", {128, -128, 0}, RouteRabbit::kFaceRight, "_right"},
      {"to the left", {0, -128, 0}, RouteRabbit::kFaceLeft, "_left"},
      {"straight up keeps it", {0, 0, 0}, RouteRabbit::kFaceLeft, "_left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const eng::Vec3 from = rabbit.transform().position();
    rabbit.StartRoutine(rabbit.WalkTo(c.to));
    EXPECT_FLOAT_EQ(rabbit.stepSeconds, 0.5f);  // the walk clip: four frames at 1/8 s
    EXPECT_EQ(Clip(rabbit), RouteRabbit::kWalk);
    // Half of the 0.5 s step; the second half below must end exactly on the target.
    test.StepFor(0.25);
    // A step on the spot has 0 on both sides, and only the added 0.001 lets the strict comparison
    // hold.
    EXPECT_LT(eng::Vec3::Distance(rabbit.transform().position(), c.to),
              eng::Vec3::Distance(from, c.to) + 0.001f);
    test.StepFor(0.25);
    EXPECT_EQ(rabbit.transform().position(), c.to);
    EXPECT_FLOAT_EQ(Facing(rabbit), c.facing);
    EXPECT_TRUE(EndsWith(Picture(rabbit), c.side)) << Picture(rabbit);
    EXPECT_EQ(rabbit.lastTarget, c.to);
  }
}

TEST_F(RabbitTest, IdleClipsPlayOnlyUntilTheFirstStep) {
  RouteRabbit& rabbit = Make();
  std::set<std::string> seen;
  for (int f = 0; f < 60 * 20; ++f) {
    test.Step(1);
    seen.insert(Clip(rabbit));
  }
  EXPECT_TRUE(seen.count(RouteRabbit::kIdle1));
  EXPECT_TRUE(seen.count(RouteRabbit::kIdle2));
  TakeStep(rabbit, {128, 0, 0});
  // Drops the idle names gathered so far; otherwise the comparison at the end would fail on them.
  seen.clear();
  for (int f = 0; f < 60 * 30; ++f) {
    test.Step(1);
    seen.insert(Clip(rabbit));
  }
  // The walk clip has to stay on through all 1800 frames after the step, though the rabbit has
  // already arrived.
  EXPECT_EQ(seen, std::set<std::string>{RouteRabbit::kWalk});
}

TEST_F(RabbitTest, WinFacesTheViewerWithTheCarrotOnTheSideItLastLookedTo) {
  struct Case {
    eng::Vec3 lastStep;
    float carrotX;
  };
  for (const Case c : {Case{{128, 0, 0}, 38}, {{-128, 0, 0}, -38}}) {
    SCOPED_TRACE(c.carrotX);
    // A new rabbit for each side, so its carrot starts hidden and no earlier step decides the
    // side.
    RouteRabbit& rabbit = Make();
    EXPECT_FALSE(rabbit.heldCarrot->activeSelf());
    TakeStep(rabbit, c.lastStep);
    rabbit.PlayWin();
    EXPECT_TRUE(rabbit.isHome);
    EXPECT_FLOAT_EQ(Facing(rabbit), 0);
    EXPECT_TRUE(rabbit.heldCarrot->activeSelf());
    EXPECT_FLOAT_EQ(rabbit.heldCarrot->transform().localPosition.x, c.carrotX);
    EXPECT_EQ(Clip(rabbit), RouteRabbit::kWin);
    // Getting ready for a walk must take back the isHome that PlayWin set.
    rabbit.PrepareWalk();
    EXPECT_FALSE(rabbit.isHome);
  }
}

}  // namespace
}  // namespace ingame_test
