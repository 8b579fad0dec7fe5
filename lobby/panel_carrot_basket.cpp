// The basket panel and the basket's display rule.
#include "lobby/panel_carrot_basket.h"

#include <algorithm>

#include "data/const.h"
#include "data/user_data_manager.h"
#include "lobby/lobby_ui.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace {

// Turns the stored carrot count into the basket panel's look. Basket_Display::Of holds the rule,
// and both Init and Set_Rot_Circle apply it to the count read here. Create builds the objects and
// fills the panel's references; Show then refreshes the content, activates the panel and starts
// the slide.
int32_t BasketCount() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  return user.ZT_sUserInfo_->CarrotBasketCount_;
}

}  // namespace

Basket_Display Basket_Display::Of(int32_t count) {
  const int32_t max = Const::MAX_BASKET_CARROT_COUNT;
  // Limits only what is shown, the stored count stays as it is: 35 gives "30/30" and -2 gives
  // "0/30".
  const int32_t c = std::clamp(count, 0, max);
  Basket_Display d;
  d.countText = std::to_string(c) + "/" + std::to_string(max);
  d.fill = static_cast<float>(c) / static_cast<float>(max);
  d.full = c == max;
  // Empty and full have pictures of their own, the rest go by tens: 1 to 9 give 1, 10 to 19 give
  // 2, 20 to 29 give 3. So 29 is still basket_3 and 30 is basket_4.
  const int level = c == 0 ? 0 : c == max ? 4 : 1 + std::min(c / 10, 2);
  d.picture = "basket/basket_" + std::to_string(level);
  return d;
}

void Panel_CarrotBasket::Show() {
  Init();
  gameObject().SetActive(true);
  // Last, because Show_Base expects a panel that is already active and filled.
  if (eng::SceneObject* body = BackGround_.get()) Show_Base(*body);
}

void Panel_CarrotBasket::Init() {
  Set_Rot_Circle();
  const Basket_Display d = Basket_Display::Of(BasketCount());
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  if (eng::Text* t = Text_Hint_.get()) {
    t->text = std::to_string(user.ZT_sUserInfo_->HintItem_);
  }
  if (eng::Text* t = Text_Explain_.get()) t->text = lobby_ui::Lang(SI_036);
  if (eng::Text* t = Text_Count_.get()) t->text = d.countText;
  if (eng::Text* t = Text_Title_.get()) t->text = lobby_ui::Lang(SI_035);
  if (eng::Text* t = Text_Full_.get()) {
    t->text = lobby_ui::Lang(SI_037);
    t->gameObject().SetActive(d.full);
  }
  if (eng::Image* image = Image_Basket_.get()) {
    image->sprite = std::string(lobby_ui::kSprites) + d.picture;
  }
  // The reference holds the base type, so the value is reached through a cast; anything but a
  // slider is left alone.
  if (auto* slider = dynamic_cast<eng::Slider*>(Slider_Carrot_.get())) {
    slider->SetValueWithoutNotify(d.fill);
    eng::LogError("Slider_Carrot_ : " + std::to_string(slider->value()));
  }
}

// Reads the count itself, so the highlight can be refreshed without the rest of Init.
void Panel_CarrotBasket::Set_Rot_Circle() {
  if (eng::SceneObject* ring = Rot_Circle_.get()) {
    ring->SetActive(Basket_Display::Of(BasketCount()).full);
  }
}

void Panel_CarrotBasket::OnBTN_Exit() {
  eng::LogError("public void OnBTN_Exit()");
  gameObject().SetActive(false);
}

Panel_CarrotBasket& Panel_CarrotBasket::Create(eng::SceneObject& canvasRoot) {
  lobby_ui::PanelParts parts =
      lobby_ui::PanelBody(canvasRoot, "Panel_CarrotBasket", {0, 0}, {620, 820}, true);
  auto& panel = parts.root->AddComponent<Panel_CarrotBasket>();
  // The listener holds a reference and not a bare pointer, so a press that finds the panel gone
  // does nothing.
  eng::Ref<Panel_CarrotBasket> self = panel;
  parts.close->onClick.AddListener([self] {
    if (Panel_CarrotBasket* p = self.get()) p->OnBTN_Exit();
  });
  panel.BackGround_ = *parts.background;
  panel.Text_Title_ = *parts.title;
  eng::SceneObject& body = *parts.background;

  eng::Image& ring = lobby_ui::Picture(body, "Rot_Circle", "ui/ring", {0, 170}, {330, 330});
  ring.raycastTarget = false;
  // One turn in 6 seconds, 60 degrees a second. Linear easing keeps the speed even where one loop
  // joins the next. The tween is started once here; Set_Rot_Circle only shows or hides the ring.
  eng::Tweens()
      .LocalRotate(ring.transform(), {0, 0, -360}, 6.0f, eng::RotateMode::FastBeyond360)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1);
  panel.Rot_Circle_ = ring.gameObject();
  // The empty basket is a starting picture; Init replaces it with the one for the count.
  panel.Image_Basket_ = lobby_ui::Picture(body, "Basket", "basket/basket_0", {0, 170}, {256, 256});
  panel.Text_Full_ = lobby_ui::Label(body, "Text_Full", {0, 20}, {520, 50}, 34, lobby_ui::kLink);

  // The fill bar: a slider the player cannot move.
  eng::SceneObject& bar = lobby_ui::Element(body, "Slider_Carrot", {-30, -50}, {400, 40});
  eng::Image& back = lobby_ui::Picture(bar, "Back", "ui/bar_back", {0, 0}, {400, 40});
  back.type = eng::ImageType::Sliced;
  back.border = {20, 20, 20, 20};
  eng::Image& fill = lobby_ui::Picture(bar, "Fill", "ui/bar_fill", {0, 0}, {400, 40});
  fill.type = eng::ImageType::Filled;
  auto& slider = bar.AddComponent<eng::Slider>();
  slider.interactable = false;
  slider.fillImage = fill;
  panel.Slider_Carrot_ = static_cast<eng::Selectable&>(slider);
  lobby_ui::Picture(bar, "Carrot", "203_Carrot", {-215, 0}, {64, 64});
  panel.Text_Count_ = lobby_ui::Label(body, "Text_Count", {235, -50}, {120, 50}, 36);

  panel.Text_Explain_ = lobby_ui::Label(body, "Text_Explain", {0, -180}, {520, 150}, 30);
  eng::Image& hint = lobby_ui::Picture(body, "Hint", "ingame/hud_pill", {0, -320}, {200, 70});
  lobby_ui::Picture(hint.gameObject(), "Icon", "205_HitItem", {-62, 0}, {64, 64});
  panel.Text_Hint_ = lobby_ui::Label(hint.gameObject(), "Text_Hint", {26, 0}, {110, 50}, 34);
  return panel;
}
