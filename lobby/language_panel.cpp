// The language list and its buttons.
#include "lobby/language_panel.h"

#include <string>

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "screens/scene_names.h"
#include "screens/widgets.h"

// Lets the player pick the display language from a list of buttons. On its first showing the panel
// builds the buttons from buttonTemplate and gives each one a language and ChooseLanguage as its
// callback. A press travels from the engine's button through OnPressed and onChosen back to the
// panel, which saves the new language and loads the lobby scene.
void LanguageButton::Offer(Language language, std::function<void(Language)> choose) {
  offeredLanguage = language;
  onChosen = std::move(choose);
  if (eng::Text* caption = widgets::FirstText(gameObject(), true)) {
    caption->text = eng::GetService<Strings>().TextIn(SI_048, language);
    caption->language = widgets::TextLanguageOf(language);
  }
}

void LanguageButton::OnPressed() {
  if (onChosen) onChosen(offeredLanguage);
}

void LanguagePanel::OnEnable() {
  if (eng::Text* t = titleLabel.get()) t->text = widgets::Localized(SI_018);
  if (languageButtons.empty()) MakeButtons();
  // Has to follow MakeButtons, because it searches languageButtons for the one to gray.
  MarkCurrentLanguage();
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

void LanguagePanel::MakeButtons() {
  eng::SceneObject* body = slidingBody.get();
  if (body == nullptr || !buttonTemplate) return;
  for (int n = kEnglish; n < kLanguageCount; ++n) {
    eng::SceneObject& copy = eng::Instantiate(buttonTemplate, &body->transform());
    copy.SetActive(true);
    LanguageButton* button = copy.GetComponent<LanguageButton>();
    if (button == nullptr) continue;
    button->Offer(static_cast<Language>(n), eng::Bind(this, &LanguagePanel::ChooseLanguage));
    languageButtons.push_back(*button);
    // The language's value sets the height: 0 lands at 287.5, 1 at 172.5 and 5 at -287.5, so
    // values 0 to 5 are centred on the body.
    copy.transform().localPosition = {0, kFirstButtonY - kButtonSpacing * static_cast<float>(n), 0};
    copy.transform().localScale = {1, 1, 1};
  }
}

// Nothing here gives a grayed button its colour back. That works because a change of language
// loads the scene again instead of marking a second button.
void LanguagePanel::MarkCurrentLanguage() {
  const Language current = widgets::PlayerLanguage();
  for (const eng::Ref<LanguageButton>& ref : languageButtons) {
    LanguageButton* button = ref.get();
    if (button == nullptr || button->offeredLanguage != current) continue;
    if (auto* image = button->GetComponent<eng::Image>()) image->color = {0.5f, 0.5f, 0.5f, 1};
    break;
  }
}

void LanguagePanel::ChooseLanguage(Language chosen) {
  PlayerData& user = eng::GetService<PlayerData>();
  if (chosen == user.record().settings.language) return;
  user.record().settings.language = chosen;
  // Saved before the scene is loaded, so the choice is already stored when the lobby arrives
  // again.
  user.SaveRecord();
  eng::LoadScene(kLobbyScene);
}

void LanguagePanel::OnClosePressed() {
  // Hidden first, so onClosed runs with the list already out of the way.
  gameObject().SetActive(false);
  if (onClosed) onClosed();
}

LanguagePanel& LanguagePanel::Create(eng::SceneObject& canvasRoot) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Panel_Language", {0, -20}, {560, 860}, true);
  auto& panel = parts.root->AddComponent<LanguagePanel>();
  parts.close->onClick.AddListener(eng::Bind(&panel, &LanguagePanel::OnClosePressed));
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  // A template here is a function that builds a fresh button under the given parent. CaptionButton
  // returns the caption, so the button object is the caption's parent. The press handler is passed
  // as nullptr and added afterwards, because it needs the LanguageButton that is attached only
  // once the object exists.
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
