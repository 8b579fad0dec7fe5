// A drop-down: a caption showing the chosen option, and on a click a list of every option
// laid over the whole screen (a press outside the list closes it and reaches nothing else).
#pragma once

#include <string>
#include <vector>

#include "platform/ui_controls.h"

namespace eng {

struct DropdownOption {
  std::string text;
  std::string sprite;  // optional picture for the caption image
};

class Dropdown : public Selectable {
 public:
  std::vector<DropdownOption> options;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  UiEvent<int> onValueChanged;

  // Look of the open list; itemHeight 0 takes the drop-down's own height.
  float itemHeight = 0;
  float fontSize = 28;
  Color listColor{1, 1, 1, 1};
  Color itemColor{1, 1, 1, 1};
  Color selectedItemColor{0.8f, 0.9f, 1.0f, 1};
  Color textColor = Color::Black();

  int value() const { return value_; }
  // Clamped to the options; notifies when it changed. Always refreshes the caption.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option in the caption.
  void RefreshShownValue();

  bool isExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // The open list's root object (null when closed), for tests and layout tweaks.
  SceneObject* listObject() const { return list_.get(); }

  void OnPointerClick(const PointerEvent& event) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class DropdownItem;
  void Set(int value, bool sendCallback);
  void Choose(int index);
  int value_ = 0;
  Ref<SceneObject> list_;
};

// One row of an open drop-down list (made by Dropdown::Show).
class DropdownItem : public Selectable {
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(const PointerEvent& event) override;
};

// The invisible cover behind an open list: a click on it closes the list.
class DropdownBlocker : public Component {
 public:
  Ref<Dropdown> owner;
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace eng
