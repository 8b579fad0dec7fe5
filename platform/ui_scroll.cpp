// Scrolling a list's content by drags, kept within the scroll view's rectangle.
#include "platform/ui_scroll.h"

#include <algorithm>

#include "platform/ui_canvas.h"
#include "platform/ui_system.h"

namespace eng {
namespace {

Rect OwnRect(const SceneObject& object) {
  if (const auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
  return {-50, -50, 100, 100};
}

// The content's rectangle in the scroll view's space (it is a direct child, unturned).
Rect ContentRect(const SceneObject& content) {
  const Rect r = OwnRect(content);
  const Transform& t = content.transform();
  const Vec2 a = t.localMatrix().TransformPoint({r.x, r.y});
  const Vec2 b = t.localMatrix().TransformPoint({r.xMax(), r.yMax()});
  // Taking the minimum and the absolute difference keeps the size positive when a negative scale
  // swaps the corners.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

// Starts at the parent, so a ScrollRect on the object itself is not found. Inactive ones are
// passed over and the search goes on upwards.
ScrollRect* ScrollRectAbove(const SceneObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (auto* s = t->gameObject().GetComponent<ScrollRect>(); s && s->isActiveAndEnabled())
      return s;
  }
  return nullptr;
}

void ScrollRect::Clamp() {
  SceneObject* c = content.get();
  const Transform* parent = c ? c->transform().parent() : nullptr;
  // ContentRect is in the space of the content's parent, which matches the box only when that
  // parent is this object.
  if (!parent || &parent->gameObject() != &gameObject()) return;
  const Rect box = OwnRect(gameObject());
  const Rect area = ContentRect(*c);
  Vec3& p = c->transform().localPosition;
  // Content smaller than the box rests at its left and top edges; larger content may not
  // leave a gap at either end.
  if (area.width <= box.width) {
    p.x += box.x - area.x;
  } else {
    // Shifts by a difference because localPosition need not be the content's left edge. For a box
    // from 0 to 100 and content 250 wide, the left edge may lie from -150 to 0, so 20 moves back
    // by 20. This branch has the wider content, which keeps the lower bound below the upper one,
    // as std::clamp requires.
    p.x += std::clamp(area.x, box.xMax() - area.width, box.x) - area.x;
  }
  if (area.height <= box.height) {
    p.y += box.yMax() - area.yMax();
  } else {
    p.y += std::clamp(area.y, box.yMax() - area.height, box.y) - area.y;
  }
}

Vec2 ScrollRect::normalizedPosition() const {
  const SceneObject* c = content.get();
  if (!c) return {0, 1};
  const Rect box = OwnRect(gameObject());
  const Rect area = ContentRect(*c);
  const float spareX = area.width - box.width, spareY = area.height - box.height;
  // Horizontal: 0 with the content's left edge at the box's; vertical: 1 with the tops level.
  const float x = spareX > 0 ? Clamp01((box.x - area.x) / spareX) : 0;
  // With 200 to spare and the content's top 50 above the box's, this gives 0.75. Without spare
  // height it is 1, the top.
  const float y = spareY > 0 ? Clamp01(1 - (area.yMax() - box.yMax()) / spareY) : 1;
  return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SceneObject* c = content.get();
  if (!c) return;
  const Rect box = OwnRect(gameObject());
  const Rect area = ContentRect(*c);
  const float spareX = std::max(0.0f, area.width - box.width);
  const float spareY = std::max(0.0f, area.height - box.height);
  Vec3& p = c->transform().localPosition;
  // The inverse of normalizedPosition: 0.75 with 200 to spare puts the content's top 50 above the
  // box's. It moves both axes whatever the horizontal and vertical flags say.
  p.x += (box.x - Clamp01(position.x) * spareX) - area.x;
  p.y += (box.yMax() + (1 - Clamp01(position.y)) * spareY) - area.yMax();
  Clamp();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  dragging_ = event.button == PointerButton::Left && content;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  SceneObject* c = content.get();
  if (!dragging_ || !c) return;
  Vec2 now, before;
  if (!ScreenToLocalPoint(gameObject(), event.position, now) ||
      !ScreenToLocalPoint(gameObject(), event.position - event.delta, before)) {
    return;
  }
  // Both ends of the step are converted before subtracting, so the content follows the pointer in
  // local units whatever the scale on screen.
  MoveContent(now - before);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& event) {
  if (vertical) {
    MoveContent({horizontal ? -event.scroll.x * wheelStep : 0, -event.scroll.y * wheelStep});
  } else if (horizontal) {
    // A view that scrolls only sideways also takes the ordinary wheel: scroll.y of 1 moves the
    // content right by one wheelStep.
    MoveContent({(event.scroll.y - event.scroll.x) * wheelStep, 0});
  }
}

// Shared by drags and the wheel. Clamp may take back part or all of the move, and the event is
// raised even then, with the position that resulted.
void ScrollRect::MoveContent(Vec2 offset) {
  SceneObject* c = content.get();
  if (!c) return;
  Vec3& p = c->transform().localPosition;
  if (horizontal) p.x += offset.x;
  if (vertical) p.y += offset.y;
  Clamp();
  onValueChanged.Invoke(normalizedPosition());
}

}  // namespace eng
