// Test fixture: installs a fresh Engine on a FakeClock for the life of a test and steps
// frames. Other headless pieces (draw list, pointer injection, silent audio, temporary
// preferences) plug in with Attach and are freed after the scene, before the engine.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace eng::headless {

class TestEngine {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit TestEngine(double startSeconds = 0.0);
  ~TestEngine();
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  Time& time() { return engine_->time(); }
  FakeClock& clock() { return *clock_; }

  // Runs `frames` frames of `dt` seconds each, moving the fake clock by dt before each.
  // Unlike the app, the fixture does not cut long steps (Time::maximumDeltaTime).
  void Step(int frames = 1, double dt = kFrame);
  // Runs frames of `dt` until at least `seconds` have passed; returns the frames run.
  int StepFor(double seconds, double dt = kFrame);

  // Keeps a backend piece alive for the test; pieces are freed in reverse order after the
  // scene objects are destroyed and before the engine.
  template <class T, class... Args>
  T& Attach(Args&&... args) {
    auto piece = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *piece;
    pieces_.push_back(std::move(piece));
    return ref;
  }

 private:
  FakeClock* clock_;
  std::unique_ptr<Engine> engine_;
  std::vector<std::shared_ptr<void>> pieces_;
};

}  // namespace eng::headless
