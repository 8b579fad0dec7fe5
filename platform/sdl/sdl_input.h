// SDL events into the engine's Input: mouse and touch become pointer events in screen
// points through the window's letterbox, the wheel a scroll where the mouse is, keys become
// key names (the modifiers kept in step with SDL's own state), typed text goes to input
// fields. Touches also make mouse events in SDL; those copies are dropped.
#pragma once

#include <SDL.h>

#include <map>
#include <string_view>

#include "platform/input.h"
#include "platform/sdl/letterbox.h"

namespace eng::sdl {

// The game's name for a key, or "" for keys the game does not use. Both keys of a modifier
// pair have the one name ("Ctrl", "Shift", "Alt").
std::string_view KeyName(SDL_Keycode key);

class InputFeeder {
 public:
  // Queues what the event means on `input`. Returns false for events that are not input.
  // `box` is the canvas placement in window coordinates; `windowSize` is for touches, whose
  // positions SDL gives as fractions of the window.
  bool Feed(const SDL_Event& event, Input& input, const Letterbox& box, Vec2 windowSize);

 private:
  int TouchPointer(SDL_FingerID finger, bool create);
  // Queues the modifiers that went down or up since the last key event, from SDL's state.
  void SyncModifiers(Uint16 mod, Input& input);
  std::map<SDL_FingerID, int> touches_;
  int nextTouch_ = 1;
  Uint16 modifiers_ = 0;  // KMOD_CTRL, KMOD_SHIFT and KMOD_ALT bits as last queued
  Vec2 mouse_;            // the mouse's last place in screen points, where the wheel turns
};

}  // namespace eng::sdl
