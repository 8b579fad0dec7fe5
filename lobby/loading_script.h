// LoadingScript: a spinner that turns its image in fixed steps (oneStepAngle every
// timeStep seconds) instead of smoothly, as a loading mark does.
#pragma once

#include "platform/scene.h"

class LoadingScript : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> image;  // the image that is turned
  float timeStep = 0.1f;             // seconds between two steps
  float oneStepAngle = -30.0f;       // degrees added to the local z angle per step
  float startTime = 0;               // time of the last step

  void Start() override;
  void Update() override;
};
