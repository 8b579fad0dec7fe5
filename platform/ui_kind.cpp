// The type-to-kind table behind uikind::Of.
#include "platform/ui_kind.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ui_canvas.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphic.h"
#include "platform/ui_input_field.h"
#include "platform/ui_scroll.h"

namespace eng::uikind {

std::uint32_t Of(const Component& component) {
  // A game has a few dozen component types: a short list searched by address beats a hash.
  static std::vector<std::pair<const std::type_info*, std::uint32_t>> kinds;
  const std::type_info* type = &typeid(component);
  for (const auto& [known, bits] : kinds) {
    if (known == type) return bits;
  }
  std::uint32_t bits = 0;
  if (dynamic_cast<const Graphic*>(&component)) bits |= kGraphic;
  if (dynamic_cast<const Selectable*>(&component)) bits |= kSelectable;
  if (dynamic_cast<const CanvasGroup*>(&component)) bits |= kCanvasGroup;
  if (dynamic_cast<const RectTransform*>(&component)) bits |= kRectTransform;
  if (dynamic_cast<const Canvas*>(&component)) bits |= kCanvas;
  if (dynamic_cast<const InputField*>(&component)) bits |= kInputField;
  if (dynamic_cast<const RectMask*>(&component)) bits |= kRectMask;
  kinds.emplace_back(type, bits);
  return bits;
}

}  // namespace eng::uikind
