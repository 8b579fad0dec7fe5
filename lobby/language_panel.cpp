// The language list and its buttons.
#include "lobby/language_panel.h"

#include <string>

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "screens/scene_names.h"
#include "screens/widgets.h"

void LanguageButton::Bind(Language type, LanguagePanel& panel) {
  offeredLanguage = type;
  ownerPanel = static_cast<SlidingPanel&>(panel);
  if (eng::Text* caption = widgets::FirstText(gameObject(), true)) {
    caption->text = eng::GetService<Strings>().TextIn(SI_048, type);
    caption->language = widgets::TextLanguageOf(type);
  }
}

void LanguageButton::OnPressed() {
  if (auto* panel = dynamic_cast<LanguagePanel*>(ownerPanel.get())) {
    panel->ChooseLanguage(offeredLanguage);
  }
}

void LanguagePanel::OnEnable() {
  if (eng::Text* t = titleLabel.get()) t->text = widgets::Localized(SI_018);
  if (languageButtons.empty()) MakeButtons();
  Set_Selected();
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

void LanguagePanel::MakeButtons() {
  eng::SceneObject* body = slidingBody.get();
  if (body == nullptr || !buttonTemplate) return;
  for (int t = kEnglish; t < kLanguageCount; ++t) {
    eng::SceneObject& copy = eng::Instantiate(buttonTemplate, &body->transform());
    copy.SetActive(true);
    LanguageButton* button = copy.GetComponent<LanguageButton>();
    if (button == nullptr) continue;
    button->Bind(static_cast<Language>(t), *this);
    languageButtons.push_back(*button);
    copy.transform().localPosition = {0, kFirstButtonY - kButtonSpacing * static_cast<float>(t), 0};
    copy.transform().localScale = {1, 1, 1};
  }
}

void LanguagePanel::Set_Selected() {
  const Language current = widgets::PlayerLanguage();
  for (const eng::Ref<LanguageButton>& ref : languageButtons) {
    LanguageButton* button = ref.get();
    if (button == nullptr || button->offeredLanguage != current) continue;
    if (auto* image = button->GetComponent<eng::Image>()) image->color = {0.5f, 0.5f, 0.5f, 1};
    break;
  }
}

void LanguagePanel::ChooseLanguage(Language type) {
  PlayerData& user = eng::GetService<PlayerData>();
  if (type == user.record().settings.language) return;
  user.record().settings.language = type;
  user.SaveRecord();
  eng::LoadScene(kLobbyScene);
}

void LanguagePanel::OnExitPressed() { gameObject().SetActive(false); }

LanguagePanel& LanguagePanel::Create(eng::SceneObject& canvasRoot) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Panel_Language", {0, -20}, {560, 860}, true);
  auto& panel = parts.root->AddComponent<LanguagePanel>();
  eng::Ref<LanguagePanel> self = panel;
  parts.close->onClick.AddListener([self] {
    if (LanguagePanel* p = self.get()) p->OnExitPressed();
  });
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  panel.buttonTemplate = [](eng::Transform* parent) -> eng::SceneObject& {
    eng::Text& caption =
        widgets::CaptionButton(parent->gameObject(), "LanguageButton", "ui/btn_wide_blue", {0, 0},
                               nullptr, {.style = type_scale::kBody});
    eng::SceneObject& object = caption.transform().parent()->gameObject();
    auto& language = object.AddComponent<LanguageButton>();
    object.GetComponent<eng::Button>()->onClick.AddListener(
        eng::Bind(&language, &LanguageButton::OnPressed));
    return object;
  };
  return panel;
}
