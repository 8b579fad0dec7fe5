// The in-process scenarios: the game's own GameApp on the offscreen driver, driven either
// by its real-time loop (idle CPU) or by the fixed script step (win sequence and switch).
#include "bench/release/game_scenarios.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "app/game_app.h"
#include "app/ingame_start.h"
#include "app/options.h"
#include "data/player_data.h"
#include "data/pref_keys.h"
#include "data/stage_library.h"
#include "ingame/in_game_scene.h"
#include "ingame/piece_mover.h"
#include "ingame/stage_session.h"
#include "ingame/win_sequence.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/ui_system.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "services/game_services.h"
#include "services/network_a_ads.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBigStage = 995;  // 7 x 7, two fish, 20 pipes

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Times the drawing of each frame apart from the game's own work.
struct DrawTimer {
  app::GameApp& game;
  double lastMs = 0;
  explicit DrawTimer(app::GameApp& g) : game(g) {
    game.engine().SetDrawHook([this] {
      const auto t0 = Clock::now();
      game.renderer().RenderFrame(game.engine());
      lastMs = Ms(Clock::now() - t0);
    });
  }
  // One fixed step; the whole frame's milliseconds.
  double Step() {
    lastMs = 0;
    const auto t0 = Clock::now();
    game.StepScripted();
    return Ms(Clock::now() - t0);
  }
};

// The result screen's next-stage button once it is up, else the stage-clear popup's button.
eng::SceneObject* NextStageButton(app::GameApp& game) {
  if (eng::SceneObject* button = game.engine().world().Find("BTN_NextStage")) return button;
  MessagePopup* popup = MessagePopup::OfScene();
  if (popup && popup->IsShown()) return popup->actionButton.get();
  return nullptr;
}

}  // namespace

StageSession* SessionOf(app::GameApp& game) {
  return ingame::FindInGamePart<StageSession>(game.engine().world());
}

bool StageWon(app::GameApp& game) {
  const WinSequence* win = ingame::FindInGamePart<WinSequence>(game.engine().world());
  return win && win->stageWon;
}

void SolveStage(app::GameApp& game) {
  if (PieceMover* mover = ingame::FindInGamePart<PieceMover>(game.engine().world())) {
    mover->OnSolveAllPressed();
  }
}

IdleFigures MeasureLobbyIdle(bool minimise, double seconds) {
  IdleFigures figures;
  app::AppConfig config;
  auto game = app::GameApp::Create(config);  // the intro, then the lobby
  if (!game) return figures;
  // A returning player: consent given, so no panel covers the lobby.
  game->engine().preferences()->SetString(PrefKeys::kConsentGiven, "ok");
  game->RunInteractive(3.0);  // arrival: buttons slide in, the first clouds
  if (game->engine().world().activeScene() != "0_Lobby") return figures;
  if (minimise) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    e.window.windowID = SDL_GetWindowID(game->renderer().window());
    SDL_PushEvent(&e);
  }
  const int framesBefore = game->framesRun(), drawnBefore = game->framesDrawn();
  const double cpu0 = CpuSeconds();
  const auto t0 = Clock::now();
  game->RunInteractive(seconds);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  figures.cpuPercent = 100.0 * (CpuSeconds() - cpu0) / wall;
  figures.framesPerSecond = (game->framesRun() - framesBefore) / wall;
  figures.drawnPerSecond = (game->framesDrawn() - drawnBefore) / wall;
  figures.ok = !minimise || game->minimised();
  return figures;
}

WinFigures MeasureWinAndSwitch() {
  WinFigures figures;
  app::AppConfig config;
  config.scripted = true;
  config.startScene = kInGameScene;
  auto game = app::GameApp::Create(config);
  if (!game) return figures;
  app::Options options;
  options.mode = "classic";
  options.stage = kBigStage;
  app::PrepareInGameStart(options);
  DrawTimer timer(*game);
  StageSession* manager = nullptr;
  for (int i = 0; i < 60; ++i) {
    timer.Step();
    manager = SessionOf(*game);
    if (manager && manager->IsInPlay()) break;
  }
  if (!manager || !manager->IsInPlay()) return figures;
  timer.Step();

  // The win sequence: every frame from the check to the next-stage button.
  SolveStage(*game);
  eng::SceneObject* button = nullptr;
  for (int i = 0; i < 60 * 30 && !button; ++i) {
    const double total = timer.Step();
    figures.workMs.push_back(total - timer.lastMs);
    figures.drawMs.push_back(timer.lastMs);
    if (StageWon(*game)) button = NextStageButton(*game);
  }
  if (!button) return figures;
  for (int i = 0; i < 60; ++i) timer.Step();  // the panel settles
  button = NextStageButton(*game);

  // The switch: a tap on the next-stage button, frames until the next stage is in play and shown.
  eng::Affine2D toScreen;
  if (!button || !eng::LocalToScreenMatrix(*button, toScreen)) return figures;
  const eng::Vec2 at = toScreen.TransformPoint({0, 0});
  game->input().QueuePointerDown(0, at);
  timer.Step();
  game->input().QueuePointerUp(0, at);
  for (int i = 0; i < 120; ++i) {
    const int presented = game->renderer().presentedFrames();
    figures.switchMs += timer.Step();
    ++figures.switchFrames;
    manager = SessionOf(*game);
    if (manager && manager->IsInPlay() &&
        eng::GetService<StageChoice>().stage == kBigStage + 1 &&
        game->renderer().presentedFrames() > presented) {
      break;
    }
  }
  if (!manager || eng::GetService<StageChoice>().stage != kBigStage + 1) return figures;

  // Building a 7 x 7 stage directly, as the next-stage button does it.
  std::vector<double> builds;
  for (int i = 0; i < 9; ++i) {
    eng::GetService<StageChoice>().stage = kBigStage;
    const auto t0 = Clock::now();
    if (manager->BuildStage()) manager->StartGame();
    const double call = Ms(Clock::now() - t0);
    builds.push_back(call + timer.Step());  // the frame that frees the old board and draws
    manager = SessionOf(*game);
    if (!manager) return figures;
  }
  std::sort(builds.begin(), builds.end());
  figures.buildMs = builds[builds.size() / 2];
  figures.ok = true;
  return figures;
}

}  // namespace bench
