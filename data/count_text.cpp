// Count and text mesh kept in step.
#include "data/count_text.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/text.h"

// Holds a number and writes it to the object's text mesh after each Set or Add. Assigning `count`
// directly leaves the old text showing.
void CountText::Set(std::int32_t Value) {
  count = Value;
  Show();
}

void CountText::Add(std::int32_t Value) {
  // Summed in 64 bits, so the clamp sees the true total.
  const std::int64_t sum = std::int64_t{count} + Value;
  count = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  Show();
}

void CountText::Show() {
  eng::TextMesh* mesh = GetComponent<eng::TextMesh>();
  // The new count is kept even when there is no mesh to show it.
  if (mesh == nullptr) {
    eng::LogError("SpriteText: no text mesh on " + gameObject().name);
    return;
  }
  mesh->text = std::to_string(count);
}
