// Covered strips of the canvas and the layout that keeps clear of them.
#include "platform/screen_insets.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_canvas.h"

namespace eng {

void ScreenInsets::SetTop(float pixels) {
  pixels = std::max(0.0f, pixels);
  if (pixels == top_) return;
  top_ = pixels;
  Changed();
}

void ScreenInsets::SetBottom(float pixels) {
  pixels = std::max(0.0f, pixels);
  if (pixels == bottom_) return;
  bottom_ = pixels;
  Changed();
}

void ScreenInsets::Changed() {
  ++version_;
  // The layouts follow at their next LateUpdate: make sure there is a next frame.
  GetEngine().WakeIn(0);
}

void InsetsFollower::OnEnable() { Refit(); }

void InsetsFollower::LateUpdate() {
  const ScreenInsets* insets = FindService<ScreenInsets>();
  if ((insets ? insets->version() : 0) != fittedVersion_) Refit();
}

void InsetsFollower::Refit() {
  const ScreenInsets* insets = FindService<ScreenInsets>();
  Fit(insets ? insets->top() : 0, insets ? insets->bottom() : 0);
  fittedVersion_ = insets ? insets->version() : 0;
}

namespace {

// Positions are kept as placed, not re-anchored when a parent's box changes: the elements
// below are put back at their anchored places (parents first, as each is relative to its own).
void Capture(Transform& parent, std::vector<std::pair<RectTransform*, Vec2>>& placed) {
  for (Transform* child : parent.children()) {
    if (RectTransform* rect = child->gameObject().GetComponent<RectTransform>())
      placed.emplace_back(rect, rect->anchoredPosition());
    Capture(*child, placed);
  }
}

}  // namespace

void SafeArea::Fit(float top, float bottom) {
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  std::vector<std::pair<RectTransform*, Vec2>> placed;
  Capture(transform(), placed);
  rect->Stretch();
  rect->sizeDelta = {0, -(top + bottom)};
  rect->SetAnchoredPosition({0, (bottom - top) / 2});
  for (auto& [element, position] : placed) element->SetAnchoredPosition(position);
}

SceneObject& CreateSafeArea(Transform& parent, std::string name) {
  SceneObject& area = CreateUiObject(std::move(name), &parent);
  area.AddComponent<SafeArea>();
  return area;
}

}  // namespace eng
