// The game's frame loop and the script player.
#include "app/game_app.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/scene_registry.h"
#include "platform/assets.h"
#include "platform/desktop/desktop_services.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/sdl/audio_sdl.h"
#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/system_sdl.h"
#include "platform/sdl/window_place.h"
#include "screens/scene_names.h"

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
  window.pictureCache = eng::sdl::PictureCacheFolder();
  app->renderer_ = eng::sdl::SdlRenderer::Create(app->assets_.get(), window);
  if (!app->renderer_) return nullptr;
  // A player's window opens where it was left; scripted and hidden runs keep the default.
  if (!config.scripted && !config.hiddenWindow)
    eng::sdl::RestoreWindowPlace(app->renderer_->window());
  app->preferences_ = eng::Preferences::OpenDefault();
  app->system_ = std::make_unique<eng::SdlSystem>();
  app->audio_ = std::make_unique<eng::SdlAudioDevice>(*app->assets_);

  engine.SetAssets(app->assets_.get());
  engine.SetRenderer(app->renderer_.get());
  engine.SetInput(&app->input_);
  engine.SetPreferences(app->preferences_.get());
  engine.SetSystem(app->system_.get());
  engine.SetAudio(app->audio_.get());
  // The phone services of this build: the desktop stand-ins.
  eng::desktop::InstallDesktopServices(engine, eng::ProcessEnvironment());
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
      // Ctrl+Q quits from any scene, like closing the window: every change of the record
      // is already saved, and the quit notification reaches every component.
      if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL)) return false;
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat && acceptInput) {
        renderer_->ToggleFullscreen();
      }
      break;
    default:
      break;
  }
  if (acceptInput) {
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

void GameApp::WaitForEvent(int milliseconds) {
  SDL_Event event;
  if (nativeWait_) {
    const int got = milliseconds < 0 ? SDL_WaitEvent(&event)
                                     : SDL_WaitEventTimeout(&event, milliseconds);
    if (got && !HandleEvent(event, true)) quit_ = true;
    return;
  }
  // Without a native wait SDL polls every millisecond; a coarser poll of our own keeps an
  // idle game near zero CPU while still answering input within a frame.
  const Uint64 end = milliseconds < 0 ? UINT64_MAX
                                      : SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
  while (!quit_) {
    if (SDL_PollEvent(&event)) {
      if (!HandleEvent(event, true)) quit_ = true;
      return;
    }
    Uint64 t = SDL_GetTicks64();
    if (t >= end) return;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(kCoarsePollMs, end - t)));
  }
}

void GameApp::Frame(double dt, bool rested) {
  engine_->RunFrame(dt, rested);
  ++framesRun_;
  if (engine_->quitRequested()) quit_ = true;
}

int GameApp::RunInteractive(double maxSeconds) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  auto now = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
  const double begin = now();
  double last = begin;
  double nextFrame = begin;
  bool rested = false;   // the loop slept until a deadline, not stalled
  double restedFor = 0;  // how long it meant to
  // Sleeps for up to `seconds` (for ever when infinite), never past the measured span.
  // `untilDeadline`: the next frame's long step is time the game meant to skip, not a stall.
  auto rest = [&](double seconds, bool untilDeadline) {
    if (maxSeconds > 0) seconds = std::min(seconds, maxSeconds - (now() - begin));
    const int ms = std::isfinite(seconds)
                       ? static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000))
                       : -1;
    WaitForEvent(ms);
    nextFrame = now();
    rested = untilDeadline && std::isfinite(seconds);
    restedFor = seconds;
  };
  while (!quit_) {
    PumpEvents(true);
    if (quit_) break;
    double t = now();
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
    // while another window has the focus.
    nextFrame += focused_ ? kFrameSeconds : kUnfocusedFrameSeconds;
    double remaining = nextFrame - now();
    if (remaining > 0) {
      SDL_Delay(static_cast<Uint32>(remaining * 1000));
    } else if (remaining < -kFrameSeconds) {
      nextFrame = now();  // fell behind: do not try to catch up in a burst
    }
  }
  return 0;
}

bool GameApp::RunLoopTurn() {
  PumpEvents(true);
  if (quit_) return false;
  const double t =
      static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
  Frame(lastTurn_ > 0 ? t - lastTurn_ : kFrameSeconds);
  lastTurn_ = t;
  return !quit_;
}

bool GameApp::RunUntilFirstPresent() {
  const eng::World& world = engine_->world();
  for (int i = 0; i < 120; ++i) {
    PumpEvents(false);
    const int presented = renderer_->presentedFrames();
    Frame(kFrameSeconds);
    // The intro only hands over to the lobby: the player's first frame is the lobby's.
    const bool pastIntro =
        world.activeScene() != kIntroScene && !world.sceneLoadPending();
    if (renderer_->presentedFrames() > presented && pastIntro) return true;
  }
  return false;
}

void GameApp::Step() {
  // The window's own events are read so it stays responsive, but only the script drives.
  PumpEvents(false);
  fakeClock_->Advance(kFrameSeconds);
  Frame(kFrameSeconds);
}

int GameApp::RunScript(const std::vector<ScriptCommand>& commands, const std::string& fileName) {
  auto fail = [&](const ScriptCommand& cmd, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", fileName.c_str(), cmd.line, message.c_str());
    return 1;
  };
  auto frames = [](double seconds) {
    return static_cast<int>(std::lround(seconds / kFrameSeconds));
  };
  Step();  // the start scene loads in the first frame
  for (const ScriptCommand& cmd : commands) {
    if (quit_) break;
    switch (cmd.op) {
      case ScriptOp::Wait:
        for (int i = frames(cmd.seconds); i > 0 && !quit_; --i) Step();
        break;
      case ScriptOp::Tap: {
        eng::Vec2 at = ScriptToScreen(cmd.x1, cmd.y1);
        input_.QueuePointerDown(0, at);
        Step();
        input_.QueuePointerUp(0, at);
        Step();
        break;
      }
      case ScriptOp::Drag: {
        eng::Vec2 from = ScriptToScreen(cmd.x1, cmd.y1), to = ScriptToScreen(cmd.x2, cmd.y2);
        input_.QueuePointerDown(0, from);
        Step();
        int n = std::max(1, frames(cmd.seconds));
        for (int i = 1; i <= n; ++i) {
          input_.QueuePointerMove(0, eng::Vec2::Lerp(from, to, static_cast<float>(i) / n));
          Step();
        }
        input_.QueuePointerUp(0, to);
        Step();
        break;
      }
      case ScriptOp::Key:
        input_.QueueKeyDown(cmd.text);
        Step();
        input_.QueueKeyUp(cmd.text);
        Step();
        break;
      case ScriptOp::Type:
        input_.QueueText(cmd.text);
        Step();
        break;
      case ScriptOp::Shot:
        if (!renderer_->SaveScreenshot(cmd.text))
          return fail(cmd, "cannot write screenshot " + cmd.text);
        break;
      case ScriptOp::ExpectScene: {
        const std::string& scene = engine_->world().activeScene();
        if (scene != cmd.text) {
          return fail(cmd,
                      "expected scene \"" + cmd.text + "\", but the scene is \"" + scene + "\"");
        }
        break;
      }
      case ScriptOp::ExpectText: {
        std::string seen;
        bool found = false;
        for (const eng::DrawCommand& c : renderer_->lastList().commands) {
          if (c.kind != eng::DrawCommand::Kind::Text) continue;
          if (c.text.find(cmd.text) != std::string::npos) found = true;
          seen += (seen.empty() ? "\"" : ", \"") + c.text + "\"";
        }
        if (!found) {
          return fail(cmd, "expected text \"" + cmd.text +
                               "\" on screen; drawn texts: " + (seen.empty() ? "none" : seen));
        }
        break;
      }
      case ScriptOp::Quit:
        return 0;
    }
  }
  return 0;
}

}  // namespace app
