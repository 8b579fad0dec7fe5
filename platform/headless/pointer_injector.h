// Pointer and key injection for tests: presses, moves and releases queued on the test
// engine's Input and played out over frames of the fake clock, as a player's finger would.
// Positions are screen points (canvas pixels, origin lower-left, y up).
#pragma once

#include <string_view>

#include "platform/input.h"
#include "platform/math.h"

namespace eng::headless {

class TestEngine;

// Makes an Input the test engine's input and dispatch step.
Input& AttachInput(TestEngine& test);

class PointerInjector {
 public:
  PointerInjector(TestEngine& test, Input& input) : test_(test), input_(input) {}

  // Each call queues the event and runs one frame so it is dispatched.
  void Press(Vec2 at, int pointerId = 0, PointerButton button = PointerButton::Left);
  void Move(Vec2 to, int pointerId = 0);
  void Release(Vec2 at, int pointerId = 0, PointerButton button = PointerButton::Left);
  // Press and release at one point (two frames).
  void Tap(Vec2 at, int pointerId = 0);
  // Press at `from`, move in `steps` even steps (one frame each) to `to`, release there.
  void Drag(Vec2 from, Vec2 to, int steps = 10, int pointerId = 0);
  // Key down for one frame, then up.
  void Key(std::string_view name);

 private:
  TestEngine& test_;
  Input& input_;
};

}  // namespace eng::headless
