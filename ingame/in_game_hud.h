// InGameHud: the counters over the board: the stage number, the carrots in the basket (with
// the ring that turns round a full basket) and the hint items, in the player's language.
#pragma once

#include <optional>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

class InGameHud : public eng::Component {
 public:
  eng::Ref<eng::Canvas> interfaceCanvas;
  eng::Ref<eng::SceneObject> fullBasketRing;
  eng::Ref<eng::Text> carrotCounter;
  eng::Ref<eng::Text> stageLabel;
  eng::Ref<eng::Text> stageCaption;
  eng::Ref<eng::Text> hintCounter;

  void RefreshLabels();
  // The stage pill's caption and number on one line at one size, a space apart and centred:
  // a long caption ("Уровень", "스테이지") shrinks both instead of running into the number.
  void LayOutStagePill();
  void UpdateFullBasketRing();
  // The screen point of the carrot counter, where a carrot flies; none while it is not shown.
  std::optional<eng::Vec2> CarrotCounterOnScreen() const;
};
