// Lists longer than their box: RectMask (clips what lies below it to its rectangle, for
// drawing and for presses) and ScrollRect (drags its content along, kept within the box).
// Controls inside the content pass drags on to the scroll view, so a list of buttons
// scrolls under the finger and a drag never clicks a button.
#pragma once

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_event.h"

namespace eng {

// Nothing below this element shows or takes presses outside its rectangle. Needs an
// unturned element; a turned one clips to its screen bounding box.
class RectMask : public Component {};

class ScrollRect : public Component {
 public:
  // The moving child; its RectTransform is the scrolled area. It must be a direct child.
  Ref<SceneObject> content;
  bool horizontal = false;
  bool vertical = true;
  // Canvas units the content moves for one notch of the mouse wheel.
  float wheelStep = 120;
  UiEvent<Vec2> onValueChanged;  // the normalized position after each move

  // 0 at the left / bottom end, 1 at the right / top end (1 when the content fits).
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  // Moves the content back inside the box (after the content or box changed size).
  void Clamp();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  // The wheel moves the content wheelStep per notch: away from the player shows what lies
  // above (or to the left, for a list that only scrolls sideways).
  void OnScroll(const PointerEvent& event) override;
  // Moves the content by `offset` in the box's space (kept within the box) and notifies.
  void MoveContent(Vec2 offset);

 private:
  bool dragging_ = false;
};

// The scroll view a control inside a list passes its drags to, or null.
ScrollRect* ScrollRectAbove(const SceneObject& object);

}  // namespace eng
