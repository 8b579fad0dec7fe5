// HoppingRabbit: the game's rabbit standing in the lobby, hopping in place: its walk clip
// played again from the start each time it ends.
#pragma once

#include <string_view>

#include "platform/animation.h"
#include "platform/routine.h"
#include "platform/scene.h"

class HoppingRabbit : public eng::Component {
 public:
  static constexpr const char* kWalkClip = "R_clip_walk";

  eng::Ref<eng::Animation> clipPlayer;
  float stepSeconds = 1;  // length of the walk clip, read before each play

  void Start() override;
  // Stops every clip, then plays `clipName`.
  void PlayClip(std::string_view clipName);
  // A tap only writes a log line.
  void OnPointerClick(const eng::PointerEvent& event) override;

  // The game rabbit's hop (facing right).
  static eng::AnimationClip MakeWalkClip();

 private:
  // The walk clip played again from the start each time it ends.
  eng::Routine HopInPlace();
};
