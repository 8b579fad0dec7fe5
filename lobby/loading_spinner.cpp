// The stepped loading spinner.
#include "lobby/loading_spinner.h"

#include <algorithm>

#include "platform/engine.h"

void LoadingSpinner::Start() { lastStepTime = static_cast<float>(eng::GetTime().time()); }

void LoadingSpinner::Update() {
  const float now = static_cast<float>(eng::GetTime().time());
  if (now - lastStepTime >= stepSeconds) {
    if (eng::SceneObject* target = image.get()) {
      target->transform().localEulerAngles.z += degreesPerStep;
    }
    lastStepTime = now;
  }
  // The idle frame loop sleeps until someone needs a frame: the next step does.
  eng::GetEngine().WakeIn(std::max(0.0f, lastStepTime + stepSeconds - now));
}
