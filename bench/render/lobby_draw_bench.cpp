// The open lobby's draw list (gathered on the headless engine after its buttons came in)
// drawn by the SDL backend's software renderer in a 600 x 1040 window: the cost of one
// drawn lobby frame, with its sliced panels, turned and mirrored rabbits and texts.
#include <benchmark/benchmark.h>

#include "bench/render/software_window.h"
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
  eng::Assets assets(eng::Assets::DefaultRoot());
  const eng::DrawList list = LobbyList(assets);
  benchdraw::SoftwareWindow window(state, assets, 600, 1040);
  eng::sdl::SdlRenderer* renderer = window.renderer();
  if (!renderer) return;
  for (int i = 0; i < 3; ++i) renderer->Present(list);  // rasters and kept copies made
  for (auto _ : state) renderer->Present(list);
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["raster_KiB"] = static_cast<double>(renderer->textures().bytes()) / 1024.0;
}

}  // namespace

BENCHMARK(BM_LobbyFrameSoftware)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
