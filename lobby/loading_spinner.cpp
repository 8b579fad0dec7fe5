// The stepped loading spinner.
#include "lobby/loading_spinner.h"

#include "platform/engine.h"

void LoadingSpinner::Start() { lastStepTime = static_cast<float>(eng::GetTime().time()); }

void LoadingSpinner::Update() {
  const float now = static_cast<float>(eng::GetTime().time());
  if (now - lastStepTime < stepSeconds) return;
  if (eng::SceneObject* target = image.get()) {
    target->transform().localEulerAngles.z += degreesPerStep;
  }
  lastStepTime = now;
}
