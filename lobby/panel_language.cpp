// The language list and its buttons.
#include "lobby/panel_language.h"

#include <string>

#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "lobby/lobby_manager.h"
#include "lobby/lobby_ui.h"
#include "platform/engine.h"

// Builds the language list, marks the current language and acts on a choice. Activating the panel
// is enough to show it: OnEnable makes the buttons if there are none, marks one and starts the
// slide. A button keeps its language and its panel from Set_Info, and a press hands that language
// to OnChange_Language.
void LanguageButton::Set_Info(ZT_eLocalizeType type, Panel_Language& Panel) {
  ZT_eLocalizeType_ = type;
  Panel_Language_ = static_cast<Panel_Base&>(Panel);
  if (eng::Text* caption = lobby_ui::FirstText(gameObject(), true)) {
    caption->text = eng::GetService<String_Manager>().GetLangString(SI_048, type);
    // Set along with the text, because the caption is in the button's language and not in the
    // player's.
    caption->language = lobby_ui::TextLanguageOf(type);
  }
}

void LanguageButton::OnBTN_Click() {
  if (auto* panel = dynamic_cast<Panel_Language*>(Panel_Language_.get())) {
    panel->OnChange_Language(ZT_eLocalizeType_);
  }
}

void Panel_Language::OnEnable() {
  if (eng::Text* t = Text_Tile_.get()) t->text = lobby_ui::Lang(SI_018);
  // If Make_Buttons had to give up, the list is still empty and the next showing tries again.
  if (LanguageButton_List_.empty()) Make_Buttons();
  // After Make_Buttons, since it looks through the list that call fills.
  Set_Selected();
  if (eng::SceneObject* body = BackGround_.get()) Show_Base(*body);
}

void Panel_Language::Make_Buttons() {
  eng::SceneObject* body = BackGround_.get();
  if (body == nullptr || !LanguageButton_Template_) return;
  // Relies on the languages being consecutive values from Eng up; COUNT is the end mark and gets
  // no button.
  for (int t = Eng; t < COUNT; ++t) {
    eng::SceneObject& copy = eng::Instantiate(LanguageButton_Template_, &body->transform());
    copy.SetActive(true);
    LanguageButton* button = copy.GetComponent<LanguageButton>();
    if (button == nullptr) continue;
    button->Set_Info(static_cast<ZT_eLocalizeType>(t), *this);
    LanguageButton_List_.push_back(*button);
    // The language's value is its row: 0 lies at 287.5 and 5 at 287.5 - 5 * 115 = -287.5, so six
    // rows are centred on the body.
    copy.transform().localPosition = {0, kTopY - kStepY * static_cast<float>(t), 0};
    copy.transform().localScale = {1, 1, 1};
  }
}

// Grays one button and gives none its colour back. That is enough because OnChange_Language loads
// the scene again after a change.
void Panel_Language::Set_Selected() {
  const ZT_eLocalizeType current = lobby_ui::PlayerLanguage();
  for (const eng::Ref<LanguageButton>& ref : LanguageButton_List_) {
    LanguageButton* button = ref.get();
    if (button == nullptr || button->ZT_eLocalizeType_ != current) continue;
    if (auto* image = button->GetComponent<eng::Image>()) image->color = {0.5f, 0.5f, 0.5f, 1};
    break;
  }
}

void Panel_Language::OnChange_Language(ZT_eLocalizeType type) {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  if (type == user.ZT_sUserInfo_->sConfig.eLanguage) return;
  user.ZT_sUserInfo_->sConfig.eLanguage = type;
  // Stored and saved before the scene is loaded, so the new lobby's labels find the new language.
  user.SaveFile();
  eng::LoadScene(Lobby_Manager::kSceneName);
}

void Panel_Language::OnBTN_Exit() { gameObject().SetActive(false); }

Panel_Language& Panel_Language::Create(eng::SceneObject& canvasRoot) {
  lobby_ui::PanelParts parts =
      lobby_ui::PanelBody(canvasRoot, "Panel_Language", {0, -20}, {560, 860}, true);
  auto& panel = parts.root->AddComponent<Panel_Language>();
  eng::Ref<Panel_Language> self = panel;
  parts.close->onClick.AddListener([self] {
    if (Panel_Language* p = self.get()) p->OnBTN_Exit();
  });
  panel.BackGround_ = *parts.background;
  panel.Text_Tile_ = *parts.title;
  // A function that builds one button under the given parent. Make_Buttons needs the
  // LanguageButton component added here, as a copy without one is not listed.
  panel.LanguageButton_Template_ = [](eng::Transform* parent) -> eng::SceneObject& {
    eng::SceneObject& object = eng::CreateUiObject("LanguageButton", parent, {280, 96});
    object.AddComponent<eng::Image>().sprite = std::string(lobby_ui::kSprites) + "ui/btn_wide_blue";
    auto& button = object.AddComponent<eng::Button>();
    button.pressedScale = 0.94f;
    auto& language = object.AddComponent<LanguageButton>();
    // Refers to this copy's own component, so each button reports its own language.
    eng::Ref<LanguageButton> ref = language;
    button.onClick.AddListener([ref] {
      if (LanguageButton* b = ref.get()) b->OnBTN_Click();
    });
    lobby_ui::Label(object, "Caption", {0, 2}, {236, 64}, 36, lobby_ui::kWhite);
    return object;
  };
  return panel;
}
