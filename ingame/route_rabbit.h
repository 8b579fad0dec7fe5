// RouteRabbit: the rabbit of the game scene. It idles on the water source, walks the
// solved route cell by cell (turning towards each step, with its walk clip and sound) and
// cheers with a carrot at the end. Its template is what the win sequence makes rabbits from.
#pragma once

#include <string>
#include <string_view>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/scene.h"

// Takes the rabbit's clip frames (stems without a side) and shows the picture drawn for the
// side the rabbit faces. A turn of about 40 degrees is only a squash, never a mirror, so the
// art for each side is chosen here.
class RabbitFacingPicture : public eng::Component, public eng::ISpriteTarget {
 public:
  eng::Ref<eng::SpriteRenderer> renderer;
  bool facingLeft = false;

  void SetSprite(std::string path) override;
  void SetFacing(bool isLeft);
  const std::string& stem() const { return stem_; }

 private:
  void Show();
  std::string stem_;
};

class RouteRabbit : public eng::Component {
 public:
  static constexpr const char* kIdle1 = "R_clip_idle_1";
  static constexpr const char* kIdle2 = "R_clip_idle_2";
  static constexpr const char* kWalk = "R_clip_walk";
  static constexpr const char* kWin = "R_clip_win";
  // Facings of a step, about the vertical axis.
  static constexpr float kFaceRight = -40.0f;
  static constexpr float kFaceLeft = 40.0f;

  eng::Ref<eng::SceneObject> facingPart;  // turned about the vertical axis to face a step
  eng::Ref<eng::Animation> clipPlayer;    // the four clips
  eng::Ref<eng::SceneObject> heldCarrot;  // held in the win pose only
  eng::Vec3 lastTarget;                   // the last target (world)
  float stepSeconds = 1.0f;               // one step: the walk clip's length once walking
  bool isWalking = false;
  bool isHome = false;

  void OnEnable() override;
  void Init();
  eng::Routine Idle();
  void PrepareWalk() { isHome = false; }
  void PlaceAt(eng::Vec3 startPosition) { lastTarget = startPosition; }
  // One step to a world position, one walk clip long.
  eng::Routine WalkTo(eng::Vec3 stepTarget);
  void TurnTo(float yaw);
  void PlayClip(std::string_view clipName);
  void PlayWalkClip() { PlayClip(kWalk); }
  void PlayWin();

  // Extra rabbits wait hidden on the source until their route starts.
  void SetShown(bool shown);
  bool IsShown() const;

  // The rabbit's pictures as clips: idle breathing, ear twitch, one hop, cheering.
  static void AddClips(eng::Animation& animation);
  // The rabbit template: feet on the object's position, drawn above the board's items.
  static eng::SceneObject& Make(eng::Transform* parent);

 private:
  bool initialised_ = false;
};
