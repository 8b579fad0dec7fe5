// RabbitCharacter: the walking rabbit of the lobby. It faces the way it walks (a turn of 0
// or 180 degrees about the vertical axis, drawn as a mirror), slides to each target with
// its walk clip, and turns round when tapped.
#pragma once

#include <cstdint>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"

class RabbitCharacter : public eng::Component {
 public:
  static constexpr const char* kWalkClip = "Walk";

  eng::Ref<eng::SceneObject> Character_;  // the picture that turns to face left or right
  eng::Ref<eng::Animation> Animation_;    // plays "Walk"
  int32_t Count_ = 0;                     // taps so far
  eng::Vec3 CurPos_;                      // the last target
  float fTime_ = 0.43f;                   // seconds of one move

  void Set_Character(eng::Vec3 StartPos) { CurPos_ = StartPos; }
  // One move: face the target, slide there over fTime_ (the default curve) with the walk
  // clip, and end when the time is up.
  eng::Routine Move_To_Object(eng::Vec3 MovePos);
  // Faces left (180 degrees about the vertical axis) or right (0).
  void Show_Front(bool isLeft);
  void PlayAnimation();

  // A tap turns the rabbit: left, right, left, ... each with the walk clip.
  void OnPointerClick(const eng::PointerEvent& event) override;

  // The walk clip of the lobby rabbit's pictures (facing right; left is the mirror).
  static eng::AnimationClip MakeWalkClip();
};
