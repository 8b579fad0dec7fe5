// CountText: a number shown on the text mesh of its object (a carrot count, a hint count).
#pragma once

#include <cstdint>

#include "platform/scene.h"

class CountText : public eng::Component {
 public:
  std::int32_t count = 0;

  void Set(std::int32_t Value);
  // Adds to the count; a sum beyond the int32 range stops at its end instead of wrapping.
  void Add(std::int32_t Value);

 private:
  void Show();
};
