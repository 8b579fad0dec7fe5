// BasketPanel: the lobby's carrot basket panel: the basket as BasketLook shows it, the hint
// count and what the basket is for.
#pragma once

#include "platform/ui.h"
#include "screens/basket_look.h"
#include "screens/sliding_panel.h"

class BasketPanel : public SlidingPanel {
 public:
  eng::Ref<eng::Text> hintCountLabel;
  eng::Ref<eng::Text> explanationLabel;
  eng::Ref<eng::Text> countLabel;
  // The fill bar (a Slider, held by its base: the slider's own `handle` field hides the
  // object handle a Ref<Slider> would be made from).
  eng::Ref<eng::Selectable> carrotBar;
  eng::Ref<eng::SceneObject> slidingBody;
  eng::Ref<eng::SceneObject> fullBasketRing;
  eng::Ref<eng::Text> titleLabel;
  eng::Ref<eng::Image> basketPicture;
  eng::Ref<eng::Text> fullLabel;

  void Show();
  // The counts, the basket picture and the texts in the player's language.
  void RefreshContents();
  void UpdateFullBasketRing();
  void OnClosePressed();

  static BasketPanel& Create(eng::SceneObject& canvasRoot);
};
