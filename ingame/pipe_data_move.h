// PipeData_Move: the picture of a piece being carried from the tray or flying back to it.
#pragma once

#include "core/pipe_types.h"
#include "platform/render.h"
#include "platform/scene.h"

class PipeData_Move : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> Sprite_Pipe_;
  PIPE_TYPE PIPE_TYPE_ = PT_B_L;

  void Set_Data(PIPE_TYPE pType);
};
