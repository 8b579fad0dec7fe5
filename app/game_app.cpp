// The game's frame loop and the script player.
#include "app/game_app.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/build_edition.h"
#include "app/edition.h"
#include "app/house_ad_wording.h"
#include "app/scene_registry.h"
#include "app/script_player.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/sdl/audio_sdl.h"
#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/system_sdl.h"
#include "platform/sdl/window_place.h"
#include "screens/scene_names.h"
#include "screens/widgets.h"

namespace app {

std::unique_ptr<GameApp> GameApp::Create(const AppConfig& config) {
  std::unique_ptr<GameApp> app(new GameApp());
  app->config_ = config;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    eng::LogError(std::string("cannot start SDL: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<eng::Clock> clock;
  if (config.scripted) {
    auto fake = std::make_unique<eng::FakeClock>();
    app->fakeClock_ = fake.get();
    clock = std::move(fake);
  } else {
    clock = std::make_unique<eng::sdl::SdlClock>();
  }
  app->engine_ = std::make_unique<eng::Engine>(std::move(clock));
  eng::Engine& engine = *app->engine_;

  app->assets_ = std::make_unique<eng::Assets>(eng::Assets::DefaultRoot());
  eng::sdl::WindowOptions window;
  window.software = config.software;
  window.hidden = config.hiddenWindow;
  window.sizedByOwner = config.windowSizedByPage;
  if (config.pictureCache) window.pictureCache = eng::sdl::PictureCacheFolder();
  app->renderer_ = eng::sdl::SdlRenderer::Create(app->assets_.get(), window);
  if (!app->renderer_) return nullptr;
  // A player's window opens where it was left; scripted and hidden runs keep the default.
  if (!config.scripted && !config.hiddenWindow)
    eng::sdl::RestoreWindowPlace(app->renderer_->window());
  app->preferences_ = eng::Preferences::OpenDefault(eng::ProcessEnvironment(), config.journal);
  app->system_ = std::make_unique<eng::SdlSystem>();
  app->audio_ = std::make_unique<eng::SdlAudioDevice>(*app->assets_);

  engine.SetAssets(app->assets_.get());
  engine.SetRenderer(app->renderer_.get());
  engine.SetInput(&app->input_);
  engine.SetPreferences(app->preferences_.get());
  engine.SetSystem(app->system_.get());
  engine.SetAudio(app->audio_.get());
  // The game edition of this build, and the phone services it carries: their stand-ins,
  // with the house ads' words from the game's string table.
  const GameEdition edition = BuildEdition();
  PutEdition(engine, edition);
  InstallEditionServices(engine, StandInsOf(edition));
  InstallHouseAdWording(engine);
  GameApp* self = app.get();
  engine.SetInputDispatch([self] { self->input_.Dispatch(*self->engine_); });
  engine.SetDrawHook([self] {
    // Minimised or hidden, nothing is drawn; the frame is drawn again on the way back.
    if (self->minimised_) return;
    self->drewLastFrame_ = self->renderer_->RenderFrame(*self->engine_);
    if (self->drewLastFrame_) ++self->framesDrawn_;
  });

  // X11 and Wayland wait for events in the kernel; other drivers (offscreen, KMS) poll.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  app->nativeWait_ = name == "x11" || name == "wayland";

  RegisterScenes(engine.world());
  engine.services().Get<eng::KeyboardFocus>().ringLook = widgets::FocusRing();
  std::string scene = config.startScene.empty() ? StartScene() : config.startScene;
  if (!engine.world().LoadScene(scene)) return nullptr;
  return app;
}

GameApp::~GameApp() {
  if (engine_) {
    engine_->ApplicationQuit();
    engine_->Shutdown();
  }
  if (renderer_ && !config_.scripted && !config_.hiddenWindow) {
    eng::sdl::RememberWindowPlace(renderer_->window());
  }
  // Services go before the window and SDL itself.
  audio_.reset();
  renderer_.reset();
  engine_.reset();
  SDL_Quit();
}

void GameApp::UpdatePause() {
  bool paused = !focused_ || minimised_;
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) input_.ReleaseAll();
  engine_->ApplicationPause(paused);
}

bool GameApp::HandleEvent(const SDL_Event& event, bool acceptInput) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          renderer_->RequestRedraw();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          renderer_->RequestRedraw();
          break;
        default:
          break;
      }
      UpdatePause();
      return true;
    case SDL_KEYDOWN:
      // While a script drives, the window's keys do not reach the game, but Ctrl+Q still
      // quits (see QuitKeyPressed for the game's own keys).
      if (config_.quitKey && !acceptInput && event.key.keysym.sym == SDLK_q &&
          (event.key.keysym.mod & KMOD_CTRL)) {
        return false;
      }
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat && acceptInput) {
        renderer_->ToggleFullscreen();
      }
      break;
    default:
      break;
  }
  if (acceptInput) {
    followedAt_ = Now();
    if ((event.type == SDL_MOUSEBUTTONUP && event.button.which != SDL_TOUCH_MOUSEID) ||
        event.type == SDL_FINGERUP) {
      ++playerReleases_;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer_->window(), &w, &h);
    feeder_.Feed(event, input_, renderer_->WindowLetterbox(),
                 {static_cast<float>(w), static_cast<float>(h)});
  }
  return true;
}

void GameApp::PumpEvents(bool acceptInput) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!HandleEvent(event, acceptInput)) quit_ = true;
  }
}

bool GameApp::WaitForEvent(int milliseconds) {
  SDL_Event event;
  if (nativeWait_) {
    const int got = milliseconds < 0 ? SDL_WaitEvent(&event)
                                     : SDL_WaitEventTimeout(&event, milliseconds);
    if (got && !HandleEvent(event, true)) quit_ = true;
    return got != 0;
  }
  // Without a native wait SDL polls every millisecond; a coarser poll of our own keeps an
  // idle game near zero CPU while still answering input within a frame.
  const Uint64 end = milliseconds < 0 ? UINT64_MAX
                                      : SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
  while (!quit_) {
    if (SDL_PollEvent(&event)) {
      if (!HandleEvent(event, true)) quit_ = true;
      return true;
    }
    Uint64 t = SDL_GetTicks64();
    if (t >= end) return false;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(kCoarsePollMs, end - t)));
  }
  return true;
}

void GameApp::Frame(double dt, bool rested) {
  engine_->RunFrame(dt, rested);
  ++framesRun_;
  if (engine_->quitRequested() || QuitKeyPressed()) quit_ = true;
}

bool GameApp::QuitKeyPressed() const {
  // Ctrl+Q quits from any scene, like closing the window: every change of the record is
  // already saved, and the quit notification reaches every component. The keys come from
  // the window or a script alike.
  return config_.quitKey && input_.GetKey("Ctrl") && input_.GetKeyDown("Q");
}

double GameApp::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

double GameApp::FrameSeconds(double now) {
  if (engine_->ForegroundMoving()) followedAt_ = now;
  if (!focused_) return kUnfocusedFrameSeconds;
  return now - followedAt_ < kFullRateHoldSeconds ? kFrameSeconds : kAmbientFrameSeconds;
}

int GameApp::RunInteractive(double maxSeconds) {
  const double begin = Now();
  double last = begin;
  double nextFrame = begin;
  bool rested = false;   // the loop slept until a deadline, not stalled
  double restedFor = 0;  // how long it meant to
  bool eventsRead = false;  // the wait just read the window's events and found none
  // Sleeps for up to `seconds` (for ever when infinite), never past the measured span.
  // `untilDeadline`: the next frame's long step is time the game meant to skip, not a stall.
  auto rest = [&](double seconds, bool untilDeadline) {
    if (maxSeconds > 0) seconds = std::min(seconds, maxSeconds - (Now() - begin));
    const int ms = std::isfinite(seconds)
                       ? static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000))
                       : -1;
    eventsRead = !WaitForEvent(ms);
    nextFrame = Now();
    rested = untilDeadline && std::isfinite(seconds);
    restedFor = seconds;
  };
  while (!quit_) {
    if (!eventsRead) PumpEvents(true);
    eventsRead = false;
    if (quit_) break;
    double t = Now();
    if (maxSeconds > 0 && t - begin >= maxSeconds) break;
    // A step past the planned sleep (the machine was suspended) is cut as a stall is.
    const double dt = t - last;
    Frame(dt, rested && dt <= restedFor + eng::Time::kDefaultMaximumDeltaTime);
    last = t;
    rested = false;

    if (minimised_) {
      // Nothing can be seen: no frames until the window comes back or a wake the game
      // asked for is due (tweens and routines wait, as in a paused phone app).
      rest(engine_->SecondsToNextWake(), false);
      continue;
    }
    double wait = input_.HasQueuedEvents() || drewLastFrame_ ? 0 : engine_->SecondsToNextFrame();
    if (wait > 0) {
      // Nothing moves until then: sleep until an event comes or the deadline.
      rest(wait, true);
      continue;
    }
    // Sixty frames a second whatever vsync does (or does not do) on this display; fewer
    // while only the background moves or another window has the focus.
    const double frame = FrameSeconds(Now());
    nextFrame += frame;
    double remaining = nextFrame - Now();
    if (remaining > 0 && frame > kFrameSeconds) {
      // A long pause is cut short by the player's first move, which then gets its frame,
      // and ends by the time a wake is due. (A routine resumes in the next paced frame.)
      rest(std::min(remaining, engine_->SecondsToNextWake()), true);
    } else if (remaining > 0) {
      SDL_Delay(static_cast<Uint32>(remaining * 1000));
    } else if (remaining < -kFrameSeconds) {
      nextFrame = Now();  // fell behind: do not try to catch up in a burst
    }
  }
  return 0;
}

bool GameApp::RunLoopTurn() {
  PumpEvents(true);
  if (quit_) return false;
  const double t = Now();
  // The page calls on every display refresh: while only the background moves, one in three
  // on a 60 Hz display (a few milliseconds of slack for the refresh's jitter), unless a
  // wake is due.
  constexpr double kRefreshJitterSeconds = 0.004;
  if (lastTurn_ > 0 && t - lastTurn_ < FrameSeconds(t) - kRefreshJitterSeconds &&
      engine_->SecondsToNextWake() > kRefreshJitterSeconds) {
    return true;
  }
  const double dt = lastTurn_ > 0 ? t - lastTurn_ : kFrameSeconds;
  if (fakeClock_) fakeClock_->Advance(dt);
  Frame(dt);
  lastTurn_ = t;
  return !quit_;
}

bool GameApp::ShowsPlayableScene() const {
  // The intro only hands over to the lobby: the player's first frame is the lobby's.
  const eng::World& world = engine_->world();
  return world.activeScene() != kIntroScene && !world.sceneLoadPending();
}

bool GameApp::RunUntilFirstPresent() {
  for (int i = 0; i < 120; ++i) {
    PumpEvents(false);
    const int presented = renderer_->presentedFrames();
    Frame(kFrameSeconds);
    if (renderer_->presentedFrames() > presented && ShowsPlayableScene()) return true;
  }
  return false;
}

void GameApp::Step(bool acceptInput) {
  // The window's own events are read so it stays responsive, but only the script drives
  // (unless it waits for the player).
  PumpEvents(acceptInput);
  fakeClock_->Advance(kFrameSeconds);
  Frame(kFrameSeconds);
}

bool GameApp::StepOnPlayerInput() {
  PumpEvents(true);
  if (quit_ || !input_.HasQueuedEvents()) return false;
  fakeClock_->Advance(kFrameSeconds);
  Frame(kFrameSeconds);
  return true;
}

int GameApp::RunScript(const std::vector<ScriptCommand>& commands, const std::string& fileName) {
  return ScriptPlayer(commands, fileName).PlayToEnd(*this);
}

}  // namespace app
