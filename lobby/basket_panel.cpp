// The basket panel.
#include "lobby/basket_panel.h"

#include <algorithm>

#include "data/player_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "screens/widgets.h"

namespace {

// Builds the basket panel in code and fills it from the player's record. Create makes the widgets
// and stores references to them; Show refreshes the contents before it activates the panel, then
// slides the body in. What depends on the carrot count goes through BasketLook, so the ring,
// picture, bar and texts follow one rule for a full basket.
int32_t BasketCount() {
  PlayerData& user = eng::GetService<PlayerData>();
  return user.record().basketCarrots;
}

}  // namespace

void BasketPanel::Show() {
  RefreshContents();
  gameObject().SetActive(true);
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

// Can be called again at any time: each widget reference is checked on its own, so a missing one
// leaves the others updated.
void BasketPanel::RefreshContents() {
  UpdateFullBasketRing();
  const BasketLook look = BasketLook::Of(BasketCount());
  PlayerData& user = eng::GetService<PlayerData>();
  if (eng::Text* t = hintCountLabel.get()) {
    t->text = std::to_string(user.record().hints);
  }
  if (eng::Text* t = explanationLabel.get()) t->text = widgets::Localized(SI_036);
  if (eng::Text* t = countLabel.get()) t->text = look.countText;
  if (eng::Text* t = titleLabel.get()) t->text = widgets::Localized(SI_035);
  if (eng::Text* t = fullLabel.get()) {
    t->text = widgets::Localized(SI_037);
    // The text is set even while the label is hidden, so it is ready once the basket is full.
    t->gameObject().SetActive(look.full);
  }
  if (eng::Image* image = basketPicture.get()) {
    image->sprite = widgets::PicturePath(look.picture);
  }
  // The cast recovers the slider from its base type. It gives null for an empty reference as well
  // as for another kind of widget, so one test covers both.
  if (auto* slider = dynamic_cast<eng::Slider*>(carrotBar.get())) {
    slider->SetValueWithoutNotify(look.fill);
  }
}

void BasketPanel::UpdateFullBasketRing() {
  if (eng::SceneObject* ring = fullBasketRing.get()) {
    ring->SetActive(BasketLook::Of(BasketCount()).full);
  }
}

void BasketPanel::OnClosePressed() { gameObject().SetActive(false); }

// The close button, background and title from PanelBody are dereferenced unchecked, so it must
// supply all three.
BasketPanel& BasketPanel::Create(eng::SceneObject& canvasRoot) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Panel_CarrotBasket", {0, 0}, {620, 820}, true);
  auto& panel = parts.root->AddComponent<BasketPanel>();
  parts.close->onClick.AddListener(eng::Bind(&panel, &BasketPanel::OnClosePressed));
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  // The widgets below hang on the same object that Show slides in, so they move together with the
  // background.
  eng::SceneObject& body = *parts.background;

  // Shares the position {0, 170} with the basket picture; at 330 against 256 wide, it shows around
  // it.
  panel.fullBasketRing =
      widgets::TurningRing(body, "Rot_Circle", {0, 170}, {330, 330}).gameObject();
  panel.basketPicture = widgets::Picture(body, "Basket", "basket/basket_0", {0, 170}, {256, 256});
  panel.fullLabel = widgets::Label(body, "Text_Full", {0, 20}, {520, 50}, type_scale::kButton,
                                   widgets::kLinkColor);

  // The fill bar: a slider the player cannot move.
  eng::SceneObject& bar = widgets::Element(body, "Slider_Carrot", {-30, -50}, {400, 40});
  widgets::SlicedPicture(bar, "Back", "ui/bar_back", {0, 0}, {400, 40}, 20);
  eng::Image& fill = widgets::Picture(bar, "Fill", "ui/bar_fill", {0, 0}, {400, 40});
  fill.type = eng::ImageType::Filled;
  auto& slider = bar.AddComponent<eng::Slider>();
  slider.interactable = false;
  // Ties the filled image to the slider, so the value set in RefreshContents becomes the visible
  // length of the bar.
  slider.fillImage = fill;
  panel.carrotBar = static_cast<eng::Selectable&>(slider);
  widgets::Picture(bar, "Carrot", "203_Carrot", {-215, 0}, {64, 64});
  panel.countLabel = widgets::Label(body, "Text_Count", {235, -50}, {120, 50}, type_scale::kBody);

  panel.explanationLabel =
      widgets::Label(body, "Text_Explain", {0, -180}, {520, 150}, type_scale::kCaption);
  panel.hintCountLabel =
      *widgets::CounterPill(body, {"Hint", "Icon", "Text_Hint"}, {0, -320}).count;
  return panel;
}
