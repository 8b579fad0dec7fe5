// LanguagePanel: the list of the six display languages, each button named in its own
// language. Choosing another language stores it and loads the lobby again, so every
// label is drawn anew in it.
#pragma once

#include <functional>
#include <vector>

#include "data/language.h"
#include "platform/ui.h"
#include "screens/sliding_panel.h"

class LanguageButton : public eng::Component {
 public:
  Language offeredLanguage = kEnglish;
  std::function<void(Language)> onChosen;  // the list's choice (wired by the list)

  // Offers `language`, named in itself; a press hands it to `choose`.
  void Offer(Language language, std::function<void(Language)> choose);
  void OnPressed();
};

class LanguagePanel : public SlidingPanel {
 public:
  static constexpr float kFirstButtonY = 287.5f, kButtonSpacing = 115;

  eng::Ref<eng::Text> titleLabel;
  eng::Template buttonTemplate;
  eng::Ref<eng::SceneObject> slidingBody;
  std::vector<eng::Ref<LanguageButton>> languageButtons;
  std::function<void()> onClosed;  // after the close button (the settings come back)

  // Each time the list is shown: title, buttons (made once), the current one grayed, slide.
  void OnEnable() override;
  void MakeButtons();
  // Grays the button of the language in use.
  void MarkCurrentLanguage();
  // Another language: store it, save, reload the lobby. The same one: nothing.
  void ChooseLanguage(Language chosen);
  // Closes the list and runs onClosed.
  void OnClosePressed();

  static LanguagePanel& Create(eng::SceneObject& canvasRoot);
};
