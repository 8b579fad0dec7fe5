// Panel_Setting: the lobby's settings. Music and sound switches, the language list,
// sign-in and out, cloud save and load (each asked first), the achievements and
// leaderboard screens, a mail to support and the build number. While a game-service
// operation runs, the wait box is shown and only the mail button and the plain close
// still answer.
#pragma once

#include <functional>

#include "lobby/panel_base.h"
#include "platform/ui.h"

class Panel_Language;

class Panel_Setting : public Panel_Base {
 public:
  eng::Ref<eng::Text> Text_Title_;
  eng::Ref<eng::Text> Text_BuildNumber_;
  eng::Ref<eng::SceneObject> BTN_Login_;  // its first text is the caption
  eng::Ref<eng::SceneObject> SelectLanguagePopup_;
  eng::Ref<eng::Image> BTN_BGM_;
  eng::Ref<eng::Image> BTN_Sound_;
  eng::Ref<eng::Image> BTN_Load_;
  eng::Ref<eng::Image> BTN_Save_;
  eng::Ref<eng::Image> BTN_LeaderBoard_;
  eng::Ref<eng::Image> BTN_Achivements_;
  eng::Ref<eng::SceneObject> BackGround_;
  eng::Ref<eng::SceneObject> WaitBox_;
  // Captions drawn in the player's language by _InitUI.
  eng::Ref<eng::Text> Text_Music_, Text_Sound_, Text_Save_, Text_Load_, Text_LeaderBoard_,
      Text_Achivements_, Text_Language_, Text_Mail_, Text_Wait_;

  void Show();
  void _InitUI();
  void _Init_Button();
  void BTN_MUSIC_ON_OFF();
  void BTN_SOUND_ON_OFF();
  void BTN_LANGUAGE();
  void OnBTN_LOGIN();
  void OnBTN_Save_Data();
  void OnBTN_Load_Data();
  void OnBTN_LeaderBoard();
  void OnBTN_Achivement();
  void OnBTN_MAILTO();
  void OnBTN_Exit();
  void OnBTN_Close();
  void Save_Data();
  void Load_Data();
  void CallBack_AfterLogin(bool result);
  void CallBack_AfterLogout(bool result);
  void CallBack_SaveData(bool result);
  void CallBack_LoadData(bool result);
  void _Load_Lobby();

  bool IsWaiting() const;

  static Panel_Setting& Create(eng::SceneObject& canvasRoot, Panel_Language& language);

 private:
  void Show_Wait(bool shown);
  // Shows the wait box, then starts a sign-in whose outcome always ends the wait.
  void Start_LogIn();
  // A press on a button that needs the player signed in: the click sounds, and a player not
  // yet signed in is taken to the sign-in instead. True when the button may go on.
  bool Press_Needing_SignIn();
};
