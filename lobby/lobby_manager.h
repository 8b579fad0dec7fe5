// Lobby_Manager: the controller of the lobby scene "0_Lobby". It builds the lobby on every
// arrival (services, record, sound, strings, music, backdrop, labels), holds the consent
// gate of a first run, opens the panels, and hands the chosen mode and stage to the game
// scene "1_PipeInGame". Its pause handler schedules the reminders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/pipe_types.h"
#include "lobby/panel_carrot_basket.h"
#include "lobby/panel_privacy.h"
#include "lobby/panel_setting.h"
#include "lobby/panel_spin_wheel.h"
#include "lobby/rabbit_character.h"
#include "platform/camera.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class Lobby_Manager : public eng::Component {
 public:
  static constexpr const char* kSceneName = "0_Lobby";
  static constexpr const char* kGameScene = "1_PipeInGame";
  // Cloud generator: where clouds enter and leave, their heights and travel times.
  static constexpr float kCloudStartX = -650, kCloudEndX = 650;
  static constexpr float kCloudMinY = -180, kCloudMaxY = 880;
  static constexpr float kCloudMinTime = 8, kCloudMaxTime = 10;
  static constexpr int kFirstWaveClouds = 15;
  // Rabbit walk: the bounds beyond which it always turns back, and its step lengths.
  static constexpr float kRabbitLeft = -550, kRabbitRight = 550;
  // Bottom buttons and camera tilt on entry and once the lobby is open.
  static constexpr float kButtonsHiddenY = -300, kButtonsShownY = 40;
  static constexpr float kCameraEntryTilt = -20, kCameraOpenTilt = 17;

  eng::Ref<Panel_CarrotBasket> Panel_CarrotBasket_;
  eng::Ref<Panel_SpinWheel> Panel_SpinWheel_;
  eng::Ref<Panel_Setting> Panel_Setting_;
  eng::Ref<Panel_Privacy> Panel_Privacy_;
  std::vector<eng::Template> Cloud_Template_;  // the cloud pictures the generator copies
  eng::Ref<eng::SceneObject> Ground_;          // turned endlessly
  eng::Ref<eng::SceneObject> Root_Cloud_;      // parent of the generated clouds
  eng::Ref<RabbitCharacter> RabbitCharacter_;
  eng::Ref<eng::SceneObject> Rot_Circle_;  // highlight on the basket button while it is full
  eng::Ref<eng::Text> Text_Button_Classic_;
  eng::Ref<eng::Text> Text_Button_Rotation_;
  eng::Ref<eng::Text> Text_Button_Classic_Stage_;
  eng::Ref<eng::Text> Text_Button_Rotation_Stage_;
  eng::Ref<eng::Camera> Camera_Character_;
  eng::Ref<eng::SceneObject> Bottom_Buttons_;
  static eng::Ref<Lobby_Manager> sInstance;
  float fCloudMakeTime_ = 1;

  // The lobby of the loaded scene; one made on a new object "Lobby_Manager" when there is
  // none (it has no panels or backdrop, so its handlers have nothing to work on).
  static Lobby_Manager* GetInst();

  void Awake() override;
  void Start() override { Init(); }
  // Builds the lobby; see the steps in the source. Nothing in it waits.
  void Init();
  // Closes the consent panel and brings the buttons in (the camera tilts up with them).
  void Show_Lobby_Buttons();
  void Set_UI_Label();

  void OnBTN_Start();
  void OnBTN_Start_Rotation();
  // Hands the mode and the stage after the last one won in it to the game scene, then
  // loads it. Nothing else is saved or changed.
  void GoToPipeGame(PIPEGAME_TYPE GameType);
  void OnBTN_Setting();
  void OnBTN_SpinWheel();
  void OnBTN_BankChest();

  void RegisterLocalPush(bool isForce);

  // Developer statistics (no button leads here): the number of distinct pipe kinds in the
  // play area of stage nStage (-1 when the stage cannot be read), and, over stages 1 to
  // 1000, one log line "kinds:stages" per result, in the order the results were first met.
  int32_t Get_Stage_Pipe_Count(int32_t nStage);
  void OnBTN_Test();
  void OnApplicationPause(bool pause) override;

  // The waves of clouds made so far.
  int cloudWave() const { return cloudWave_; }
  // The rabbit's next direction for a draw d (0 or 1) at x: left for 0 and right for 1,
  // except beyond a bound, where it always walks back towards the middle.
  static bool Rabbit_Walks_Left(int d, float x);
  // The stage after the last one won in a mode: 1 for a new player, Const::MAX_STAGE_ + 1
  // once every stage is cleared (the game scene then congratulates). A damaged record's
  // number is kept within 0 ... MAX_STAGE_ first, so the sum never overflows.
  static int32_t Next_Stage(int32_t lastWon);
  // The start button's number: the next stage, or "1000/1000" once all are cleared.
  static std::string Next_Stage_Label(int32_t lastWon);

 private:
  eng::Routine _Make_Cloud();
  eng::Routine _Move_Rabbit();
  void Make_One_Cloud(bool firstWave);
  int cloudWave_ = 0;
};
