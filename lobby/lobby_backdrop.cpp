// The lobby's clouds, turning planet, wandering rabbit and camera tilt.
#include "lobby/lobby_backdrop.h"

#include "lobby/lobby_random.h"
#include "platform/engine.h"
#include "platform/tween.h"

void LobbyBackdrop::Begin() {
  StartRoutine(DriftClouds());
  StartRoutine(WanderRabbit());
  TurnPlanet();
  if (eng::Camera* camera = characterCamera.get()) {
    camera->transform().localEulerAngles = {kCameraEntryTilt, 0, 0};
  }
}

void LobbyBackdrop::TiltOpen() {
  if (eng::Camera* camera = characterCamera.get()) {
    eng::Tweens().LocalRotate(camera->transform(), {kCameraOpenTilt, 0, 0}, 1.0f,
                              eng::RotateMode::FastBeyond360);
  }
}

void LobbyBackdrop::TurnPlanet() {
  // The ground rolls under the rabbit: one full turn every 10 s, for as long as the scene
  // lives. A turn in the screen's plane, since a turn about x would be drawn as a squash.
  eng::SceneObject* ground = planet.get();
  if (ground == nullptr) return;
  eng::Transform& t = ground->transform();
  eng::Vec3 to = t.localEulerAngles;
  to.z += 360.0f;
  eng::Tweens()
      .LocalRotate(t, to, 10.0f, eng::RotateMode::FastBeyond360)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart)
      .SetAmbient();
}

void LobbyBackdrop::MakeCloud(bool firstWave) {
  eng::SceneObject* layer = cloudLayer.get();
  if (layer == nullptr || cloudTemplates.empty()) return;
  const int pick = lobby_random::Between(0, static_cast<int>(cloudTemplates.size()) - 1);
  eng::SceneObject& cloud = eng::Instantiate(cloudTemplates[pick], &layer->transform());
  const float y = lobby_random::Real(kCloudMinY, kCloudMaxY);
  float travel = lobby_random::Real(kCloudMinTime, kCloudMaxTime);
  float x = kCloudStartX;
  if (firstWave) {
    // The first wave is spread over the sky already, and crosses faster.
    travel = static_cast<float>(lobby_random::Between(5, 6));
    x = static_cast<float>(lobby_random::Between(-500, 499));
  }
  cloud.transform().localPosition = {x, y, 0};
  eng::Ref<eng::SceneObject> ref = cloud;
  eng::Vec3 to = cloud.transform().localPosition;
  to.x = kCloudEndX;
  eng::Tweens()
      .LocalMove(cloud.transform(), to, travel)
      .SetEase(eng::Ease::Linear)
      .SetAmbient()
      .OnComplete([ref] { eng::Destroy(ref.get()); });
}

eng::Routine LobbyBackdrop::DriftClouds() {
  for (;;) {
    const bool first = cloudWave_ == 0;
    const int count = first ? kFirstWaveClouds : lobby_random::Between(1, 5);
    for (int i = 0; i < count; ++i) MakeCloud(first);
    co_await eng::Wait(cloudWaveSeconds);
    ++cloudWave_;
  }
}

bool LobbyBackdrop::RabbitWalksLeft(int draw, float x) {
  if (draw == 0) return !(x < kRabbitMinX);
  return x > kRabbitMaxX;
}

eng::Routine LobbyBackdrop::WanderRabbit() {
  for (;;) {
    WalkingRabbit* rabbit = walkingRabbit.get();
    if (rabbit == nullptr) co_return;
    const int draw = lobby_random::Between(0, 1);
    const eng::Vec3 at = rabbit->transform().localPosition;
    const bool left = RabbitWalksLeft(draw, at.x);
    const float step = static_cast<float>(lobby_random::Between(kRabbitMinStep, kRabbitMaxStep));
    co_await rabbit->WalkTo({left ? at.x - step : at.x + step, at.y, at.z});
  }
}
