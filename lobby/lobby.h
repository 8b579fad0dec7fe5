// Lobby: the controller of the lobby scene "0_Lobby". On every arrival it readies the
// services, the record, the sounds and the strings, sets the backdrop going and writes the
// start buttons' labels; it holds the consent gate of a first run, opens the panels, and
// hands the chosen mode and stage to the game scene. Its pause handler schedules the
// reminders.
#pragma once

#include <cstdint>
#include <string>

#include "core/piece_kinds.h"
#include "lobby/basket_panel.h"
#include "lobby/consent_panel.h"
#include "lobby/lobby_backdrop.h"
#include "lobby/settings_panel.h"
#include "lobby/spin_wheel_panel.h"
#include "platform/scene.h"
#include "platform/ui.h"

class Lobby : public eng::Component {
 public:
  // The bottom buttons below the screen on entry, and where they come to rest.
  static constexpr float kButtonsHiddenY = -300, kButtonsShownY = 40;

  eng::Ref<LobbyBackdrop> backdrop;
  eng::Ref<BasketPanel> basketPanel;
  eng::Ref<SpinWheelPanel> spinWheelPanel;
  eng::Ref<SettingsPanel> settingsPanel;
  eng::Ref<ConsentPanel> consentPanel;
  eng::Ref<eng::SceneObject> fullBasketRing;  // highlight on the basket button while it is full
  eng::Ref<eng::Text> classicCaption;
  eng::Ref<eng::Text> rotationCaption;
  eng::Ref<eng::Text> classicStageLabel;
  eng::Ref<eng::Text> rotationStageLabel;
  eng::Ref<eng::SceneObject> bottomButtons;
  eng::Ref<eng::Button> stageMapButton;
  eng::Ref<eng::Text> stageMapCaption;

  void Start() override { Arrive(); }
  // M opens the stage map while its button could be pressed.
  void Update() override;
  // Readies the lobby; see the steps in the source. Nothing in it waits.
  void Arrive();
  // Closes the consent panel and brings the buttons in (the camera tilts up with them).
  void BringInButtons();
  void RefreshLabels();

  void OnClassicStartPressed();
  void OnRotationStartPressed();
  // Hands the mode and the stage after the last one won in it to the game scene, then
  // loads it. Nothing else is saved or changed.
  void PlayNextStage(GameMode mode);
  void OnStageMapPressed();
  void OnSettingsPressed();
  void OnSpinWheelPressed();
  void OnBasketPressed();

  // Going to the background schedules the reminders (not forced).
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

  // The start button's number: the next stage, or "1000/1000" once all are cleared.
  static std::string NextStageLabel(int32_t lastWon);
};
