// Clouds drifting behind the board.
#include "ingame/cloud_drift.h"

#include "platform/engine.h"
#include "platform/system.h"
#include "platform/tween.h"

// Starts one endless routine that sends waves of clouds from left to right and destroys each cloud
// on arrival. The started_ flag is never reset, so enabling the component again does not add a
// second loop.
void CloudDrift::OnEnable() {
  if (started_) return;
  started_ = true;
  StartRoutine(DriftClouds());
}

eng::Routine CloudDrift::DriftClouds() {
  for (;;) {
    eng::System* system = eng::GetEngine().system();
    eng::SceneObject* root = cloudLayer.get();
    // If something needed is absent, the wave is skipped but the wait still runs, so the next
    // round tries again.
    if (system && root && !cloudTemplates.empty()) {
      const int count = system->RandomInt(1, 3);
      for (int c = 0; c < count; ++c) {
        // The upper bound has to be exclusive for this to be a valid index, so the count above is
        // one or two.
        const int which = system->RandomInt(0, static_cast<int>(cloudTemplates.size()));
        eng::SceneObject& cloud = eng::Instantiate(cloudTemplates[which], &root->transform());
        const float height = system->RandomFloat(630.0f, 880.0f);
        cloud.transform().localPosition = {-650.0f, height, 0};
        eng::Ref<eng::SceneObject> made(&cloud);
        eng::Tweens()
            .LocalMove(cloud.transform(), {650.0f, height, 0}, system->RandomFloat(8.0f, 10.0f))
            .SetEase(eng::Ease::Linear)
            .SetAmbient()
            .OnComplete([made] { eng::Destroy(made.get()); });
      }
    }
    co_await eng::Wait(cloudWaveSeconds);
  }
}
