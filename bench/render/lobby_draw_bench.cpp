// The open lobby's draw list (gathered on the headless engine after its buttons came in)
// drawn by the SDL backend's software renderer in a 600 x 1040 window: the cost of one
// drawn lobby frame, with its sliced panels, turned and mirrored rabbits and texts.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "data/player_data.h"
#include "lobby/lobby_scenes.h"
#include "lobby/lobby_services.h"
#include "platform/assets.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/sdl/sdl_renderer.h"
#include "screens/scene_names.h"

namespace {

eng::DrawList LobbyList(const eng::Assets& assets) {
  eng::headless::TestEngine test;
  auto& services = test.Attach<eng::HeadlessServices>(test.engine());
  auto& recorder = eng::headless::AttachRecordingRenderer(test, &assets);
  LobbyServices quiet;  // no cloud, analytics or reminders in a measurement
  quiet.IsSignedIn = [] { return false; };
  LobbyServices::Install(quiet);
  services.preferences.store().SetString("TERMS_CHECK", "ok");
  RegisterLobbyScenes(test.world());
  test.world().LoadScene(kLobbyScene);
  test.StepFor(2.0);
  eng::DrawList list = recorder.lastList();
  test.engine().Shutdown();
  return list;
}

void BM_LobbyFrameSoftware(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no SDL video");
    return;
  }
  {
    eng::Assets assets(eng::Assets::DefaultRoot());
    const eng::DrawList list = LobbyList(assets);
    eng::sdl::WindowOptions options;
    options.software = true;
    options.hidden = true;
    auto renderer = eng::sdl::SdlRenderer::Create(&assets, options);
    if (!renderer) {
      state.SkipWithError("no renderer");
      return;
    }
    SDL_SetWindowSize(renderer->window(), 600, 1040);
    SDL_PumpEvents();
    for (int i = 0; i < 3; ++i) renderer->Present(list);  // rasters and kept copies made
    for (auto _ : state) renderer->Present(list);
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["raster_KiB"] = static_cast<double>(renderer->textures().bytes()) / 1024.0;
  }
  SDL_Quit();
}

}  // namespace

BENCHMARK(BM_LobbyFrameSoftware)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
