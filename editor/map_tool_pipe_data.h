// MapTool_PipeData: one button of the stage editor's type palette. It shows the picture of
// its type and, when clicked, makes that type the one the editor paints with.
#pragma once

#include "core/pipe_types.h"
#include "platform/scene.h"
#include "platform/ui.h"

class MapTool_PipeData : public eng::Component {
 public:
  PIPE_TYPE PIPE_TYPE_ = PT_NONE;
  eng::Ref<eng::Image> Image_Basin_;  // the stone basin under a fish
  eng::Ref<eng::Image> Image_Pipe_;   // the picture of the type

  void Set_Type(PIPE_TYPE pType);
  void OnBTN_Click();
};

// Shows a type's catalogue picture (with the basin under a fish) on a pair of images.
void Show_Type_Picture(PIPE_TYPE pType, eng::Image* basin, eng::Image* picture);
