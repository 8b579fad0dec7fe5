// The headless test fixture: a fresh engine on a fake clock, stepped frame by frame.
#include "platform/headless/test_engine.h"

namespace eng::headless {

TestEngine::TestEngine(double startSeconds) {
  auto clock = std::make_unique<FakeClock>(startSeconds);
  clock_ = clock.get();
  engine_ = std::make_unique<Engine>(std::move(clock));
  // Tests take the steps they ask for, however long.
  engine_->time().SetMaximumDeltaTime(1e9);
}

TestEngine::~TestEngine() {
  engine_->Shutdown();
  while (!pieces_.empty()) pieces_.pop_back();
  engine_.reset();
}

void TestEngine::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(dt);
    engine_->RunFrame(dt);
  }
}

int TestEngine::StepFor(double seconds, double dt) {
  int frames = 0;
  double passed = 0;
  while (passed + 1e-9 < seconds && dt > 0) {
    Step(1, dt);
    passed += dt;
    ++frames;
  }
  return frames;
}

}  // namespace eng::headless
