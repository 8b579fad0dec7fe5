// WalkingRabbit: the walking rabbit of the lobby. It faces the way it walks (a turn of 0
// or 180 degrees about the vertical axis, drawn as a mirror), slides to each target with
// its walk clip, and turns round when tapped.
#pragma once

#include <cstdint>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"

class WalkingRabbit : public eng::Component {
 public:
  static constexpr const char* kWalkClip = "Walk";

  eng::Ref<eng::SceneObject> facingPart;  // the picture that turns to face left or right
  eng::Ref<eng::Animation> clipPlayer;    // plays "Walk"
  int32_t taps = 0;                       // taps so far
  eng::Vec3 lastTarget;                   // the last target
  float stepSeconds = 0.43f;              // seconds of one move

  void PlaceAt(eng::Vec3 startPosition) { lastTarget = startPosition; }
  // One move: face the target, slide there over stepSeconds (the default curve) with the walk
  // clip, and end when the time is up.
  eng::Routine WalkTo(eng::Vec3 stepTarget);
  // Faces left (180 degrees about the vertical axis) or right (0).
  void FaceSide(bool isLeft);
  void PlayWalkClip();

  // A tap turns the rabbit: left, right, left, ... each with the walk clip.
  void OnPointerClick(const eng::PointerEvent& event) override;

  // The walk clip of the lobby rabbit's pictures (facing right; left is the mirror).
  static eng::AnimationClip MakeWalkClip();
};
