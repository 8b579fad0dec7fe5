// The consent panel: its layout, the two switches and the documents' links.
#include "lobby/consent_panel.h"

#include "data/pref_keys.h"
#include "lobby/lobby_addresses.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"
#include "screens/widgets.h"

namespace {

// Both a missing system object and a refused OpenURL end in the same warning, and nothing on the
// panel changes. The null test comes first, so OpenURL is never called through a null pointer.
void OpenDocument(const char* address) {
  eng::System* system = eng::GetEngine().system();
  if (system == nullptr || !system->OpenURL(address)) {
    eng::LogWarning(std::string("the consent panel could not open ") + address);
  }
}

}  // namespace

bool ConsentPanel::IsConsentNeeded() const {
  eng::Preferences* store = eng::GetEngine().preferences();
  // Only the key's presence counts; its value is not read. Without a preference store the answer
  // is true, so the player is asked rather than let past.
  return store == nullptr || !store->HasKey(PrefKeys::kConsentGiven);
}

void ConsentPanel::Show() {
  gameObject().SetActive(true);
  // Cleared for each showing, since AcceptWhenBothOn returns early while it is set and would never
  // run onAccepted again.
  accepted_ = false;
  WriteCaptions();
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

void ConsentPanel::WriteCaptions() {
  if (eng::Text* t = termsLabel.get()) t->text = widgets::Localized(SI_050);
  if (eng::Text* t = privacyLabel.get()) t->text = widgets::Localized(SI_051);
  if (eng::Text* t = confirmCaption.get()) t->text = widgets::Localized(SI_005);
  if (eng::Text* t = titleLabel.get()) t->text = widgets::Localized(SI_065);
}

void ConsentPanel::OnTermsToggled(bool) { AcceptWhenBothOn(); }
void ConsentPanel::OnPrivacyToggled(bool) { AcceptWhenBothOn(); }

// Every way of agreeing ends here: either switch changing, or the confirm button. One switch on is
// not enough, and a missing switch counts as not agreed.
void ConsentPanel::AcceptWhenBothOn() {
  eng::Toggle* terms = termsToggle.get();
  eng::Toggle* privacy = privacyToggle.get();
  if (terms == nullptr || privacy == nullptr || !terms->isOn() || !privacy->isOn()) return;
  if (accepted_) return;  // the second switch's own notice during OnConfirmPressed
  // Set before onAccepted runs, so a further call in the same showing stops at the check above and
  // the lobby is opened once.
  accepted_ = true;
  if (eng::Preferences* store = eng::GetEngine().preferences()) {
    // A failed write does not hold the player back: onAccepted still runs below, and the key stays
    // absent.
    if (!store->SetString(PrefKeys::kConsentGiven, "ok")) {
      eng::LogError("the consent could not be stored; it is asked again on the next start");
    }
  }
  if (onAccepted) onAccepted();
}

void ConsentPanel::OnConfirmPressed() {
  if (eng::Toggle* t = termsToggle.get()) t->SetIsOn(true);
  if (eng::Toggle* t = privacyToggle.get()) t->SetIsOn(true);
  // With both switches off, the first one's notice finds the other still off, and the second one's
  // notice accepts; this call then returns at accepted_. With both already on it covers the case
  // where setting them again changes nothing.
  AcceptWhenBothOn();
}

void ConsentPanel::OnTermsLinkPressed() { OpenDocument(LobbyAddresses::kTermsUrl); }
void ConsentPanel::OnPrivacyLinkPressed() { OpenDocument(LobbyAddresses::kPrivacyUrl); }

void ConsentPanel::Hide() { gameObject().SetActive(false); }

ConsentPanel& ConsentPanel::Create(eng::SceneObject& canvasRoot) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Panel_Privacy", {0, 0}, {640, 640}, false);
  auto& panel = parts.root->AddComponent<ConsentPanel>();
  // The handlers hold this Ref instead of a plain pointer, so the confirm handler can check that
  // the panel still exists before calling it.
  eng::Ref<ConsentPanel> self = panel;
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  eng::SceneObject& body = *parts.background;

  // Builds one document's row at height y and returns its switch and caption for the panel to
  // keep. The rows sit at 130 and -20, so 150 apart; with links 110 high, 40 units stay free
  // between them and a press cannot hit both.
  auto row = [&](const char* name, float y, void (ConsentPanel::*onToggle)(bool),
                 void (ConsentPanel::*onLink)()) -> std::pair<eng::Toggle*, eng::Text*> {
    eng::Image& box =
        widgets::Picture(body, std::string("Toggle_") + name, "ui/check_off", {-230, y}, {72, 72});
    auto& toggle = box.gameObject().AddComponent<eng::Toggle>();
    eng::Image& mark = widgets::Picture(box.gameObject(), "Check", "ui/check_on", {0, 0}, {72, 72});
    // The check mark covers the whole box, so it must not catch presses meant for the switch
    // beneath it.
    mark.raycastTarget = false;
    toggle.checkGraphic = mark;
    toggle.onValueChanged.AddListener(eng::Bind(self, onToggle));
    // The caption is the document's link: a press opens it, the box beside it agrees.
    eng::Button& link = widgets::PictureButton(body, std::string("Link_") + name, "", {50, y},
                                               {440, 110}, eng::Bind(self, onLink));
    // Alpha 0 hides the button's picture while its 440 by 110 area goes on taking presses.
    link.GetComponent<eng::Image>()->color = {1, 1, 1, 0};
    eng::Text& caption = widgets::Label(link.gameObject(), "Caption", {0, 0}, {430, 104},
                                        type_scale::kButton, widgets::kLinkColor);
    caption.alignment = eng::TextAnchor::MiddleLeft;
    widgets::Picture(link.gameObject(), "Underline", "", {0, -50}, {430, 3}).color = {
        widgets::kLinkColor.r, widgets::kLinkColor.g, widgets::kLinkColor.b, 0.5f};
    return {&toggle, &caption};
  };
  auto [terms, termsText] =
      row("Terms", 130, &ConsentPanel::OnTermsToggled, &ConsentPanel::OnTermsLinkPressed);
  auto [privacy, privacyText] =
      row("Privacy", -20, &ConsentPanel::OnPrivacyToggled, &ConsentPanel::OnPrivacyLinkPressed);
  panel.termsToggle = *terms;
  panel.privacyToggle = *privacy;
  panel.termsLabel = *termsText;
  panel.privacyLabel = *privacyText;
  panel.confirmCaption =
      widgets::CaptionButton(body, "BTN_Confirm", "ui/btn_wide_green", {0, -200}, [self] {
        if (ConsentPanel* p = self.get()) p->OnConfirmPressed();
      });
  return panel;
}
