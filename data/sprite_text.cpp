// Count and text mesh kept in step.
#include "data/sprite_text.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/text.h"

// Keeps a count and writes it as decimal text to the object's text mesh after each change.
void SpriteText::Set(std::int32_t Value) {
  nCount_ = Value;
  Show();
}

void SpriteText::Add(std::int32_t Value) {
  // Summed in 64 bits so the addition cannot overflow: 2147483647 plus 1 is clamped back to
  // 2147483647.
  const std::int64_t sum = std::int64_t{nCount_} + Value;
  nCount_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  Show();
}

void SpriteText::Show() {
  eng::TextMesh* mesh = GetComponent<eng::TextMesh>();
  if (mesh == nullptr) {
    eng::LogError("SpriteText: no text mesh on " + gameObject().name);
    return;
  }
  mesh->text = std::to_string(nCount_);
}
