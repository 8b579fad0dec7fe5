// The lobby rabbit's moves, facing and taps.
#include "lobby/rabbit_character.h"

#include <string>

#include "lobby/rabbit_walk_clip.h"
#include "platform/engine.h"
#include "platform/tween.h"

// Moves and turns the rabbit: a walk compares the target with CurPos_ to choose the facing, starts
// the slide and the clip together, then waits out fTime_. CurPos_ takes the target at once, so
// moves should run one after another. An equal x keeps the facing.
eng::Routine RabbitCharacter::Move_To_Object(eng::Vec3 MovePos) {
  if (CurPos_.x < MovePos.x) {
    Show_Front(false);
  } else if (CurPos_.x > MovePos.x) {
    Show_Front(true);
  }
  eng::Tweens().Move(transform(), MovePos, fTime_);
  PlayAnimation();
  CurPos_ = MovePos;
  co_await eng::Wait(fTime_);
}

void RabbitCharacter::Show_Front(bool isLeft) {
  eng::SceneObject* character = Character_.get();
  if (character == nullptr) return;
  eng::Vec3 angles = character->transform().eulerAngles();
  angles.y = isLeft ? 180.0f : 0.0f;
  character->transform().SetEulerAngles(angles);
}

void RabbitCharacter::PlayAnimation() {
  if (eng::Animation* animation = Animation_.get()) animation->Play(kWalkClip);
}

void RabbitCharacter::OnPointerClick(const eng::PointerEvent&) {
  // Count_ is tested before it grows, so the first tap, at 0, faces left.
  Show_Front(Count_ % 2 == 0);
  ++Count_;
  PlayAnimation();
}

eng::AnimationClip RabbitCharacter::MakeWalkClip() {
  return Make_Rabbit_Walk_Clip(kWalkClip, "lobby", 10);  // 0.1 s a frame
}
