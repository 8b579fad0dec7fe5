// The lobby's hopping rabbit.
#include "lobby/hopping_rabbit.h"

#include <string>

#include "lobby/rabbit_walk_clip.h"
#include "platform/log.h"

void HoppingRabbit::Start() { StartRoutine(HopInPlace()); }

void HoppingRabbit::PlayClip(std::string_view clipName) {
  if (eng::Animation* animation = clipPlayer.get()) {
    animation->Stop();
    animation->Play(clipName);
  }
}

void HoppingRabbit::OnPointerClick(const eng::PointerEvent&) {
  eng::LogInfo("the hopping rabbit was tapped");
}

eng::Routine HoppingRabbit::HopInPlace() {
  co_await eng::Wait(0.5);
  for (;;) {
    const eng::Animation* animation = clipPlayer.get();
    const eng::AnimationClip* clip = animation ? animation->GetClip(kWalkClip) : nullptr;
    stepSeconds = clip ? clip->length() : 1.0f;
    PlayClip(kWalkClip);
    // A clip of no length would replay every frame; one second keeps the loop calm.
    co_await eng::Wait(stepSeconds > 0 ? stepSeconds : 1.0f);
  }
}

eng::AnimationClip HoppingRabbit::MakeWalkClip() {
  return MakeRabbitWalkClip(kWalkClip, "game", 8);  // 0.125 s a frame
}
