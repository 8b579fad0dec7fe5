// The how-to-play page: its layout, its texts and the key that opens it.
#include "screens/how_to_play_panel.h"

#include <string>

#include "data/string_id.h"
#include "platform/engine.h"
#include "screens/how_to_play_demo.h"
#include "screens/player_text.h"
#include "screens/type_scale.h"
#include "screens/widgets.h"

namespace {

constexpr eng::Vec2 kPageSize{680, 1080};
constexpr float kPageY = 0;  // in the middle of the safe area, below the banner's strip

struct Paragraph {
  const char* name;
  StringId text;
  eng::Vec2 at;
  eng::Vec2 size;
};
// The rules beside their pictures, then the controls and the helpers, top to bottom.
constexpr Paragraph kParagraphs[] = {
    {"Text_Classic", SI_072, {105, 375}, {400, 190}},
    {"Text_Rotation", SI_073, {105, 180}, {400, 160}},
    {"Text_Mouse", SI_074, {0, 10}, {600, 150}},
    {"Text_Keys", SI_075, {0, -165}, {600, 180}},
    {"Text_Helpers", SI_076, {45, -390}, {510, 250}},
};

}  // namespace

void HowToPlayPanel::Show() {
  gameObject().SetActive(true);
  if (eng::Text* title = titleLabel.get()) title->text = widgets::Localized(SI_071);
  for (size_t k = 0; k < paragraphs.size(); ++k) {
    if (eng::Text* text = paragraphs[k].get()) text->text = widgets::Localized(kParagraphs[k].text);
  }
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

void HowToPlayPanel::OnClosePressed() { gameObject().SetActive(false); }

HowToPlayPanel& HowToPlayPanel::Create(eng::SceneObject& canvasRoot) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Panel_HowToPlay", {0, kPageY}, kPageSize, true);
  auto& panel = parts.root->AddComponent<HowToPlayPanel>();
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  parts.close->onClick.AddListener(eng::Bind(&panel, &HowToPlayPanel::OnClosePressed));
  eng::SceneObject& body = *parts.background;

  HowToPlayDemo::Create(body, {-205, 405}, false);
  HowToPlayDemo::Create(body, {-205, 180}, true);
  for (const Paragraph& p : kParagraphs) {
    eng::Text& text = widgets::Label(body, p.name, p.at, p.size, type_scale::kSmall);
    text.wrap = true;
    panel.paragraphs.push_back(text);
  }
  // The helpers' own pictures, as the lobby shows them.
  const char* helpers[] = {"ui/btn_spin", "ui/btn_basket", "205_HitItem"};
  for (int k = 0; k < 3; ++k) {
    widgets::Picture(body, std::string("Icon_") + std::to_string(k), helpers[k],
                     {-260, -305 - 70 * static_cast<float>(k)}, {64, 64})
        .raycastTarget = false;
  }

  canvasRoot.AddComponent<HowToPlayKey>().panel = panel;
  return panel;
}

void HowToPlayKey::Update() {
  eng::Input* input = eng::GetEngine().input();
  HowToPlayPanel* page = panel.get();
  if (!input || !page || !input->GetChordDown("F1")) return;
  input->UseKey("F1");
  if (page->gameObject().activeSelf()) return;
  page->transform().SetAsLastSibling();  // over whatever panel is open
  page->Show();
}
