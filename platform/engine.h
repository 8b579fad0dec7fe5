// The one context object through which every engine service is reached, and the frame.
// The backend (SDL or headless) makes an Engine, fills in its service pointers and hooks,
// and calls RunFrame once per frame. Nothing else in the engine is global.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/animation.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/service.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace eng {

class Renderer;     // platform/render.h
class Input;        // platform/input.h
class AudioDevice;  // platform/audio.h
class Preferences;  // platform/preferences.h
class Assets;       // platform/assets.h
class System;       // platform/system.h

class Engine {
 public:
  // Becomes the current engine (GetEngine) until destroyed; the one before it comes back
  // then. Without a clock it uses a FakeClock, which tests and scripted runs drive.
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  Time& time() { return *time_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }
  AnimationSystem& animations() { return *animations_; }
  // The game's services of this run (platform/service.h).
  ServiceRegistry& services() { return *services_; }

  // Backend services, owned by the backend; null until it sets them.
  Renderer* renderer() const { return renderer_; }
  Input* input() const { return input_; }
  AudioDevice* audio() const { return audio_; }
  Preferences* preferences() const { return preferences_; }
  Assets* assets() const { return assets_; }
  System* system() const { return system_; }
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  void SetInput(Input* input) { input_ = input; }
  void SetAudio(AudioDevice* audio) { audio_ = audio; }
  void SetPreferences(Preferences* preferences) { preferences_ = preferences; }
  void SetAssets(Assets* assets) { assets_ = assets; }
  void SetSystem(System* system) { system_ = system; }

  // Set by the input backend: delivers the queued pointer and key events.
  void SetInputDispatch(std::function<void()> dispatch) { inputDispatch_ = std::move(dispatch); }
  // Set by the render backend: draws the frame.
  void SetDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }

  // One frame of `dt` real seconds: advance time; finish a pending scene load; dispatch
  // input; Start new components; Update; the services' Update; routines; tweens;
  // animations; LateUpdate; flush destroyed objects; draw.
  // `rested`: the loop slept on purpose until the next deadline, so the step is not cut.
  void RunFrame(double dt, bool rested = false);
  std::int64_t frameCount() const { return time_->frameCount(); }

  // True while any tween, routine or animation runs (or a scene load waits): the frame loop
  // may sleep until the next event when this is false.
  bool IsAnimating() const;
  // Real seconds the frame loop may sleep before a frame is needed: 0 while a tween moves,
  // an animation plays, a scene load waits or a routine waits for the next frame or a
  // condition; else the soonest timed wait (a routine's Wait, a tween's delay, WakeIn);
  // infinity when nothing is due. Input wakes the loop on its own.
  double SecondsToNextFrame() const;
  // Asks for a frame within `seconds` of real time: for a component that counts down in
  // Update (a spinner's step, an answer's deadline). Holds until a frame runs at that time.
  void WakeIn(double seconds);
  // Real seconds until the soonest WakeIn (infinity without one): what a paused game,
  // whose tweens and routines wait, still wakes for, and what the loop pacing background
  // motion never sleeps past (a demonstration stepping 30 times a second).
  double SecondsToNextWake() const;
  // Whether something the player follows moves now: a scene arriving, a tween that is not
  // ambient, a routine that runs every frame. Without it only background motion is left
  // (and sprite clips, which step a dozen times a second at most), which the frame loop
  // may show at a lower rate.
  bool ForegroundMoving() const;

  // The app was sent to the background (true) or came back (false).
  void ApplicationPause(bool paused);
  bool applicationPaused() const { return paused_; }
  // The app is closing: OnApplicationQuit to every component, once.
  void ApplicationQuit();
  // Asked for by the game (a quit button); the frame loop reads it.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Destroys every scene object (with OnDisable and OnDestroy) while the services still
  // exist, then the services; called by the destructor, and by fixtures before they free
  // the backend pieces the services use.
  void Shutdown();

 private:
  std::unique_ptr<Time> time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<AnimationSystem> animations_;
  std::unique_ptr<World> world_;
  std::unique_ptr<ServiceRegistry> services_;
  Renderer* renderer_ = nullptr;
  Input* input_ = nullptr;
  AudioDevice* audio_ = nullptr;
  Preferences* preferences_ = nullptr;
  Assets* assets_ = nullptr;
  System* system_ = nullptr;
  std::function<void()> inputDispatch_;
  std::function<void()> draw_;
  Engine* previous_ = nullptr;
  // realtimeSinceStartup of the soonest WakeIn, infinity without one
  double wakeAt_ = std::numeric_limits<double>::infinity();
  bool paused_ = false;
  bool quitSent_ = false;
  bool quitRequested_ = false;
};

// The current engine. Calling it with none is a programming error: it logs and aborts.
Engine& GetEngine();
// The current engine, or null.
Engine* CurrentEngine();

// Shorthands for the current engine's world, for game code.
inline SceneObject& CreateObject(std::string name = "Object", Transform* parent = nullptr) {
  return GetEngine().world().CreateObject(std::move(name), parent);
}
inline SceneObject& Instantiate(const Template& objectTemplate, Transform* parent = nullptr) {
  return GetEngine().world().Instantiate(objectTemplate, parent);
}
inline void Destroy(Object* object) { GetEngine().world().Destroy(object); }
inline void DontDestroyOnLoad(SceneObject& object) {
  GetEngine().world().DontDestroyOnLoad(object);
}
inline bool LoadScene(const std::string& name) { return GetEngine().world().LoadScene(name); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return GetEngine().world().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return GetEngine().world().FindObjectsOfType<T>(includeInactive);
}
inline Time& GetTime() { return GetEngine().time(); }
// The current engine's service of type T, made on first use.
template <class T>
T& GetService() {
  return GetEngine().services().Get<T>();
}
// The current engine's service of type T, or null when there is none (or no engine).
template <class T>
T* FindService() {
  Engine* engine = CurrentEngine();
  return engine ? engine->services().Find<T>() : nullptr;
}
template <class T>
std::shared_ptr<T> FindSharedService() {
  Engine* engine = CurrentEngine();
  return engine ? engine->services().FindShared<T>() : nullptr;
}
inline TweenManager& Tweens() { return GetEngine().tweens(); }

}  // namespace eng
