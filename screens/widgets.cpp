// The lobby's interface builders.
#include "screens/widgets.h"

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"

namespace widgets {

eng::TextLanguage TextLanguageOf(Language language) {
  switch (language) {
    case kKorean:
      return eng::TextLanguage::Korean;
    case kJapanese:
      return eng::TextLanguage::Japanese;
    case kChineseSimplified:
      return eng::TextLanguage::SimplifiedChinese;
    default:
      return eng::TextLanguage::Latin;
  }
}

Language PlayerLanguage() {
  PlayerData& user = eng::GetService<PlayerData>();
  return LanguageFromNumber(user.record().settings.language);
}

std::string Localized(StringId id) { return eng::GetService<Strings>().Text(id); }

eng::SceneObject& Element(eng::SceneObject& parent, std::string name, eng::Vec2 at,
                          eng::Vec2 size) {
  eng::SceneObject& object = eng::CreateUiObject(std::move(name), &parent.transform(), size);
  object.transform().localPosition = {at.x, at.y, 0};
  return object;
}

eng::Image& Picture(eng::SceneObject& parent, std::string name, std::string_view picture,
                    eng::Vec2 at, eng::Vec2 size) {
  eng::SceneObject& object = Element(parent, std::move(name), at, size);
  auto& image = object.AddComponent<eng::Image>();
  if (!picture.empty()) {
    image.sprite = picture.starts_with("96_PipeInGame/")
                       ? std::string(picture)
                       : std::string(kSpriteFolder) + std::string(picture);
  }
  return image;
}

eng::Text& Label(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size,
                 float fontSize, eng::Color color) {
  eng::SceneObject& object = Element(parent, std::move(name), at, size);
  auto& text = object.AddComponent<eng::Text>();
  text.fontSize = fontSize;
  text.bestFit = true;
  text.minFontSize = 14;
  text.color = color;
  text.language = TextLanguageOf(PlayerLanguage());
  return text;
}

eng::Button& PictureButton(eng::SceneObject& parent, std::string name, std::string_view picture,
                           eng::Vec2 at, eng::Vec2 size, std::function<void()> onClick) {
  eng::Image& image = Picture(parent, std::move(name), picture, at, size);
  auto& button = image.gameObject().AddComponent<eng::Button>();
  button.pressedScale = 0.94f;
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

eng::Text& CaptionButton(eng::SceneObject& parent, std::string name, std::string_view picture,
                         eng::Vec2 at, std::function<void()> onClick, float fontSize) {
  eng::Button& button =
      PictureButton(parent, std::move(name), picture, at, {280, 96}, std::move(onClick));
  // A pill with a play icon keeps its caption right of the icon.
  const bool iconLeft = picture == "ui/btn_video";
  return Label(button.gameObject(), "Caption", {iconLeft ? 30.0f : 0.0f, 2},
               {iconLeft ? 180.0f : 236.0f, 64}, fontSize, kWhite);
}

PanelParts PanelBody(eng::SceneObject& canvasRoot, std::string name, eng::Vec2 at, eng::Vec2 size,
                     bool withClose) {
  PanelParts parts;
  eng::SceneObject& root = eng::CreateUiObject(std::move(name), &canvasRoot.transform());
  root.GetComponent<eng::RectTransform>()->Stretch();
  parts.root = &root;
  eng::SceneObject& dim = eng::CreateUiObject("Dim", &root.transform());
  dim.GetComponent<eng::RectTransform>()->Stretch();
  dim.AddComponent<eng::Image>().sprite = std::string(kSpriteFolder) + "ui/dim";

  eng::SceneObject& body = Element(root, "BackGround", at, size);
  parts.background = &body;
  eng::Image& panel = Picture(body, "Panel", "ui/panel", {0, 0}, size);
  panel.type = eng::ImageType::Sliced;
  panel.border = {64, 64, 64, 64};
  Picture(body, "TitleRibbon", "ui/panel_title", {0, size.y / 2 - 10}, {480, 100});
  parts.title = &Label(body, "Title", {0, size.y / 2 - 4}, {380, 60}, 40, kWhite);
  if (withClose) {
    parts.close = &PictureButton(body, "BTN_Close", "ui/btn_close",
                                 {size.x / 2 - 30, size.y / 2 - 30}, {80, 80}, nullptr);
  }
  root.SetActive(false);
  return parts;
}

eng::Text* FirstText(eng::SceneObject& object, bool includeInactive) {
  return object.GetComponentInChildren<eng::Text>(includeInactive);
}

}  // namespace widgets
