// Panel_CarrotBasket: the lobby's carrot basket panel, and the one display rule every
// place that shows the basket follows: "c/30", a bar filled c/30, the highlight at 30 and
// a picture by how full the basket is.
#pragma once

#include <cstdint>
#include <string>

#include "lobby/panel_base.h"
#include "platform/ui.h"

// What the basket looks like with `count` carrots (kept to 0 ... 30).
struct Basket_Display {
  std::string countText;  // "12/30"
  float fill = 0;         // 0 ... 1
  bool full = false;      // the highlight is shown
  std::string picture;    // basket_0 (empty) ... basket_4 (full)

  static Basket_Display Of(int32_t count);
};

class Panel_CarrotBasket : public Panel_Base {
 public:
  eng::Ref<eng::Text> Text_Hint_;
  eng::Ref<eng::Text> Text_Explain_;
  eng::Ref<eng::Text> Text_Count_;
  // The fill bar (a Slider, held by its base: the slider's own `handle` field hides the
  // object handle a Ref<Slider> would be made from).
  eng::Ref<eng::Selectable> Slider_Carrot_;
  eng::Ref<eng::SceneObject> BackGround_;
  eng::Ref<eng::SceneObject> Rot_Circle_;
  eng::Ref<eng::Text> Text_Title_;
  eng::Ref<eng::Image> Image_Basket_;
  eng::Ref<eng::Text> Text_Full_;

  void Show();
  void Init();
  void Set_Rot_Circle();
  void OnBTN_Exit();

  static Panel_CarrotBasket& Create(eng::SceneObject& canvasRoot);
};
