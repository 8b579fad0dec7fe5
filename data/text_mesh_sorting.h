// TextMeshSorting: puts the text mesh of its object on a chosen sorting layer
// and order, so a counter or label draws above or below the sprites around it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene.h"

class TextMeshSorting : public eng::Component {
 public:
  std::string sortingLayerName;   // "" keeps the renderer's layer
  std::int32_t sortingOrder = 0;  // 0 or less keeps the renderer's order

  void OnEnable() override;

 private:
  bool applied_ = false;
};
