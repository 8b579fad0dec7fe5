// Press feedback of controls, button clicks, toggles with their groups, and sliders.
#include "platform/ui_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/ui_scroll.h"
#include "platform/ui_system.h"

namespace eng {

// ---- Selectable ----

bool Selectable::IsInteractable() const {
  // The control's own flag and every enabled CanvasGroup from this object up to the root must
  // agree. One group with interactable false blocks the control, and a nested group set to true
  // cannot lift that; disabled groups do not count.
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->isActiveAndEnabled() && !g->interactable) return false;
    }
  }
  return true;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  // Remembers which pointer pressed. A second pointer pressing takes the press over, and the first
  // one's release is then ignored.
  pressedPointer_ = event.pointerId;
  ApplyState();
}

// Interactability is not tested here, so a control disabled while held still lets go of its press.
void Selectable::OnPointerUp(const PointerEvent& event) {
  if (event.button != PointerButton::Left || event.pointerId != pressedPointer_) return;
  pressedPointer_ = -1;
  ApplyState();
}

void Selectable::OnBeginDrag(const PointerEvent& event) {
  // Passes the drag to the scroll list around the control, if there is one, so a list can be
  // dragged starting on a button.
  if (ScrollRect* scroll = ScrollRectAbove(gameObject())) scroll->OnBeginDrag(event);
}

void Selectable::OnDrag(const PointerEvent& event) {
  if (ScrollRect* scroll = ScrollRectAbove(gameObject())) scroll->OnDrag(event);
}

void Selectable::OnEndDrag(const PointerEvent& event) {
  if (ScrollRect* scroll = ScrollRectAbove(gameObject())) scroll->OnEndDrag(event);
}

void Selectable::OnScroll(const PointerEvent& event) {
  if (ScrollRect* scroll = ScrollRectAbove(gameObject())) scroll->OnScroll(event);
}

void Selectable::OnDisable() {
  pressedPointer_ = -1;
  if (Graphic* g = graphic()) g->SetStateTint(normalColor);
}

// Works the tint out again each frame, so a change to the flag or to a CanvasGroup above shows
// without a notification.
void Selectable::LateUpdate() { ApplyState(); }

void Selectable::ApplyState() {
  Graphic* g = graphic();
  if (!g) return;
  g->SetStateTint(!IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor);
}

// ---- Button ----

void Button::OnPointerClick(const PointerEvent& event) {
  if (event.button == PointerButton::Left) Press();
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

// ---- Toggle and ToggleGroup ----

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  Ref<Toggle> ref(&toggle);
  if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  Ref<Toggle> ref(&toggle);
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == ref; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& ref : toggles_) {
    if (Toggle* t = ref.get(); t && t->isOn()) on.push_back(t);
  }
  return on;
}

void ToggleGroup::NotifyOn(Toggle& toggle, bool sendCallback) {
  for (Toggle* other : ActiveToggles()) {
    if (other != &toggle) other->Set(false, sendCallback);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff;
  // Without this, Set would refuse to switch off the last toggle. Callbacks run in the loop see
  // the flag as true; the old value comes back afterwards.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->Set(false, sendCallback);
  allowSwitchOff = allowed;
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool sendCallback) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // In a group that must keep one toggle on, the last one on cannot be switched off.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) {
    return;
  }
  // Must be written before NotifyOn. With A on and B being switched on, ActiveToggles() then holds
  // both, so A passes the size <= 1 test and goes off; written later, A would be the only one on
  // and would refuse.
  isOn_ = on;
  if (on && g) g->NotifyOn(*this, sendCallback);
  if (Graphic* check = checkGraphic.get()) check->SetEnabled(isOn_);
  // Sent last, so the off callbacks of the other toggles in the group come before this one's on
  // callback.
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = Ref<ToggleGroup>(group);
  if (group) {
    group->Register(*this);
    if (isOn_) group->NotifyOn(*this, true);
  }
}

void Toggle::OnPointerClick(const PointerEvent& event) {
  if (event.button == PointerButton::Left) Press();
}

void Toggle::Press() {
  if (IsInteractable()) Set(!isOn_, true);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  // Catches a check graphic that was assigned after the state was set.
  if (Graphic* check = checkGraphic.get(); check && check->enabled() != isOn_) {
    check->SetEnabled(isOn_);
  }
}

// ---- Slider ----

float Slider::Constrain(float v) const {
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  v = Clamp(v, low, high);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool sendCallback) {
  if (!std::isfinite(v)) return;  // a broken number keeps the old value
  v = Constrain(v);
  // Compared after limiting and rounding: with whole numbers, going from 3 to 3.2 gives 3 again
  // and sends nothing.
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && sendCallback) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
  // Limits the value again, since the limits may have changed after it was set. Swapped limits
  // work too: minValue 10, maxValue 0 and value 2 give (2 - 10) / (0 - 10) = 0.8.
  return Clamp01((Constrain(value_) - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { Set(Lerp(minValue, maxValue, Clamp01(t)), true); }

void Slider::SetFromPointer(Vec2 screen) {
  Vec2 local;
  if (!ScreenToLocalPoint(gameObject(), screen, local)) return;
  const RectTransform* rt = GetComponent<RectTransform>();
  const Rect r = rt ? rt->rect() : Rect{-50, -50, 100, 100};
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const float extent = horizontal ? r.width : r.height;
  if (extent <= 0) return;
  // With r.x = -100 and width 200, local.x = 50 gives 0.75, or 0.25 once flipped for RightToLeft.
  // Points beyond the ends are clamped in SetNormalizedValue.
  float t = horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
    t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (event.button == PointerButton::Left && IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (event.button == PointerButton::Left && IsInteractable()) SetFromPointer(event.position);
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (Image* fill = fillImage.get()) {
    fill->type = ImageType::Filled;
    fill->fillMethod = horizontal ? FillMethod::Horizontal : FillMethod::Vertical;
    fill->fillFromEnd = reversed;
    fill->fillAmount = t;
  }
  if (SceneObject* h = handle.get()) {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Rect r = rt ? rt->rect() : Rect{-50, -50, 100, 100};
    // fillAmount is measured from the chosen end, but the handle is placed from the low edge, so
    // reversed directions flip it: t = 0.25 puts it at 0.75 of the extent. The result is in the
    // slider's local space, which fits a handle that is its direct child; the other axis is left
    // as it is.
    const float along = reversed ? 1 - t : t;
    Vec3& p = h->transform().localPosition;
    if (horizontal) {
      p.x = r.x + r.width * along;
    } else {
      p.y = r.y + r.height * along;
    }
  }
}

}  // namespace eng
