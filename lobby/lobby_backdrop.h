// LobbyBackdrop: what moves behind the lobby's buttons. Waves of clouds drift across the
// sky, the little planet turns under the rabbits, the big rabbit wanders left and right
// within its bounds, and the camera that films them tilts up as the lobby opens.
#pragma once

#include <vector>

#include "lobby/walking_rabbit.h"
#include "platform/camera.h"
#include "platform/routine.h"
#include "platform/scene.h"

class LobbyBackdrop : public eng::Component {
 public:
  // Clouds: where they enter and leave, their heights and travel times.
  static constexpr float kCloudStartX = -650, kCloudEndX = 650;
  static constexpr float kCloudMinY = -180, kCloudMaxY = 880;
  static constexpr float kCloudMinTime = 8, kCloudMaxTime = 10;
  static constexpr int kFirstWaveClouds = 15;
  // The rabbit: the bounds beyond which it always turns back, and its step lengths.
  static constexpr float kRabbitMinX = -550, kRabbitMaxX = 550;
  static constexpr int kRabbitMinStep = 80, kRabbitMaxStep = 199;
  // The camera's tilt on entry and once the lobby is open.
  static constexpr float kCameraEntryTilt = -20, kCameraOpenTilt = 17;

  std::vector<eng::Template> cloudTemplates;  // the cloud pictures the waves copy
  eng::Ref<eng::SceneObject> cloudLayer;      // parent of the drifting clouds
  eng::Ref<eng::SceneObject> planet;          // turned endlessly
  eng::Ref<WalkingRabbit> walkingRabbit;
  eng::Ref<eng::Camera> characterCamera;  // films the planet and the rabbits
  float cloudWaveSeconds = 1;             // between two waves of clouds

  // Sets everything going, the camera tilted down as the lobby is entered.
  void Begin();
  // The camera tilts up over a second as the lobby opens.
  void TiltOpen();

  // The waves of clouds made so far.
  int cloudWave() const { return cloudWave_; }
  // The rabbit's next direction for a draw (0 or 1) at x: left for 0 and right for 1,
  // except beyond a bound, where it always walks back towards the middle.
  static bool RabbitWalksLeft(int draw, float x);

 private:
  eng::Routine DriftClouds();
  void MakeCloud(bool firstWave);
  eng::Routine WanderRabbit();
  void TurnPlanet();

  int cloudWave_ = 0;
};
