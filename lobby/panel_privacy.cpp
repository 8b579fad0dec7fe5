// The consent panel: its layout, the two switches and the documents' links.
#include "lobby/panel_privacy.h"

#include "data/pp_key.h"
#include "lobby/lobby_manager.h"
#include "lobby/lobby_settings.h"
#include "lobby/lobby_ui.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"

namespace {

// Asks for consent to two documents and opens the lobby once both are agreed to. The two switches
// and the confirm button all end in Check, which stores the answer and calls the lobby, while
// accepted_ limits that to once per showing. IsNeedShow reads the stored key back. The captions
// open their documents through this function, which only logs a failure, so the consent itself
// does not depend on it.
void OpenDocument(const char* address) {
  eng::System* system = eng::GetEngine().system();
  if (system == nullptr || !system->OpenURL(address)) {
    eng::LogError(std::string("consent: could not open ") + address);
  }
}

}  // namespace

bool Panel_Privacy::IsNeedShow() const {
  eng::Preferences* store = eng::GetEngine().preferences();
  // Without a preferences store nothing can prove an earlier consent, so the panel is asked for.
  return store == nullptr || !store->HasKey(PP_KEY::TERMS_CHECK);
}

void Panel_Privacy::Show() {
  gameObject().SetActive(true);
  // Cleared for every showing; left true, Check would return early and not open the lobby.
  accepted_ = false;
  Init();
  if (eng::SceneObject* body = BackGround_.get()) Show_Base(*body);
}

void Panel_Privacy::Init() {
  if (eng::Text* t = Text_Terms_.get()) t->text = lobby_ui::Lang(SI_050);
  if (eng::Text* t = Text_Privacy_.get()) t->text = lobby_ui::Lang(SI_051);
  if (eng::Text* t = Text_Confirm_.get()) t->text = lobby_ui::Lang(SI_005);
  if (eng::Text* t = Text_Title_.get()) t->text = lobby_ui::Lang(SI_065);
}

// The new value is ignored: Check reads both switches itself, so the order they are turned on in
// does not matter.
void Panel_Privacy::OnCheck_Terms(bool) { Check(); }
void Panel_Privacy::OnCheck_Privacy(bool) { Check(); }

void Panel_Privacy::Check() {
  eng::Toggle* terms = Toggle_Terms_.get();
  eng::Toggle* privacy = Toggle_Privacy_.get();
  // A missing switch counts as not agreed.
  if (terms == nullptr || privacy == nullptr || !terms->isOn() || !privacy->isOn()) return;
  if (accepted_) return;  // the second switch's own notice during OnBTN_Confirm
  // Set before the storing and the call to the lobby, so a further Check in the same showing stops
  // at the test above.
  accepted_ = true;
  if (eng::Preferences* store = eng::GetEngine().preferences()) {
    if (!store->SetString(PP_KEY::TERMS_CHECK, "ok")) {
      eng::LogError("consent: \"TERMS_CHECK\" could not be stored; asked again next start");
    }
  }
  // Reached even when the store is absent or refuses the value: the player gets in now and is
  // asked again later.
  if (Lobby_Manager* lobby = Lobby_Manager::GetInst()) lobby->Show_Lobby_Buttons();
}

// Turning a switch on can run Check through its listener. With both off, the first finds the other
// still off, the second completes the consent, and the last call stops at accepted_. That call is
// needed when both switches were already on and no change is reported.
void Panel_Privacy::OnBTN_Confirm() {
  if (eng::Toggle* t = Toggle_Terms_.get()) t->SetIsOn(true);
  if (eng::Toggle* t = Toggle_Privacy_.get()) t->SetIsOn(true);
  Check();
}

void Panel_Privacy::OnBTN_Terms_Show() { OpenDocument(Lobby_Settings::TERMS_URL_); }
void Panel_Privacy::OnBTN_Privacy_Show() { OpenDocument(Lobby_Settings::PRIVACY_URL_); }

// Hides the panel without storing anything, so closing is not consent.
void Panel_Privacy::OnBTN_Exit() { gameObject().SetActive(false); }

Panel_Privacy& Panel_Privacy::Create(eng::SceneObject& canvasRoot) {
  lobby_ui::PanelParts parts =
      lobby_ui::PanelBody(canvasRoot, "Panel_Privacy", {0, 0}, {640, 640}, false);
  auto& panel = parts.root->AddComponent<Panel_Privacy>();
  eng::Ref<Panel_Privacy> self = panel;
  panel.BackGround_ = *parts.background;
  panel.Text_Title_ = *parts.title;
  eng::SceneObject& body = *parts.background;

  // Builds one document's row, the switch and its link. The handlers come in as member pointers,
  // so both rows share this code.
  auto row = [&](const char* name, float y, void (Panel_Privacy::*onCheck)(bool),
                 void (Panel_Privacy::*onLink)()) -> std::pair<eng::Toggle*, eng::Text*> {
    eng::Image& box =
        lobby_ui::Picture(body, std::string("Toggle_") + name, "ui/check_off", {-230, y}, {72, 72});
    auto& toggle = box.gameObject().AddComponent<eng::Toggle>();
    eng::Image& mark =
        lobby_ui::Picture(box.gameObject(), "Check", "ui/check_on", {0, 0}, {72, 72});
    // The mark covers the whole box at the same 72 x 72 size, so it must leave presses to the box.
    mark.raycastTarget = false;
    toggle.checkGraphic = mark;
    toggle.onValueChanged.AddListener(eng::Bind(self, onCheck));
    // The caption is the document's link: a press opens it, the box beside it agrees.
    eng::Button& link = lobby_ui::PictureButton(body, std::string("Link_") + name, "", {50, y},
                                                {440, 110}, eng::Bind(self, onLink));
    // Fully transparent: the image serves as the press area, and only the caption and underline
    // are seen.
    link.GetComponent<eng::Image>()->color = {1, 1, 1, 0};
    eng::Text& caption =
        lobby_ui::Label(link.gameObject(), "Caption", {0, 0}, {430, 104}, 34, lobby_ui::kLink);
    caption.alignment = eng::TextAnchor::MiddleLeft;
    lobby_ui::Picture(link.gameObject(), "Underline", "", {0, -50}, {430, 3}).color = {
        lobby_ui::kLink.r, lobby_ui::kLink.g, lobby_ui::kLink.b, 0.5f};
    return {&toggle, &caption};
  };
  // The rows lie 150 apart and each link is 110 high, which leaves 40 between the two press areas.
  auto [terms, termsText] =
      row("Terms", 130, &Panel_Privacy::OnCheck_Terms, &Panel_Privacy::OnBTN_Terms_Show);
  auto [privacy, privacyText] =
      row("Privacy", -20, &Panel_Privacy::OnCheck_Privacy, &Panel_Privacy::OnBTN_Privacy_Show);
  panel.Toggle_Terms_ = *terms;
  panel.Toggle_Privacy_ = *privacy;
  panel.Text_Terms_ = *termsText;
  panel.Text_Privacy_ = *privacyText;
  panel.Text_Confirm_ =
      lobby_ui::CaptionButton(body, "BTN_Confirm", "ui/btn_wide_green", {0, -200}, [self] {
        if (Panel_Privacy* p = self.get()) p->OnBTN_Confirm();
      });
  return panel;
}
