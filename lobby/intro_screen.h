// IntroScreen: the first scene "Intro". It loads the player record, signs the player in
// again when they were signed in last time, and asks for the lobby one frame later.
#pragma once

#include "platform/routine.h"
#include "platform/scene.h"

class IntroScreen : public eng::Component {
 public:
  void Start() override;

 private:
  eng::Routine OpenLobbyNextFrame();
};
