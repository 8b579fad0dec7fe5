// Lobby: the controller of the lobby scene "0_Lobby". It builds the lobby on every
// arrival (services, record, sound, strings, music, backdrop, labels), holds the consent
// gate of a first run, opens the panels, and hands the chosen mode and stage to the game
// scene "1_PipeInGame". Its pause handler schedules the reminders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/piece_kinds.h"
#include "lobby/basket_panel.h"
#include "lobby/consent_panel.h"
#include "lobby/settings_panel.h"
#include "lobby/spin_wheel_panel.h"
#include "lobby/walking_rabbit.h"
#include "platform/camera.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class Lobby : public eng::Component {
 public:
  // Cloud generator: where clouds enter and leave, their heights and travel times.
  static constexpr float kCloudStartX = -650, kCloudEndX = 650;
  static constexpr float kCloudMinY = -180, kCloudMaxY = 880;
  static constexpr float kCloudMinTime = 8, kCloudMaxTime = 10;
  static constexpr int kFirstWaveClouds = 15;
  // Rabbit walk: the bounds beyond which it always turns back, and its step lengths.
  static constexpr float kRabbitMinX = -550, kRabbitMaxX = 550;
  // Bottom buttons and camera tilt on entry and once the lobby is open.
  static constexpr float kButtonsHiddenY = -300, kButtonsShownY = 40;
  static constexpr float kCameraEntryTilt = -20, kCameraOpenTilt = 17;

  eng::Ref<BasketPanel> basketPanel;
  eng::Ref<SpinWheelPanel> spinWheelPanel;
  eng::Ref<SettingsPanel> settingsPanel;
  eng::Ref<ConsentPanel> consentPanel;
  std::vector<eng::Template> cloudTemplates;  // the cloud pictures the generator copies
  eng::Ref<eng::SceneObject> planet;          // turned endlessly
  eng::Ref<eng::SceneObject> cloudRoot;       // parent of the generated clouds
  eng::Ref<WalkingRabbit> walkingRabbit;
  eng::Ref<eng::SceneObject> fullBasketRing;  // highlight on the basket button while it is full
  eng::Ref<eng::Text> classicCaption;
  eng::Ref<eng::Text> rotationCaption;
  eng::Ref<eng::Text> classicStageLabel;
  eng::Ref<eng::Text> rotationStageLabel;
  eng::Ref<eng::Camera> characterCamera;
  eng::Ref<eng::SceneObject> bottomButtons;
  float cloudIntervalSeconds = 1;

  void Start() override { Init(); }
  // Builds the lobby; see the steps in the source. Nothing in it waits.
  void Init();
  // Closes the consent panel and brings the buttons in (the camera tilts up with them).
  void BringInButtons();
  void RefreshLabels();

  void OnClassicStartPressed();
  void OnRotationStartPressed();
  // Hands the mode and the stage after the last one won in it to the game scene, then
  // loads it. Nothing else is saved or changed.
  void PlayNextStage(GameMode mode);
  void OnSettingsPressed();
  void OnSpinWheelPressed();
  void OnBasketPressed();

  // Developer statistics (no button leads here): the number of distinct pipe kinds in the
  // play area of that stage (-1 when the stage cannot be read), and, over stages 1 to
  // 1000, one log line "kinds:stages" per result, in the order the results were first met.
  int32_t CountPieceKinds(int32_t stage);
  void LogPieceKindCounts();
  void OnApplicationPause(bool pause) override;

  // The waves of clouds made so far.
  int cloudWave() const { return cloudWave_; }
  // The rabbit's next direction for a draw d (0 or 1) at x: left for 0 and right for 1,
  // except beyond a bound, where it always walks back towards the middle.
  static bool RabbitWalksLeft(int d, float x);
  // The start button's number: the next stage, or "1000/1000" once all are cleared.
  static std::string NextStageLabel(int32_t lastWon);

 private:
  eng::Routine DriftClouds();
  eng::Routine _Move_Rabbit();
  void MakeCloud(bool firstWave);
  int cloudWave_ = 0;
};
