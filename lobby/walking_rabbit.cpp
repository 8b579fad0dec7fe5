// The lobby rabbit's moves, facing and taps.
#include "lobby/walking_rabbit.h"

#include <string>

#include "lobby/rabbit_walk_clip.h"
#include "platform/engine.h"
#include "platform/tween.h"

// Drives the rabbit's walks and taps through one facing switch and one clip; WalkTo compares the
// new x with lastTarget, so PlaceAt should set the start first, and an equal x keeps the facing.
eng::Routine WalkingRabbit::WalkTo(eng::Vec3 stepTarget) {
  if (lastTarget.x < stepTarget.x) {
    FaceSide(false);
  } else if (lastTarget.x > stepTarget.x) {
    FaceSide(true);
  }
  // The rabbit strolls about the lobby by itself: background motion.
  eng::Tweens().Move(transform(), stepTarget, stepSeconds).SetAmbient();
  PlayWalkClip();
  lastTarget = stepTarget;
  co_await eng::Wait(stepSeconds);
}

void WalkingRabbit::FaceSide(bool isLeft) {
  eng::SceneObject* character = facingPart.get();
  if (character == nullptr) return;
  eng::Vec3 angles = character->transform().eulerAngles();
  angles.y = isLeft ? 180.0f : 0.0f;
  character->transform().SetEulerAngles(angles);
}

void WalkingRabbit::PlayWalkClip() {
  if (eng::Animation* animation = clipPlayer.get()) animation->Play(kWalkClip);
}

void WalkingRabbit::OnPointerClick(const eng::PointerEvent&) {
  // The parity is read before the increment, so taps 0 faces left and 1 right, whichever way the
  // last walk left it.
  FaceSide(taps % 2 == 0);
  ++taps;
  PlayWalkClip();
}

eng::AnimationClip WalkingRabbit::MakeWalkClip() {
  return MakeRabbitWalkClip(kWalkClip, "lobby", 10);  // 0.1 s a frame
}
