// The engine context and the frame. The current engine is the only global of the engine;
// an Engine installs itself on construction and puts back the previous one when destroyed.
#include "platform/engine.h"

#include <cstdlib>
#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/preferences.h"

namespace eng {

namespace {
Engine* current = nullptr;

void GuardedHook(const char* what, const std::function<void()>& hook) {
  if (!hook) return;
  try {
    hook();
  } catch (const std::exception& e) {
    LogError(std::string(what) + " failed: " + e.what());
  } catch (...) {
    LogError(std::string(what) + " failed: unknown exception");
  }
}
}  // namespace

Engine* CurrentEngine() { return current; }

Engine& GetEngine() {
  if (!current) {
    LogError("GetEngine: no engine exists (make an eng::Engine first)");
    std::abort();
  }
  return *current;
}

Engine::Engine(std::unique_ptr<Clock> clock) : previous_(current) {
  current = this;
  time_ = std::make_unique<Time>(std::move(clock));
  routines_ = std::make_unique<RoutineScheduler>(*time_);
  tweens_ = std::make_unique<TweenManager>();
  animations_ = std::make_unique<AnimationSystem>();
  world_ = std::make_unique<World>();
  services_ = std::make_unique<ServiceRegistry>();
  world_->SetOnComponentDisabled([this](Component& c) { routines_->StopAllOwnedBy(c); });
  SetLogClock([this] { return time_->realtimeSinceStartup(); });
}

Engine::~Engine() {
  Shutdown();
  routines_->StopAll();
  world_.reset();
  SetLogClock(nullptr);
  current = previous_;
  if (current) {
    Engine* restored = current;
    SetLogClock([restored] { return restored->time_->realtimeSinceStartup(); });
  }
}

void Engine::Shutdown() {
  // The current engine while objects run OnDisable and OnDestroy.
  Engine* before = current;
  current = this;
  world_->DestroyAll();
  tweens_->KillAll(false);
  routines_->StopAll();
  services_->Clear();
  // A service's destructor may have left objects or routines behind.
  world_->DestroyAll();
  routines_->StopAll();
  current = before;
}

void Engine::RunFrame(double dt, bool rested) {
  time_->BeginFrame(dt, rested);
  // A wake asked for is kept until a frame runs at its time; the asker asks again if need be.
  if (time_->realtimeSinceStartup() + 1e-4 >= wakeAt_) {
    wakeAt_ = std::numeric_limits<double>::infinity();
  }
  world_->FinishSceneLoad();
  GuardedHook("Input dispatch", inputDispatch_);
  world_->StartPhase();
  world_->UpdatePhase();
  services_->UpdateAll();
  routines_->Tick();
  tweens_->Update(time_->deltaTime(), time_->unscaledDeltaTime());
  animations_->Update(time_->deltaTime(), time_->unscaledDeltaTime());
  world_->LateUpdatePhase();
  world_->FlushDestroyed();
  GuardedHook("Drawing", draw_);
}

bool Engine::IsAnimating() const {
  return routines_->runningCount() > 0 || tweens_->activeCount() > 0 ||
         animations_->IsAnimating() || world_->sceneLoadPending() || services_->AnyBusy();
}

double Engine::SecondsToNextFrame() const {
  if (world_->sceneLoadPending() || animations_->IsAnimating() || services_->AnyBusy()) return 0;
  double seconds = std::min(routines_->SecondsToNextResume(),
                            tweens_->SecondsToNextChange(time_->timeScale()));
  seconds = std::min(seconds, wakeAt_ - time_->realtimeSinceStartup());
  return std::max(0.0, seconds);
}

bool Engine::ForegroundMoving() const {
  return world_->sceneLoadPending() || tweens_->AnyForegroundMoving() ||
         routines_->SecondsToNextResume() <= 0;
}

double Engine::SecondsToNextWake() const {
  return std::max(0.0, wakeAt_ - time_->realtimeSinceStartup());
}

void Engine::WakeIn(double seconds) {
  if (!(seconds >= 0)) seconds = 0;  // also catches NaN
  wakeAt_ = std::min(wakeAt_, time_->realtimeSinceStartup() + seconds);
}

void Engine::ApplicationPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_->BroadcastApplicationPause(paused);
  services_->BroadcastPause(paused);
  // What the components saved as the app goes away reaches the disk while it is away.
  if (paused && preferences_) preferences_->MakeDurable();
}

void Engine::ApplicationQuit() {
  if (quitSent_) return;
  quitSent_ = true;
  world_->BroadcastApplicationQuit();
  services_->BroadcastQuit();
  if (preferences_) preferences_->MakeDurable();
}

}  // namespace eng
