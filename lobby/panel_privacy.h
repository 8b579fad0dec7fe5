// Panel_Privacy: the terms-and-privacy consent panel of a first run. It covers the lobby
// until both documents are accepted, then stores "TERMS_CHECK" and lets the lobby open.
// Each document's caption opens its address in the system's browser.
#pragma once

#include "lobby/panel_base.h"
#include "platform/ui.h"

class Panel_Privacy : public Panel_Base {
 public:
  eng::Ref<eng::Text> Text_Terms_;
  eng::Ref<eng::Text> Text_Privacy_;
  eng::Ref<eng::Text> Text_Confirm_;
  eng::Ref<eng::Toggle> Toggle_Terms_;
  eng::Ref<eng::Toggle> Toggle_Privacy_;
  eng::Ref<eng::SceneObject> BackGround_;
  eng::Ref<eng::Text> Text_Title_;

  // True exactly when "TERMS_CHECK" is absent.
  bool IsNeedShow() const;
  void Show();
  void Init();
  void OnCheck_Terms(bool ison);
  void OnCheck_Privacy(bool ison);
  // Both on: stores "ok" under "TERMS_CHECK" and opens the lobby.
  void Check();
  // Accepts both documents at once.
  void OnBTN_Confirm();
  void OnBTN_Terms_Show();
  void OnBTN_Privacy_Show();
  void OnBTN_Exit();

  // Builds the panel (inactive) under the lobby's canvas object.
  static Panel_Privacy& Create(eng::SceneObject& canvasRoot);

 private:
  bool accepted_ = false;  // "ok" stored in this showing; the lobby is opened once
};
