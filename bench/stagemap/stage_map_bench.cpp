// The stage map's two figures: opening it (the scene built and its first frame laid out,
// which must stay under 100 ms), and one frame of a steady scroll, the grid refilled and
// drawn by the SDL backend's software renderer in a 600 x 1040 window (which must keep up
// with a 60 Hz display, under 16.7 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "data/player_data.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui.h"
#include "screens/scene_names.h"
#include "stagemap/stage_grid.h"
#include "stagemap/stage_map_scene.h"

namespace {

constexpr const char* kEmptyScene = "Empty";

struct MapRun {
  eng::headless::TestEngine test;
  eng::HeadlessServices& services = test.Attach<eng::HeadlessServices>(test.engine());
  eng::headless::RecordingRenderer& recorder;

  explicit MapRun(const eng::Assets& assets)
      : recorder(eng::headless::AttachRecordingRenderer(test, &assets)) {
    stagemap::RegisterStageMapScene(test.world());
    test.world().RegisterScene(kEmptyScene, [] {});
    eng::GetService<PlayerData>().LoadRecord(false);
    eng::GetService<PlayerData>().record().classicStagesWon = 412;  // opens far down the list
  }
  ~MapRun() { test.engine().Shutdown(); }
};

void BM_StageMapOpen(benchmark::State& state) {
  eng::Assets assets(eng::Assets::DefaultRoot());
  MapRun run(assets);
  for (auto _ : state) {
    run.test.world().LoadScene(kStageMapScene);
    run.test.Step();  // built, started, laid out and drawn once
    state.PauseTiming();
    run.test.world().LoadScene(kEmptyScene);
    run.test.Step();
    state.ResumeTiming();
  }
}

// Runs `measure` with a map run and a hidden 600 x 1040 window drawn by the software
// renderer, on the offscreen driver.
template <class Measure>
void WithSoftwareWindow(benchmark::State& state, Measure measure) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no SDL video");
    return;
  }
  {
    eng::Assets assets(eng::Assets::DefaultRoot());
    MapRun run(assets);
    eng::sdl::WindowOptions options;
    options.software = true;
    options.hidden = true;
    auto renderer = eng::sdl::SdlRenderer::Create(&assets, options);
    if (renderer) {
      SDL_SetWindowSize(renderer->window(), 600, 1040);
      SDL_PumpEvents();
      measure(run, *renderer);
    } else {
      state.SkipWithError("no renderer");
    }
  }
  SDL_Quit();
}

// Opening as the player sees it: built, laid out and drawn by the software renderer, whose
// pictures are already rastered (the lobby drew its buttons before).
void BM_StageMapOpenDrawnSoftware(benchmark::State& state) {
  WithSoftwareWindow(state, [&](MapRun& run, eng::sdl::SdlRenderer& renderer) {
    for (auto _ : state) {
      run.test.world().LoadScene(kStageMapScene);
      run.test.Step();
      renderer.Present(run.recorder.lastList());
      state.PauseTiming();
      run.test.world().LoadScene(kEmptyScene);
      run.test.Step();
      state.ResumeTiming();
    }
  });
}

void BM_StageMapScrollFrameSoftware(benchmark::State& state) {
  WithSoftwareWindow(state, [&](MapRun& run, eng::sdl::SdlRenderer& renderer) {
    run.test.world().LoadScene(kStageMapScene);
    run.test.Step(2);
    StageGrid* map = eng::FindObjectOfType<StageGrid>();
    if (!map) {
      state.SkipWithError("no map");
      return;
    }
    for (int i = 0; i < 3; ++i) renderer.Present(run.recorder.lastList());
    // A flick's speed: 24 canvas units a frame, back and forth over many rows.
    float step = 24;
    for (auto _ : state) {
      const int row = map->FirstRowInView();
      if (row > 150 || row < 5) step = row > 150 ? -24.0f : 24.0f;
      map->scroll->MoveContent({0, step});
      run.test.Step();
      renderer.Present(run.recorder.lastList());
    }
    state.counters["commands"] = static_cast<double>(run.recorder.lastList().commands.size());
  });
}

}  // namespace

BENCHMARK(BM_StageMapOpen)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StageMapOpenDrawnSoftware)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StageMapScrollFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(1.0);
