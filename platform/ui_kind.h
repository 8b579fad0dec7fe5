// Which toolkit pieces a component is, found once per type and then looked up by its
// type_info: the per-frame walk over the interface would otherwise spend most of its time
// in dynamic_cast.
#pragma once

#include <cstdint>

#include "platform/scene.h"

namespace eng::uikind {

enum Bits : std::uint32_t {
  kGraphic = 1u << 0,
  kSelectable = 1u << 1,
  kCanvasGroup = 1u << 2,
  kRectTransform = 1u << 3,
  kCanvas = 1u << 4,
  kInputField = 1u << 5,
  kRectMask = 1u << 6,
};

std::uint32_t Of(const Component& component);

// The first live component of an object that is a T (whose bit is `bit`), or null.
template <class T>
T* Find(const SceneObject& object, std::uint32_t bit) {
  for (const auto& c : object.components()) {
    if (!c->destroyPending() && (Of(*c) & bit)) return static_cast<T*>(c.get());
  }
  return nullptr;
}

}  // namespace eng::uikind
