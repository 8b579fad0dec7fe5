// ConsentPanel: the terms-and-privacy consent panel of a first run. It covers the lobby
// until both documents are accepted, then stores "TERMS_CHECK" and lets the lobby open.
// Each document's caption opens its address in the system's browser.
#pragma once

#include <functional>

#include "platform/ui.h"
#include "screens/sliding_panel.h"

class ConsentPanel : public SlidingPanel {
 public:
  eng::Ref<eng::Text> termsLabel;
  eng::Ref<eng::Text> privacyLabel;
  eng::Ref<eng::Text> confirmCaption;
  eng::Ref<eng::Toggle> termsToggle;
  eng::Ref<eng::Toggle> privacyToggle;
  eng::Ref<eng::SceneObject> slidingBody;
  eng::Ref<eng::Text> titleLabel;
  std::function<void()> onAccepted;  // the lobby opens (wired as the scene is built)

  // True exactly when "TERMS_CHECK" is absent.
  bool IsConsentNeeded() const;
  void Show();
  // The captions in the player's language.
  void WriteCaptions();
  void OnTermsToggled(bool on);
  void OnPrivacyToggled(bool on);
  // Both on: stores "ok" under "TERMS_CHECK" and runs onAccepted.
  void AcceptWhenBothOn();
  // Accepts both documents at once.
  void OnConfirmPressed();
  void OnTermsLinkPressed();
  void OnPrivacyLinkPressed();
  // Hidden by the lobby once both are accepted (the panel has no close button).
  void Hide();

  // Builds the panel (inactive) under the lobby's canvas object.
  static ConsentPanel& Create(eng::SceneObject& canvasRoot);

 private:
  bool accepted_ = false;  // "ok" stored in this showing; the lobby is opened once
};
