// Frame cost with 1000 sprites, 300 running tweens and 50 routines, drawn by the SDL
// backend's software renderer on the offscreen driver. Reports the update part (everything
// up to drawing) and the draw part (gathering the list, rasterised-texture lookups, SDL
// drawing and present) separately, per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/render/software_window.h"
#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Steps an engine holding 1000 sprites at a fixed 1/60 s and splits each frame's wall time in two.
// The draw hook runs inside RunFrame and adds its time to drawSeconds, while the benchmark loop
// times the whole call into totalSeconds, so the update cost is the difference between them.
// Wobble keeps 50 of the sprites changing their sorting order every frame, so the drawing order
// does not settle.
class Wobble : public eng::Component {
 public:
  eng::Routine Run() {
    for (;;) {
      co_await eng::NextFrame();
      if (auto* sr = GetComponent<eng::SpriteRenderer>())
        sr->sortingOrder = (sr->sortingOrder + 1) % 7;
    }
  }
};

const char* kPictures[] = {"96_PipeInGame/00_Sprites/P_001_1", "96_PipeInGame/00_Sprites/P_002_1",
                           "96_PipeInGame/00_Sprites/P_003_1", "96_PipeInGame/00_Sprites/P_004_1"};

void BM_Frame1000Sprites300Tweens50Routines(benchmark::State& state) {
  auto engine = std::make_unique<eng::Engine>();
  eng::Assets assets(eng::Assets::DefaultRoot());
  // The canvas at 1:1 (720 x 1280 window pixels), whatever the offscreen display's size.
  benchdraw::SoftwareWindow window(state, assets, 720, 1280);
  eng::sdl::SdlRenderer* renderer = window.renderer();
  if (!renderer) return;
  engine->SetAssets(&assets);
  engine->SetRenderer(renderer);
  double drawSeconds = 0;
  // Captures locals by reference, so frames may only run while this function's variables are
  // alive.
  engine->SetDrawHook([&] {
    auto t0 = Clock::now();
    renderer->RenderFrame(*engine);
    drawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
  });
  eng::World& world = engine->world();
  eng::SceneObject& cam = world.CreateObject("Camera");
  cam.transform().localPosition = {0, 0, -10};
  cam.AddComponent<eng::Camera>().orthographicSize = 640;
  for (int i = 0; i < 1000; ++i) {
    eng::SceneObject& o = world.CreateObject("Sprite");
    // 25 columns by 40 rows: sprite 999 lands at x = -330 + 24 * 27.5 = 330 and y = -600 + 39 * 30
    // = 570. The spacing is smaller than the 48-unit sprites, so neighbours overlap.
    o.transform().localPosition = {-330.0f + (i % 25) * 27.5f, -600.0f + (i / 25) * 30.0f, 0};
    auto& sr = o.AddComponent<eng::SpriteRenderer>();
    sr.sprite = kPictures[i % 4];
    sr.SetSize({48, 48});
    // Sprites 0 to 299 get an endless tween, 300 to 349 a routine, and the other 650 stay still.
    if (i < 300) {
      engine->tweens()
          .Move(o.transform(), o.transform().localPosition + eng::Vec3{20, 10, 0}, 1.0f)
          .SetLoops(-1, eng::LoopType::Yoyo);
    } else if (i < 350) {
      auto& w = o.AddComponent<Wobble>();
      w.StartRoutine(w.Run());
    }
  }
  for (int i = 0; i < 120; ++i) engine->RunFrame(1.0 / 60);  // rasters made, caches warm
  // The hook also timed the warm-up frames, which totalSeconds does not include.
  drawSeconds = 0;
  double totalSeconds = 0;
  int frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine->RunFrame(1.0 / 60);
    totalSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    ++frames;
  }
  state.counters["update_ms"] = (totalSeconds - drawSeconds) * 1000 / frames;
  state.counters["draw_ms"] = drawSeconds * 1000 / frames;
  state.counters["tweens"] = engine->tweens().activeCount();
  state.counters["commands"] = static_cast<double>(renderer->lastList().commands.size());
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer->sdlRenderer(), &w, &h);
  state.counters["window_w"] = w;
  state.counters["window_h"] = h;
  state.counters["textures"] = static_cast<double>(renderer->textures().count());
  // The engine is declared first and so destroyed last; shutting it down here happens while the
  // assets, window and renderer it was given still exist.
  engine->Shutdown();
}
BENCHMARK(BM_Frame1000Sprites300Tweens50Routines)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
