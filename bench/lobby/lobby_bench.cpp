// The lobby's cost on the headless engine: a whole arrival (the scene torn down and built
// again, as every return from a stage or language change does, with its first frame), and
// one frame of the open lobby with its clouds, rabbits, turning planet and draw list.
#include <benchmark/benchmark.h>

#include "data/user_data_manager.h"
#include "lobby/lobby_manager.h"
#include "lobby/lobby_scene.h"
#include "lobby/lobby_services.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"

namespace {

struct Lobby {
  eng::headless::TestEngine test;
  eng::HeadlessServices& services = test.Attach<eng::HeadlessServices>(test.engine());
  eng::headless::RecordingRenderer& renderer = eng::headless::AttachRecordingRenderer(test);

  Lobby() {
    Lobby_Services quiet;  // no cloud, analytics or reminders in a measurement
    quiet.IsLogIn = [] { return false; };
    Lobby_Services::Install(quiet);
    services.preferences.store().SetString("TERMS_CHECK", "ok");
    Register_Lobby_Scenes(test.world());
    test.world().LoadScene(Lobby_Manager::kSceneName);
    test.Step(2);
  }
  ~Lobby() { test.engine().Shutdown(); }
};

void BM_LobbyArrival(benchmark::State& state) {
  Lobby lobby;
  for (auto _ : state) {
    lobby.test.world().LoadScene(Lobby_Manager::kSceneName);
    lobby.test.Step(1);
  }
  state.counters["objects"] = static_cast<double>(lobby.test.world().objectCount());
}
BENCHMARK(BM_LobbyArrival)->Unit(benchmark::kMillisecond);

void BM_LobbyFrame(benchmark::State& state) {
  Lobby lobby;
  lobby.test.StepFor(2.0);  // buttons in, a few waves of clouds
  for (auto _ : state) lobby.test.Step(1);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
