// SettingsPanel: the lobby's settings. Music and sound switches, the language list,
// sign-in and out, cloud save and load (each asked first), the achievements and
// leaderboard screens, a mail to support and the build number. While a game-service
// operation runs, the wait box is shown and only the mail button and the plain close
// still answer.
#pragma once

#include <functional>

#include "platform/ui.h"
#include "screens/sliding_panel.h"

class LanguagePanel;

class SettingsPanel : public SlidingPanel {
 public:
  eng::Ref<eng::Text> titleLabel;
  eng::Ref<eng::Text> buildNumberLabel;
  eng::Ref<eng::SceneObject> signInButton;  // its first text is the caption
  eng::Ref<eng::SceneObject> languagePanel;
  eng::Ref<eng::Image> musicSwitch;
  eng::Ref<eng::Image> soundSwitch;
  eng::Ref<eng::Image> cloudLoadButton;
  eng::Ref<eng::Image> cloudSaveButton;
  eng::Ref<eng::Image> leaderboardButton;
  eng::Ref<eng::Image> achievementsButton;
  eng::Ref<eng::SceneObject> slidingBody;
  eng::Ref<eng::SceneObject> waitBox;
  // Captions drawn in the player's language by RefreshControls.
  eng::Ref<eng::Text> musicLabel, soundLabel, cloudSaveLabel, cloudLoadLabel, leaderboardLabel,
      achievementsLabel, languageCaption, mailCaption, waitLabel;

  void Show();
  void RefreshControls();
  void RefreshSignInButtons();
  void OnMusicSwitchPressed();
  void OnSoundSwitchPressed();
  void OnLanguagePressed();
  void OnSignInOutPressed();
  void OnCloudSavePressed();
  void OnCloudLoadPressed();
  void OnLeaderboardPressed();
  void OnAchievementsPressed();
  void OnMailPressed();
  void OnExitPressed();
  void OnClosePressed();
  void StartCloudSave();
  void StartCloudLoad();
  void OnSignInAnswered(bool result);
  void OnSignOutAnswered(bool result);
  void OnCloudSaveAnswered(bool result);
  void OnCloudLoadAnswered(bool result);
  void ReloadLobby();

  bool IsWaiting() const;

  static SettingsPanel& Create(eng::SceneObject& canvasRoot, LanguagePanel& language);

 private:
  void ShowWaitBox(bool shown);
  // Shows the wait box, then starts a sign-in whose outcome always ends the wait.
  void StartSignIn();
  // A press on a button that needs the player signed in: the click sounds, and a player not
  // yet signed in is taken to the sign-in instead. True when the button may go on.
  bool ProceedIfSignedIn();
};
