// The game's GameApp on a fake clock, its draw hook timed apart from the rest of the frame.
#include "bench/window/frame_times.h"

#include <chrono>
#include <functional>

#include "app/game_app.h"
#include "app/ingame_start.h"
#include "app/options.h"
#include "bench/release/game_scenarios.h"
#include "ingame/in_game_scene.h"
#include "ingame/stage_session.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Runs the game in scripted mode with the software renderer and collects one drawing time per
// frame. StartGame creates the game, DrawTimer replaces its draw hook with a timed one, and each
// Step advances one frame and returns what the hook measured. Both public functions first step
// through unrecorded frames until their scene is ready, and return an empty list if it does not
// get there.
std::unique_ptr<app::GameApp> StartGame(const std::string& scene) {
  app::AppConfig config;
  config.scripted = true;
  config.software = true;
  config.startScene = scene;
  return app::GameApp::Create(config);
}

// Times each frame's drawing.
struct DrawTimer {
  app::GameApp& game;
  double lastMs = 0;
  // The hook holds this object's address, so the timer must not be copied or moved while frames
  // run.
  explicit DrawTimer(app::GameApp& g) : game(g) {
    game.engine().SetDrawHook([this] {
      const auto t0 = Clock::now();
      game.renderer().RenderFrame(game.engine());
      lastMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    });
  }
  double Step() {
    // A frame in which the hook does not run then reports 0, not the previous frame's time.
    lastMs = 0;
    game.StepScripted();
    return lastMs;
  }
};

}  // namespace

std::vector<double> LobbyFrameTimes() {
  std::vector<double> ms;
  auto game = StartGame("");
  if (!game) return ms;
  DrawTimer timer(*game);
  for (int i = 0; i < 180; ++i) timer.Step();
  if (game->engine().world().activeScene() != "0_Lobby") return ms;
  for (int i = 0; i < 600; ++i) ms.push_back(timer.Step());
  return ms;
}

std::vector<double> WinFrameTimes() {
  std::vector<double> ms;
  auto game = StartGame(kInGameScene);
  if (!game) return ms;
  app::Options options;
  options.mode = "classic";
  options.stage = 995;
  app::PrepareInGameStart(options);
  DrawTimer timer(*game);
  StageSession* manager = nullptr;
  for (int i = 0; i < 60; ++i) {
    timer.Step();
    manager = SessionOf(*game);
    if (manager && manager->IsInPlay()) break;
  }
  if (!manager || !manager->IsInPlay()) return ms;
  // One unrecorded frame passes between the stage entering play and its solution being placed.
  timer.Step();
  SolveStage(*game);
  // At most 1800 frames, 30 s at the fixed step. The frame that meets an end condition is already
  // recorded, and reaching the limit still returns the times collected.
  for (int i = 0; i < 60 * 30; ++i) {
    ms.push_back(timer.Step());
    const bool won = StageWon(*game);
    if (won && game->engine().world().Find("BTN_NextStage")) break;
    MessagePopup* popup = MessagePopup::OfScene();
    if (won && popup && popup->IsShown()) break;
  }
  return ms;
}

}  // namespace bench
