// AccountButtons: the settings panel's game-service buttons: sign in or out, save to and
// load from the cloud (each asked first), and the leaderboard and achievements screens,
// which need the player signed in. While an operation runs the wait box is up and these
// buttons, and the panel's own, ignore presses; every operation ends the wait.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class AccountButtons : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> signInButton;  // its first text is the caption
  eng::Ref<eng::Image> cloudSaveButton;
  eng::Ref<eng::Image> cloudLoadButton;
  eng::Ref<eng::Image> leaderboardButton;
  eng::Ref<eng::Image> achievementsButton;
  eng::Ref<eng::SceneObject> waitBox;

  // The sign-in caption and the buttons' pictures for the signed-in state.
  void Refresh();
  bool IsWaiting() const;

  void OnSignInOutPressed();
  void OnCloudSavePressed();
  void OnCloudLoadPressed();
  void OnLeaderboardPressed();
  void OnAchievementsPressed();

  void OnSignInAnswered(bool result);
  void OnSignOutAnswered(bool result);
  void OnCloudSaveAnswered(bool result);
  void OnCloudLoadAnswered(bool result);

 private:
  void ShowWaitBox(bool shown);
  // Shows the wait box, then starts a sign-in whose outcome always ends the wait.
  void StartSignIn();
  // A press on a button that needs the player signed in: the click sounds, and a player not
  // yet signed in is taken to the sign-in instead. True when the button may go on.
  bool ProceedIfSignedIn();
  void StartCloudSave();
  void StartCloudLoad();
};

// The path of a settings button's picture, dimmed ("_disable") while it is off.
std::string SwitchPicturePath(const char* name, bool on);
