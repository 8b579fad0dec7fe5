// LoadingSpinner: a spinner that turns its image in fixed steps (degreesPerStep every
// stepSeconds seconds) instead of smoothly, as a loading mark does.
#pragma once

#include "platform/scene.h"

class LoadingSpinner : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> image;  // the image that is turned
  float stepSeconds = 0.1f;          // seconds between two steps
  float degreesPerStep = -30.0f;     // degrees added to the local z angle per step
  float lastStepTime = 0;            // time of the last step

  void Start() override;
  void Update() override;
};
