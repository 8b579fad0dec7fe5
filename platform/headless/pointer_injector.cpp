// Playing injected pointer and key events over fake-clock frames.
#include "platform/headless/pointer_injector.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"

namespace eng::headless {

// The Input is made first and then wired in twice: as the object the engine's code asks for keys
// and pointers, and as the step that plays the queue.
Input& AttachInput(TestEngine& test) {
  Input& input = test.Attach<Input>();
  Engine& engine = test.engine();
  engine.SetInput(&input);
  // The step holds plain references, which stay good because the fixture frees its pieces after
  // Engine::Shutdown.
  engine.SetInputDispatch([&input, &engine] { input.Dispatch(engine); });
  return input;
}

void PointerInjector::Press(Vec2 at, int pointerId, PointerButton button) {
  input_.QueuePointerDown(pointerId, at, button);
  test_.Step();
}

void PointerInjector::Move(Vec2 to, int pointerId) {
  input_.QueuePointerMove(pointerId, to);
  test_.Step();
}

void PointerInjector::Release(Vec2 at, int pointerId, PointerButton button) {
  input_.QueuePointerUp(pointerId, at, button);
  test_.Step();
}

void PointerInjector::Tap(Vec2 at, int pointerId) {
  Press(at, pointerId);
  Release(at, pointerId);
}

void PointerInjector::Drag(Vec2 from, Vec2 to, int steps, int pointerId) {
  // A count of zero or less becomes one, which keeps the division below defined.
  steps = std::max(1, steps);
  Press(from, pointerId);
  for (int i = 1; i <= steps; ++i) {
    // Counting starts at 1 because the press already stands at `from`: 4 steps from x 0 to x 100
    // visit 25, 50, 75 and 100.
    Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointerId);
  }
  Release(to, pointerId);
}

void PointerInjector::Key(std::string_view name) {
  input_.QueueKeyDown(name);
  test_.Step();
  input_.QueueKeyUp(name);
  test_.Step();
}

}  // namespace eng::headless
