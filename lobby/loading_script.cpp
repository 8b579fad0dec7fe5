// The stepped loading spinner.
#include "lobby/loading_script.h"

#include <algorithm>

#include "platform/engine.h"

void LoadingScript::Start() { startTime = static_cast<float>(eng::GetTime().time()); }

void LoadingScript::Update() {
  const float now = static_cast<float>(eng::GetTime().time());
  if (now - startTime >= timeStep) {
    if (eng::SceneObject* target = image.get()) {
      target->transform().localEulerAngles.z += oneStepAngle;
    }
    startTime = now;
  }
  // The idle frame loop sleeps until someone needs a frame: the next step does.
  eng::GetEngine().WakeIn(std::max(0.0f, startTime + timeStep - now));
}
