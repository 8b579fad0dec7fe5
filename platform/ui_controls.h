// Controls that answer the pointer: Selectable (interactable flag, press feedback by tint and
// scale), Button (onClick), Toggle with ToggleGroup (isOn, onValueChanged) and Slider
// (a value between min and max, set by pressing and dragging along it).
#pragma once

#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui_event.h"
#include "platform/ui_graphic.h"

namespace eng {

class Selectable : public Component {
 public:
  bool interactable = true;
  // The graphic tinted by the state; the first Graphic of this object when unset.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The element (with its children) is drawn at this scale while held, e.g. 0.95.
  float pressedScale = 1.0f;

  // Interactable, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;
  // Held down by a pointer that went down on it.
  bool isPressed() const { return pressedPointer_ >= 0; }
  float feedbackScale() const { return isPressed() && IsInteractable() ? pressedScale : 1.0f; }
  Graphic* graphic() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // Drags go on to the scroll view the control lies in, if any.
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  // The wheel goes on to the scroll view too.
  void OnScroll(const PointerEvent& event) override;
  void OnDisable() override;
  void LateUpdate() override;

  // A click works the control (a button, a toggle; not a slider): the keyboard focus
  // (platform/ui_focus.h) moves over such controls and presses them with Return or Space.
  virtual bool IsPressable() const { return false; }
  // What a click does, while interactable.
  virtual void Press() {}

 protected:
  // Puts the tint of the current state on the target graphic.
  void ApplyState();

 private:
  int pressedPointer_ = -1;
};

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  // The button closes its panel or screen: Escape presses the top-most one a finger could
  // reach (platform/ui_focus.h).
  bool isCancel = false;

  // A left click whose press and release were both on the button (the input dispatch
  // checks that) while it is interactable.
  void OnPointerClick(const PointerEvent& event) override;
  bool IsPressable() const override { return true; }
  void Press() override;
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The toggles that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyOn(Toggle& toggle, bool sendCallback);
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable {
 public:
  // The check mark: enabled exactly while the toggle is on.
  Ref<Graphic> checkGraphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the state and, when it changed, notifies onValueChanged.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent& event) override;
  bool IsPressable() const override { return true; }
  void Press() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool sendCallback);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Shown parts: a fill image whose fillAmount follows the value, and a handle moved
  // along the slider's rectangle (a child of the slider).
  Ref<Image> fillImage;
  Ref<SceneObject> handle;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); notifies when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEvent& event) override;
  // A slider keeps its drags (it does not scroll a list it lies in).
  void OnBeginDrag(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override {}
  void LateUpdate() override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool sendCallback);
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace eng
