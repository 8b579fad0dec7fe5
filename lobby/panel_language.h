// Panel_Language: the list of the six display languages, each button named in its own
// language. Choosing another language stores it and loads the lobby again, so every
// label is drawn anew in it.
#pragma once

#include <vector>

#include "data/localize_type.h"
#include "lobby/panel_base.h"
#include "platform/ui.h"

class Panel_Language;

class LanguageButton : public eng::Component {
 public:
  ZT_eLocalizeType ZT_eLocalizeType_ = Eng;
  eng::Ref<Panel_Base> Panel_Language_;  // always a Panel_Language

  // Stores both and names the button in its own language.
  void Set_Info(ZT_eLocalizeType type, Panel_Language& Panel);
  void OnBTN_Click();
};

class Panel_Language : public Panel_Base {
 public:
  static constexpr float kTopY = 287.5f, kStepY = 115;

  eng::Ref<eng::Text> Text_Tile_;
  eng::Template LanguageButton_Template_;
  eng::Ref<eng::SceneObject> BackGround_;
  std::vector<eng::Ref<LanguageButton>> LanguageButton_List_;

  // Each time the list is shown: title, buttons (made once), the current one grayed, slide.
  void OnEnable() override;
  void Make_Buttons();
  void Set_Selected();
  // Another language: store it, save, reload the lobby. The same one: nothing.
  void OnChange_Language(ZT_eLocalizeType type);
  void OnBTN_Exit();

  static Panel_Language& Create(eng::SceneObject& canvasRoot);
};
