// Engine frame cost: the busy scenario of frame_scenario.h, plus the parts on their own
// (tweens only, object creation and destruction) to see where a frame's time goes.
#include <benchmark/benchmark.h>

#include <vector>

#include "frame_scenario.h"

namespace {

void BM_BusyFrame(benchmark::State& state) {
  bench_engine::FrameScenario scene(static_cast<int>(state.range(0)), 300, 50);
  for (auto _ : state) scene.Step();
  state.counters["objects"] = static_cast<double>(scene.test.world().objectCount());
  state.counters["tweens"] = scene.test.engine().tweens().activeCount();
  state.counters["routines"] = static_cast<double>(scene.test.engine().routines().runningCount());
}
BENCHMARK(BM_BusyFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TweensOnly(benchmark::State& state) {
  bench_engine::FrameScenario scene(300, static_cast<int>(state.range(0)), 0);
  for (auto _ : state) scene.test.engine().tweens().Update(1.0f / 60, 1.0f / 60);
}
BENCHMARK(BM_TweensOnly)->Arg(300)->Unit(benchmark::kMicrosecond);

// A stage rebuilt every frame: 100 objects with a component made, then destroyed.
void BM_CreateAndDestroy(benchmark::State& state) {
  bench_engine::FrameScenario scene(0, 0, 0);
  eng::World& world = scene.test.world();
  for (auto _ : state) {
    eng::SceneObject& board = world.CreateObject("board");
    for (int i = 0; i < 99; ++i) {
      world.CreateObject("cell", &board.transform()).AddComponent<bench_engine::Spinner>();
    }
    world.Destroy(&board);
    scene.Step();
  }
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

void BM_WorldMatrix(benchmark::State& state) {
  bench_engine::FrameScenario scene(1000, 0, 0);
  for (auto _ : state) {
    float sum = 0;
    for (eng::SceneObject* object : scene.objects)
      sum += object->transform().localToWorldMatrix().tx;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_WorldMatrix)->Unit(benchmark::kMicrosecond);

// Find-or-create accessors search every component when their cached Ref is empty.
void BM_FindObjectOfType(benchmark::State& state) {
  bench_engine::FrameScenario scene(1000, 0, 0);
  scene.objects.back()->AddComponent<bench_engine::Blinker>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.test.world().FindObjectOfType<bench_engine::Blinker>());
  }
}
BENCHMARK(BM_FindObjectOfType)->Unit(benchmark::kMicrosecond);

void BM_RefResolve(benchmark::State& state) {
  bench_engine::FrameScenario scene(1000, 0, 0);
  std::vector<eng::Ref<eng::SceneObject>> refs(scene.objects.begin(), scene.objects.end());
  for (auto _ : state) {
    int alive = 0;
    for (const auto& ref : refs) alive += ref ? 1 : 0;
    benchmark::DoNotOptimize(alive);
  }
}
BENCHMARK(BM_RefResolve)->Unit(benchmark::kMicrosecond);

}  // namespace
