// InGameSettingsPanel: the game scene's settings panel, sliding in from above: a music switch and
// a sound switch, each kept in the player record and saved the moment it is pressed.
#pragma once

#include "platform/ui.h"
#include "screens/sliding_panel.h"

class InGameSettingsPanel : public SlidingPanel {
 public:
  static constexpr const char* kMusicOn = "96_PipeInGame/set_Button_Togle_Bgm";
  static constexpr const char* kMusicOff = "96_PipeInGame/set_Button_Togle_Bgm_disable";
  static constexpr const char* kSoundOn = "96_PipeInGame/set_Button_Togle_Sound";
  static constexpr const char* kSoundOff = "96_PipeInGame/set_Button_Togle_Sound_disable";

  eng::Ref<eng::Text> titleLabel;
  eng::Ref<eng::Image> musicSwitch;
  eng::Ref<eng::Image> soundSwitch;
  eng::Ref<eng::SceneObject> slidingBody;
  eng::Ref<eng::Text> musicLabel;
  eng::Ref<eng::Text> soundLabel;

  void Show();
  void RefreshControls();
  void OnSoundSwitchPressed();
  // Music on starts BGM_1 from its beginning; off stops it at once.
  void OnMusicSwitchPressed();
  void OnClosePressed();

  // Builds the panel, inactive, under the scene's interface canvas.
  static InGameSettingsPanel& Create(eng::SceneObject& canvasRoot);
};
