// The stepped loading spinner.
#include "lobby/loading_script.h"

#include "platform/engine.h"

void LoadingScript::Start() { startTime = static_cast<float>(eng::GetTime().time()); }

void LoadingScript::Update() {
  const float now = static_cast<float>(eng::GetTime().time());
  if (now - startTime < timeStep) return;
  if (eng::SceneObject* target = image.get()) {
    target->transform().localEulerAngles.z += oneStepAngle;
  }
  startTime = now;
}
