// Translation of SDL keyboard, mouse and touch events.
#include "platform/sdl/sdl_input.h"

#include <string>

namespace eng::sdl {
namespace {

// Every button but right and middle, the extra side buttons included, counts as Left. A press and
// its release go through the same mapping, so they name the same button.
PointerButton ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return PointerButton::Right;
    case SDL_BUTTON_MIDDLE:
      return PointerButton::Middle;
    default:
      return PointerButton::Left;
  }
}

}  // namespace

// The views returned point at static strings or literals, so they stay valid after the call and
// callers may keep them.
std::string_view KeyName(SDL_Keycode key) {
  static const std::string kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const std::string kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                           "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                           "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const std::string kF[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                     "F7", "F8", "F9", "F10", "F11", "F12"};
  if (key >= SDLK_0 && key <= SDLK_9) return kDigits[key - SDLK_0];
  // SDL numbers the keypad 1 to 9 and then 0, so 0 cannot join this range and has its own test
  // below. Keypad 7 is 6 past SDLK_KP_1, and the + 1 makes that index 7.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kDigits[key - SDLK_KP_1 + 1];
  if (key == SDLK_KP_0) return kDigits[0];
  // SDL's letter keycodes are the lower-case ASCII codes, with or without Shift: SDLK_c is 2 past
  // SDLK_a and gives "C".
  if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
  if (key >= SDLK_F1 && key <= SDLK_F12) return kF[key - SDLK_F1];
  switch (key) {
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Return";
    case SDLK_SPACE:
      return "Space";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_TAB:
      return "Tab";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_HOME:
      return "Home";
    case SDLK_END:
      return "End";
    case SDLK_PAGEUP:
      return "PageUp";
    case SDLK_PAGEDOWN:
      return "PageDown";
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return "Minus";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return "Ctrl";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return "Shift";
    case SDLK_LALT:
    case SDLK_RALT:
      return "Alt";
    default:
      return "";
  }
}

// The pointer id of a finger, or 0 when it is unknown and `create` is false. Pointer 0 is the
// mouse, so touch ids start at 1 and 0 is free to mean "none".
int InputFeeder::TouchPointer(SDL_FingerID finger, bool create) {
  auto it = touches_.find(finger);
  if (it != touches_.end()) return it->second;
  if (!create) return 0;
  int id = nextTouch_++;
  // Ids run from 1 to 1000000 and then start over at 1, never reaching 0 or overflowing.
  if (nextTouch_ > 1000000) nextTouch_ = 1;
  touches_[finger] = id;
  return id;
}

// Compares SDL's modifier state with what was last queued and queues only the differences. With
// Ctrl queued before and only Shift in `mod`, it queues Ctrl up, then Shift down.
void InputFeeder::SyncModifiers(Uint16 mod, Input& input) {
  struct Modifier {
    Uint16 bits;
    const char* name;
  };
  for (const Modifier m : {Modifier{KMOD_CTRL, "Ctrl"}, Modifier{KMOD_SHIFT, "Shift"},
                           Modifier{KMOD_ALT, "Alt"}}) {
    // Each mask holds the left and right key's bits, so letting go of one Ctrl while the other is
    // held queues nothing.
    const bool held = (mod & m.bits) != 0, was = (modifiers_ & m.bits) != 0;
    if (held == was) continue;
    if (held) {
      input.QueueKeyDown(m.name);
      modifiers_ |= m.bits;
    } else {
      input.QueueKeyUp(m.name);
      modifiers_ &= static_cast<Uint16>(~m.bits);
    }
  }
}

bool InputFeeder::Feed(const SDL_Event& event, Input& input, const Letterbox& box,
                       Vec2 windowSize) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // a touch, handled below
      Vec2 at = box.WindowToScreen(
          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      // Kept for the wheel, whose scroll is queued at this place.
      mouse_ = at;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.QueuePointerDown(0, at, ButtonOf(event.button.button));
      } else {
        input.QueuePointerUp(0, at, ButtonOf(event.button.button));
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      mouse_ = box.WindowToScreen(
          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      input.QueuePointerMove(0, mouse_);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // A flipped wheel reports its amounts negated; this turns them back, so a preciseY of 1
      // becomes -1.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      const Vec2 notches{event.wheel.preciseX * flip, event.wheel.preciseY * flip};
      if (notches.x != 0 || notches.y != 0) input.QueueScroll(mouse_, notches);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fractions of the window become window coordinates first: 0.25 across a window 400 wide is
      // 100, which the letterbox then maps.
      Vec2 at =
          box.WindowToScreen({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y});
      // Only a finger going down may get a new id.
      int id = TouchPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id == 0) return true;  // a finger we never saw go down
      if (event.type == SDL_FINGERDOWN) {
        input.QueuePointerDown(id, at);
      } else if (event.type == SDL_FINGERMOTION) {
        input.QueuePointerMove(id, at);
      } else {
        input.QueuePointerUp(id, at);
        // Forgotten only after the release is queued under its id; if SDL uses the finger id
        // again, the next touch gets a fresh pointer.
        touches_.erase(event.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Modifiers follow SDL's state, which also covers one pressed before the window had
      // the keyboard.
      SyncModifiers(event.key.keysym.mod, input);
      // Tested after the modifiers are synced, so even a repeat can bring them up to date.
      if (event.key.repeat) return true;
      std::string_view name = KeyName(event.key.keysym.sym);
      // SyncModifiers has already queued Ctrl, Shift and Alt; passing them on here would queue
      // them twice.
      if (name.empty() || Input::IsModifierName(name)) return true;
      if (event.type == SDL_KEYDOWN) {
        input.QueueKeyDown(name);
      } else {
        input.QueueKeyUp(name);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      input.QueueText(event.text.text);
      return true;
    default:
      return false;
  }
}

}  // namespace eng::sdl
