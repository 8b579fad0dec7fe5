// Pointer and keyboard input. A backend (SDL, or a test) queues raw events; once per frame
// the engine calls Dispatch, which updates key states and sends pointer events to the
// component handlers of the object under the pointer: a UI element first, else the top-most
// scene object whose 2D collider holds the point as a camera sees it.
// Positions are screen points: canvas pixels, origin at the lower-left corner, y up.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/camera.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace eng {

class Engine;

enum class PointerButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

struct PointerEvent {
  int pointerId = 0;  // 0 for the mouse, touches from 1
  PointerButton button = PointerButton::Left;
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the last event of this pointer
  // A world target: the position as the camera that found it sees it. A UI target: the
  // canvas point (origin at the canvas centre, y up).
  Vec3 worldPosition;
  Ref<SceneObject> pressObject;  // what received the press (may be null)
  bool dragging = false;         // a drag began (moved past the threshold)
  bool overUI = false;           // the target is a UI element
  // A turn of the mouse wheel (OnScroll): notches, y positive away from the player (the
  // view goes up), x positive to the right.
  Vec2 scroll;
};

class Input {
 public:
  // A press must move this far (canvas pixels) from where it went down to begin a drag.
  float dragThreshold = 10.0f;

  // The ui toolkit registers this: returns the top-most UI element that takes hits at a
  // screen point, or a null Ref. Without it every press goes to the world.
  std::function<Ref<SceneObject>(Vec2)> uiHitTest;

  // --- fed by the backend (or a test), queued until the next Dispatch ---
  void QueuePointerDown(int pointerId, Vec2 position, PointerButton button = PointerButton::Left);
  void QueuePointerMove(int pointerId, Vec2 position);
  void QueuePointerUp(int pointerId, Vec2 position, PointerButton button = PointerButton::Left);
  // Key names: "0".."9", "A".."Z", "F1".."F12", "Escape", "Return", "Space", "Backspace",
  // "Tab", "Delete", "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown",
  // "Minus", and the modifiers "Ctrl", "Shift" and "Alt" (either key of a pair). Unknown
  // names are ignored.
  void QueueKeyDown(std::string_view name);
  void QueueKeyUp(std::string_view name);
  // A turn of the mouse wheel over a screen point, in notches (see PointerEvent::scroll):
  // OnScroll goes to what a press there would reach.
  void QueueScroll(Vec2 position, Vec2 notches);
  void QueueText(std::string_view utf8);  // typed text, for input fields
  bool HasQueuedEvents() const { return !queue_.empty(); }
  // Queues a release of every held key and pointer (focus lost), so nothing stays pressed
  // and a drag in progress ends where it was.
  void ReleaseAll();

  // --- called by the frame loop ---
  void Dispatch(Engine& engine);

  // --- read by game code during the frame ---
  bool GetKey(std::string_view name) const;      // held
  bool GetKeyDown(std::string_view name) const;  // went down this frame
  bool GetKeyUp(std::string_view name) const;    // went up this frame
  // A chord such as "Ctrl+Z", "Shift+Tab" or "Tab": its last key went down this frame while
  // exactly the modifiers it names are held ("Tab" is not "Shift+Tab").
  bool GetChordDown(std::string_view chord) const;
  // A component that acts on a key marks it used for this frame; the interface's keyboard
  // focus (platform/ui_focus.h), which runs after the components, leaves used keys alone.
  void UseKey(std::string_view name);
  bool IsKeyUsed(std::string_view name) const { return used_.find(name) != used_.end(); }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  const std::string& inputString() const { return typed_; }  // text typed this frame

  // The object a press at a screen point would go to, as Dispatch finds it.
  Ref<SceneObject> RaycastUI(Vec2 screen) const;
  Ref<SceneObject> RaycastWorld(Engine& engine, Vec2 screen, Vec3* worldOut = nullptr) const;

  static bool IsKeyName(std::string_view name);
  static bool IsModifierName(std::string_view name);
  // Key names joined by '+', modifiers first and one other key last ("Ctrl+Shift+Z"); false
  // for anything else. `keys` receives the names in order.
  static bool ParseChord(std::string_view chord, std::vector<std::string>* keys = nullptr);

 private:
  struct Queued {
    enum class Kind : std::uint8_t { Down, Move, Up, KeyDown, KeyUp, Text, Scroll } kind;
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position;
    std::string text;
    Vec2 scroll{};  // Scroll: the notches
  };
  struct Pointer {
    PointerEvent event;
    Ref<SceneObject> target;
    Ref<Camera> camera;  // the camera through which the world target was found
    bool eligibleForClick = true;
  };

  Ref<SceneObject> FindWorldTarget(Engine& engine, Vec2 screen, Vec3* worldOut,
                                   Ref<Camera>* cameraOut) const;
  void HandleDown(Engine& engine, const Queued& q);
  void HandleMove(const Queued& q);
  void UpdatePosition(Pointer& pointer, Vec2 position);
  void HandleUp(Engine& engine, const Queued& q);
  void HandleScroll(Engine& engine, const Queued& q);

  std::deque<Queued> queue_;
  std::map<int, Pointer> pointers_;
  std::set<std::string, std::less<>> held_, down_, up_, used_;
  std::uint32_t mouseHeld_ = 0, mouseDown_ = 0, mouseUp_ = 0;
  Vec2 mousePosition_;
  std::string typed_;
};

}  // namespace eng
