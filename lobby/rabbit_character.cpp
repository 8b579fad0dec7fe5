// The lobby rabbit's moves, facing and taps.
#include "lobby/rabbit_character.h"

#include <string>

#include "platform/engine.h"
#include "platform/tween.h"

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
  Show_Front(Count_ % 2 == 0);
  ++Count_;
  PlayAnimation();
}

eng::AnimationClip RabbitCharacter::MakeWalkClip() {
  eng::AnimationClip clip;
  clip.name = kWalkClip;
  clip.frameRate = 10;  // 0.1 s a frame
  for (int i = 0; i < 4; ++i) {
    clip.spriteFrames.push_back("96_PipeInGame/00_Sprites/rabbit/lobby_walk_" + std::to_string(i) +
                                "_right");
  }
  return clip;
}
