// SettingsPanel: the lobby's settings. Music and sound switches, the language list, the
// game-service buttons (AccountButtons: sign-in, cloud save and load, leaderboard and
// achievements), a mail to support and the build number. While a game-service operation
// runs, only the mail button and the press on the dim screen still answer.
#pragma once

#include "lobby/account_buttons.h"
#include "platform/ui.h"
#include "screens/how_to_play_panel.h"
#include "screens/sliding_panel.h"

class LanguagePanel;

class SettingsPanel : public SlidingPanel {
 public:
  eng::Ref<AccountButtons> account;
  eng::Ref<eng::Text> titleLabel;
  eng::Ref<eng::Text> buildNumberLabel;
  eng::Ref<eng::SceneObject> languagePanel;
  eng::Ref<eng::Image> musicSwitch;
  eng::Ref<eng::Image> soundSwitch;
  eng::Ref<eng::SceneObject> slidingBody;
  // Captions drawn in the player's language by RefreshControls.
  eng::Ref<eng::Text> musicLabel, soundLabel, cloudSaveLabel, cloudLoadLabel, leaderboardLabel,
      achievementsLabel, languageCaption, mailCaption, howToPlayCaption, waitLabel;
  eng::Ref<HowToPlayPanel> howToPlay;  // the page the How to Play button opens over this one

  void Show();
  // The switches, every caption and the game-service buttons as they stand now.
  void RefreshControls();
  void OnMusicSwitchPressed();
  void OnSoundSwitchPressed();
  // Opens the language list in the panel's place.
  void OnLanguagePressed();
  // The language list closed without a new language: the panel is back as it was.
  void OnLanguageListClosed();
  void OnMailPressed();
  void OnHowToPlayPressed();
  // The close button: the click sounds; ignored while an operation runs.
  void OnClosePressed();
  // A press on the dim screen around the panel closes it at once.
  void OnDimPressed();
  bool IsWaiting() const;

  static SettingsPanel& Create(eng::SceneObject& canvasRoot, LanguagePanel& language);
};
