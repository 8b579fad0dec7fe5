// The lobby's cost on the headless engine: a whole arrival (the scene torn down and built
// again, as every return from a stage or language change does, with its first frame), and
// one frame of the open lobby with its clouds, rabbits, turning planet and draw list.
#include <benchmark/benchmark.h>

#include "data/player_data.h"
#include "lobby/lobby_scenes.h"
#include "lobby/lobby_services.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "screens/scene_names.h"

namespace {

struct BenchLobby {
  eng::headless::TestEngine test;
  eng::HeadlessServices& services = test.Attach<eng::HeadlessServices>(test.engine());
  eng::headless::RecordingRenderer& renderer = eng::headless::AttachRecordingRenderer(test);

  BenchLobby() {
    LobbyServices quiet;  // no cloud, analytics or reminders in a measurement
    quiet.IsSignedIn = [] { return false; };
    LobbyServices::Install(quiet);
    services.preferences.store().SetString("TERMS_CHECK", "ok");
    RegisterLobbyScenes(test.world());
    test.world().LoadScene(kLobbyScene);
    test.Step(2);
  }
  ~BenchLobby() { test.engine().Shutdown(); }
};

void BM_LobbyArrival(benchmark::State& state) {
  BenchLobby lobby;
  for (auto _ : state) {
    lobby.test.world().LoadScene(kLobbyScene);
    lobby.test.Step(1);
  }
  state.counters["objects"] = static_cast<double>(lobby.test.world().objectCount());
}
BENCHMARK(BM_LobbyArrival)->Unit(benchmark::kMillisecond);

void BM_LobbyFrame(benchmark::State& state) {
  BenchLobby lobby;
  lobby.test.StepFor(2.0);  // buttons in, a few waves of clouds
  for (auto _ : state) lobby.test.Step(1);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
