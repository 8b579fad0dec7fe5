// The lobby rabbits' walk clip, built from the numbered frames of the chosen look.
#include "lobby/rabbit_walk_clip.h"

#include <string>

eng::AnimationClip MakeRabbitWalkClip(const char* clipName, const char* look, float frameRate) {
  eng::AnimationClip clip;
  clip.name = clipName;
  clip.frameRate = frameRate;
  for (int i = 0; i < 4; ++i) {
    clip.spriteFrames.push_back(std::string("96_PipeInGame/00_Sprites/rabbit/") + look + "_walk_" +
                                std::to_string(i) + "_right");
  }
  return clip;
}
