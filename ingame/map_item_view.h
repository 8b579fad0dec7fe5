// MapItemView: a small object on top of the board. The map puts footprints on some
// cells; the same component draws the carrot that flies from a fish to the basket counter.
#pragma once

#include <cstdint>

#include "core/piece_kinds.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/text.h"

class MapItemView : public eng::Component {
 public:
  MapItemKind itemKind = kNoItem;
  int32_t itemCount = 0;
  eng::Ref<eng::SpriteRenderer> itemPicture;
  eng::Ref<eng::TextMesh> itemCountLabel;
  int32_t boardX = 0;
  int32_t boardY = 0;

  void Show(MapItemKind kind, int32_t count, int32_t x, int32_t y);
  void RedrawItem();
  void ShowCollectedCarrot();
};
