// A busy frame for benchmarks: 1000 scene objects in small trees, each with a component that
// turns it a little every Update, 300 endless tweens and 50 routines. Drawing benchmarks
// build the same scene and add their renderers to `objects`.
#pragma once

#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"

namespace bench_engine {

// Builds a fixed load once and then advances it frame by frame. The constructor creates the
// objects, tweens and routines and takes the first step; each later Step() moves the same world on
// by 1/60 s. The pointers in `objects` reach into the world of `test`, so they must not outlive
// the scenario.
class Spinner : public eng::Component {
 public:
  void Update() override {
    float dt = eng::GetTime().deltaTime();
    // At dt = 1/60 this adds 0.5 degrees. The wrap turns 359.75 + 0.5 into 0.25, so a long run
    // does not lose float precision.
    transform().localEulerAngles.z = std::fmod(transform().localEulerAngles.z + 30 * dt, 360.0f);
  }
};

class Blinker : public eng::Component {
 public:
  int blinks = 0;
};

// The loop has no end and holds a plain pointer, so the owner must outlive the routine.
inline eng::Routine Blink(Blinker* owner, double period) {
  for (;;) {
    co_await eng::Wait(period);
    ++owner->blinks;
    co_await eng::NextFrame();
  }
}

struct FrameScenario {
  static constexpr int kChildrenPerRoot = 9;

  explicit FrameScenario(int objectCount = 1000, int tweenCount = 300, int routineCount = 50) {
    eng::World& world = test.world();
    objects.reserve(static_cast<size_t>(objectCount));
    eng::SceneObject* root = nullptr;
    for (int i = 0; i < objectCount; ++i) {
      // Indices 0, 10, 20 and so on are roots, and up to nine objects after each are its direct
      // children.
      bool isRoot = i % (kChildrenPerRoot + 1) == 0;
      eng::SceneObject& object =
          world.CreateObject("object", isRoot ? nullptr : &root->transform());
      if (isRoot) root = &object;
      object.transform().localPosition = {static_cast<float>(i % 7) * 128,
                                          static_cast<float>(i / 7) * 4, 0};
      object.AddComponent<Spinner>();
      objects.push_back(&object);
    }
    for (int i = 0; i < tweenCount && !objects.empty(); ++i) {
      eng::Transform& t = objects[static_cast<size_t>(i) % objects.size()]->transform();
      test.engine()
          .tweens()
          .LocalMove(t, t.localPosition + eng::Vec3{64, 32, 0},
                     0.5f + 0.01f * static_cast<float>(i % 50))
          .SetEase(static_cast<eng::Ease>(i % 31))
          .SetLoops(-1, eng::LoopType::Yoyo);
    }
    // With the defaults i * 13 runs from 0 to 637, which gives 50 different owners; the periods
    // cycle from 0.05 to 0.25 s.
    for (int i = 0; i < routineCount && !objects.empty(); ++i) {
      auto& blinker =
          objects[static_cast<size_t>(i * 13) % objects.size()]->AddComponent<Blinker>();
      blinker.StartRoutine(Blink(&blinker, 0.05 * (1 + i % 5)));
    }
    test.Step();  // every component has started
  }

  void Step() { test.Step(1, 1.0 / 60.0); }

  eng::headless::TestEngine test;
  std::vector<eng::SceneObject*> objects;
};

}  // namespace bench_engine
