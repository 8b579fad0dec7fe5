// Root_Setting: the game scene's settings panel, sliding in from above: a music switch and
// a sound switch, each kept in the player record and saved the moment it is pressed.
#pragma once

#include "lobby/panel_base.h"
#include "platform/ui.h"

class Root_Setting : public Panel_Base {
 public:
  static constexpr const char* kMusicOn = "96_PipeInGame/set_Button_Togle_Bgm";
  static constexpr const char* kMusicOff = "96_PipeInGame/set_Button_Togle_Bgm_disable";
  static constexpr const char* kSoundOn = "96_PipeInGame/set_Button_Togle_Sound";
  static constexpr const char* kSoundOff = "96_PipeInGame/set_Button_Togle_Sound_disable";

  eng::Ref<eng::Text> Text_Title_;
  eng::Ref<eng::Image> BTN_BGM_;
  eng::Ref<eng::Image> BTN_Sound_;
  eng::Ref<eng::SceneObject> BackGround_;
  eng::Ref<eng::Text> Text_Music_;
  eng::Ref<eng::Text> Text_Sound_;

  void Show();
  void _InitUI();
  void BTN_SOUND_ON_OFF();
  // Music on starts BGM_1 from its beginning; off stops it at once.
  void BTN_MUSIC_ON_OFF();
  void OnBTN_Exit();

  // Builds the panel, inactive, under the scene's interface canvas.
  static Root_Setting& Create(eng::SceneObject& canvasRoot);
};
