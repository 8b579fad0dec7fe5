// PipeItem_Data: a small object on top of the board. The map puts footprints on some
// cells; the same component draws the carrot that flies from a fish to the basket counter.
#pragma once

#include <cstdint>

#include "core/pipe_types.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/text.h"

class PipeItem_Data : public eng::Component {
 public:
  MAP_ITEM_TYPE MAP_ITEM_TYPE_ = ISIT_COUNT;
  int32_t ItemCount_ = 0;
  eng::Ref<eng::SpriteRenderer> Image_Item_;
  eng::Ref<eng::TextMesh> Text_Item_;
  int32_t X_ = 0;
  int32_t Y_ = 0;

  void Set_Data(MAP_ITEM_TYPE Type, int32_t Count, int32_t x, int32_t y);
  void Refresh_Item();
  void Change_Carrot_Success();
};
