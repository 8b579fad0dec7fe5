// The game rabbit on its own: each step one walk clip long, facing the way it steps (a step
// straight down keeps the facing), the side's pictures, the idle clips only until the
// first step, and the win pose with its carrot.
#include <set>
#include <string>

#include "in_game_fixture.h"
#include "ingame/rabbit_character_3d.h"

namespace ingametest {
namespace {

// Drives a game rabbit by stepping the engine and reads back what the player would see: the clip,
// the yaw and the sprite. Make leaves a new rabbit at the origin; a step is a routine that needs
// engine time to finish, so the arrival is checked only after enough time has been stepped.
class RabbitTest : public InGameTest {
 public:
  RabbitCharacter3D& Make() {
    eng::SceneObject& object = RabbitCharacter3D::Make(nullptr);
    RabbitCharacter3D& rabbit = *object.GetComponent<RabbitCharacter3D>();
    rabbit.Set_Character({0, 0, 0});
    return rabbit;
  }
  void Step_To(RabbitCharacter3D& rabbit, eng::Vec3 to) {
    rabbit.StartRoutine(rabbit.Move_To_Object(to));
    test.StepFor(rabbit.fTime_);
  }
  static float Facing(const RabbitCharacter3D& r) {
    return r.Character_->transform().eulerAngles().y;
  }
  static std::string Picture(const RabbitCharacter3D& r) {
    return r.Character_->GetComponent<RabbitFacingPicture>()->Picture_->sprite;
  }
  // Gives an empty name when no clip is set, so the idle test can collect it like any other name.
  static std::string Clip(const RabbitCharacter3D& r) {
    const eng::AnimationClip* clip = r.Animation_->player().clip();
    return clip ? clip->name : "";
  }
};

// The length check must come first: with a shorter `s` the unsigned subtraction would wrap and
// compare would throw.
bool Ends_With(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST_F(RabbitTest, EachStepFacesItsWayAndLastsOneWalkClip) {
  RabbitCharacter3D& rabbit = Make();
  struct Case {
    const char* step;
    eng::Vec3 to;
    float facing;
    const char* side;
  };
  // One rabbit walks these rows in order, each from where the last ended. Row four goes from x 128
  // to x 0 and so turns left; row five changes only y and must keep that left facing.
  const Case cases[] = {
      {"on the spot keeps the start", {0, 0, 0}, 0, "_right"},
      {"to the right", {128, 0, 0}, RabbitCharacter3D::kFaceRight, "_right"},
      {"straight down keeps it", {128, -128, 0}, RabbitCharacter3D::kFaceRight, "_right"},
      {"to the left", {0, -128, 0}, RabbitCharacter3D::kFaceLeft, "_left"},
      {"straight up keeps it", {0, 0, 0}, RabbitCharacter3D::kFaceLeft, "_left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const eng::Vec3 from = rabbit.transform().position();
    rabbit.StartRoutine(rabbit.Move_To_Object(c.to));
    EXPECT_FLOAT_EQ(rabbit.fTime_, 0.5f);  // the walk clip: four frames at 1/8 s
    // No frame has been stepped yet, so the routine has to start the clip within StartRoutine
    // itself.
    EXPECT_EQ(Clip(rabbit), RabbitCharacter3D::kWalk);
    test.StepFor(0.25);
    // The 0.001 lets the step on the spot pass, where both distances are 0; for the others it only
    // shows that the rabbit is not moving away.
    EXPECT_LT(eng::Vec3::Distance(rabbit.transform().position(), c.to),
              eng::Vec3::Distance(from, c.to) + 0.001f);
    test.StepFor(0.25);
    EXPECT_EQ(rabbit.transform().position(), c.to);
    EXPECT_FLOAT_EQ(Facing(rabbit), c.facing);
    EXPECT_TRUE(Ends_With(Picture(rabbit), c.side)) << Picture(rabbit);
    EXPECT_EQ(rabbit.CurPos_, c.to);
  }
}

TEST_F(RabbitTest, IdleClipsPlayOnlyUntilTheFirstStep) {
  RabbitCharacter3D& rabbit = Make();
  std::set<std::string> seen;
  for (int f = 0; f < 60 * 20; ++f) {
    // Single frames, so that a clip playing between two longer steps is not missed.
    test.Step(1);
    seen.insert(Clip(rabbit));
  }
  EXPECT_TRUE(seen.count(RabbitCharacter3D::kIdle1));
  EXPECT_TRUE(seen.count(RabbitCharacter3D::kIdle2));
  Step_To(rabbit, {128, 0, 0});
  seen.clear();
  for (int f = 0; f < 60 * 30; ++f) {
    test.Step(1);
    seen.insert(Clip(rabbit));
  }
  // Comparing the whole set also rules out a frame with no clip, which would add an empty name.
  EXPECT_EQ(seen, std::set<std::string>{RabbitCharacter3D::kWalk});
}

TEST_F(RabbitTest, WinFacesTheViewerWithTheCarrotOnTheSideItLastLookedTo) {
  struct Case {
    eng::Vec3 lastStep;
    float carrotX;
  };
  for (const Case c : {Case{{128, 0, 0}, 38}, {{-128, 0, 0}, -38}}) {
    SCOPED_TRACE(c.carrotX);
    RabbitCharacter3D& rabbit = Make();
    EXPECT_FALSE(rabbit.Carrot_->activeSelf());
    // PlayWin turns the yaw to 0, so the sign of the carrot's x is what still tells the last step:
    // +128 gives 38, -128 gives -38.
    Step_To(rabbit, c.lastStep);
    rabbit.PlayWin();
    EXPECT_TRUE(rabbit.IsWinOkay_);
    EXPECT_FLOAT_EQ(Facing(rabbit), 0);
    EXPECT_TRUE(rabbit.Carrot_->activeSelf());
    EXPECT_FLOAT_EQ(rabbit.Carrot_->transform().localPosition.x, c.carrotX);
    EXPECT_EQ(Clip(rabbit), RabbitCharacter3D::kWin);
    rabbit.Ready_To_Go();
    EXPECT_FALSE(rabbit.IsWinOkay_);
  }
}

}  // namespace
}  // namespace ingametest
