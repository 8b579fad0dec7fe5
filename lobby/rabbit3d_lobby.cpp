// The lobby's hopping rabbit.
#include "lobby/rabbit3d_lobby.h"

#include <string>

#include "lobby/rabbit_walk_clip.h"
#include "platform/log.h"

void Rabbit3D_Lobby::Start() { StartRoutine(PlayAnimation()); }

void Rabbit3D_Lobby::PlayAni(std::string_view anim) {
  if (eng::Animation* animation = Animation_.get()) {
    animation->Stop();
    animation->Play(anim);
  }
}

void Rabbit3D_Lobby::OnPointerClick(const eng::PointerEvent&) {
  eng::LogInfo("Rabbit3D_Lobby: tapped");
}

eng::Routine Rabbit3D_Lobby::PlayAnimation() {
  co_await eng::Wait(0.5);
  for (;;) {
    const eng::Animation* animation = Animation_.get();
    const eng::AnimationClip* clip = animation ? animation->GetClip(kWalkClip) : nullptr;
    fTime_ = clip ? clip->length() : 1.0f;
    PlayAni(kWalkClip);
    // A clip of no length would replay every frame; one second keeps the loop calm.
    co_await eng::Wait(fTime_ > 0 ? fTime_ : 1.0f);
  }
}

eng::AnimationClip Rabbit3D_Lobby::MakeWalkClip() {
  return Make_Rabbit_Walk_Clip(kWalkClip, "game", 8);  // 0.125 s a frame
}
