// CloudDrift: clouds drifting across the sky behind the board, a few at a time, at random
// heights and speeds, from the scene's start.
#pragma once

#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"

class CloudDrift : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> cloudLayer;
  std::vector<eng::Template> cloudTemplates;
  float cloudWaveSeconds = 3.0f;  // between one wave of clouds and the next

  void OnEnable() override;

 private:
  eng::Routine DriftClouds();
  bool started_ = false;
};
