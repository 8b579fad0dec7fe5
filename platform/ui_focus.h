// KeyboardFocus: the interface worked with keys alone. Tab and Shift+Tab walk the controls a
// click works (buttons, toggles) in reading order, the arrow keys step to the nearest one that
// way, Return or Space press the focused one, and Escape presses the top-most cancel button
// (Button::isCancel). Only a control a finger could reach counts, one whose centre a press
// would hit, so the dim of a modal panel keeps the focus inside the panel. The canvas drawing
// puts a ring round the focused control while the keys are in use; the mouse hides it.
// It is a service of the engine, made when a canvas first shows, and it runs after the
// components: one that acts on a key itself marks it used (Input::UseKey) and is left alone.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/service.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphic.h"

namespace eng {

class World;

// How the ring round the focused control is drawn.
struct FocusRingLook {
  std::string picture;  // a nine-slice picture; empty: a plain outline in `color`
  SliceBorder border;
  float margin = 10;    // canvas units between the control's edge and the ring's outside
  float outline = 6;    // the plain outline's width
  Color color{1, 0.81f, 0.23f, 1};
};

class KeyboardFocus : public Service {
 public:
  FocusRingLook ringLook;

  // Reads this frame's keys (the ones no component used) and the mouse.
  void Update() override;

  // The control the ring is on, or null while it is hidden.
  Selectable* focused() const;
  bool ringShown() const { return focused() != nullptr; }
  // Shows the ring on `control`, for a list that moves the focus between its own cells.
  void Focus(Selectable& control);
  // Hides the ring; the next key shows it where it was.
  void Hide();

  // A press on the control's centre would reach it: it shows and nothing covers it. A scene's
  // own shortcut key (M for the map) acts only then, as a click would.
  static bool Reaches(const Selectable& control);

  // The controls the keys reach now, in reading order: the top row first, left to right.
  std::vector<Selectable*> ReachableControls() const;

  // The ring's drawing commands, when `element` is the focused control; the canvas drawing
  // calls this after the element's children, with the element's context.
  void AddRingCommands(const SceneObject& element, const UiDrawContext& context,
                       std::vector<DrawCommand>& out) const;

 private:
  struct Reach {
    Selectable* control;
    Rect screen;  // its box in screen points, within its clip
  };
  // Reachable controls in drawing order (the last drawn is on top).
  std::vector<Reach> Reachable(World& world) const;
  static std::vector<Reach> InReadingOrder(std::vector<Reach> reach);
  // Shows the ring again after it was hidden: where it was, or on the control a covering
  // panel took it from, or on the first control (the last, walking backwards) that is no
  // cancel button.
  void ShowAgain(World& world, bool backwards);
  // Puts the ring back on the latest covered control that can be reached again; false if none.
  bool ReturnToCovered(const std::vector<Reach>& order);
  // Tab (+1) and Shift+Tab (-1); past either end the ring hides.
  void Walk(World& world, int step);
  // The nearest control in a direction, in screen points (y up).
  void Step(World& world, Vec2 direction);
  void Cancel(World& world);
  // Hides the ring when the mouse moved or pressed, and when a panel covered the control.
  void FollowPointerAndCover(const Input& input);

  Ref<Selectable> focus_;
  bool shown_ = false;
  // Controls a panel covered while they had the focus, the latest last: it goes back to one
  // of them when the panel closes.
  std::vector<Ref<Selectable>> covered_;
  Vec2 lastMouse_;
  bool mouseSeen_ = false;
};

}  // namespace eng
