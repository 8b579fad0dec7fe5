// The running game: the engine with its SDL services, the window's frame loop, and the
// scripted run of `--script`. The interactive loop paces itself to 60 frames a second
// (20 while the window is not focused), draws only what changed, sleeps until the next
// event or the engine's next deadline when nothing moves, and runs no frame at all while
// the window is minimised or hidden (only a wake the game asked for, such as a reminder).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"

namespace eng {
class Assets;
class SdlSystem;
class SdlAudioDevice;
}  // namespace eng

namespace app {

struct AppConfig {
  bool scripted = false;  // fixed 1/60 s step on a fake clock
  bool software = false;
  bool hiddenWindow = false;
  std::string startScene;  // empty: the registry's start scene
  // The window's size in device pixels is set by its owner (the browser's page), not by
  // SDL's resizing and high-density scaling.
  bool windowSizedByPage = false;
  // Rasterised pictures kept on disk between runs.
  bool pictureCache = true;
  eng::Preferences::Journal journal = eng::Preferences::Journal::WriteAhead;
  // Ctrl+Q closes the game (not in a page: a closed game would leave a dead canvas).
  bool quitKey = true;
};

class GameApp {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // While only background motion is left (clouds, a turning ring, a strolling rabbit) and
  // the player has not touched anything for a moment, a third of the rate does: slow drift
  // reads as smooth at it, and it costs a third.
  static constexpr double kAmbientFrameSeconds = 1.0 / 20.0;
  // The full rate holds this long after the player's last event or the last foreground
  // motion, so a sequence of moves with a still frame between them never stutters.
  static constexpr double kFullRateHoldSeconds = 1.0;
  // Unfocused, the ambient animation goes on at a lower rate still.
  static constexpr double kUnfocusedFrameSeconds = 1.0 / 10.0;
  // Poll interval where the video driver cannot wait for events itself.
  static constexpr int kCoarsePollMs = 16;

  // Null (with a log line) when the window or the services cannot start.
  static std::unique_ptr<GameApp> Create(const AppConfig& config);
  ~GameApp();

  // The window's loop, until the window closes or the game asks to quit. With a positive
  // `maxSeconds` it also stops after that much real time (for measurements). Returns the
  // process exit code.
  int RunInteractive(double maxSeconds = 0);
  // One turn of the interactive loop without pacing or waiting, for platforms that own the
  // frame (the browser calls it once per animation frame). False once the game should close.
  // On a fake clock (after a script) the clock follows the real time.
  bool RunLoopTurn();
  // Plays a parsed script; returns 0, or 1 after printing what failed.
  int RunScript(const std::vector<ScriptCommand>& commands, const std::string& fileName);

  // One fixed 1/60 s step of a scripted run (the script player and the autoplay drive the
  // game with these). Only with `acceptInput` do the window's pointer and keys reach it.
  void StepScripted(bool acceptInput = false) { Step(acceptInput); }
  // Reads the window's events with its pointer and keys let through, and runs one fixed step
  // only when they brought the game input: a player's gesture gets as many frames as it has
  // events, however long the player takes. False when no frame ran.
  bool StepOnPlayerInput();
  // Pointer releases (mouse or touch) the window has given the game so far.
  int playerReleases() const { return playerReleases_; }
  // The game should close (the window closed, Ctrl+Q, the game asked to quit).
  bool closing() const { return quit_; }
  // The intro has handed over and no scene is waiting to load: what is shown can be played.
  bool ShowsPlayableScene() const;

  // Runs frames until one is presented past the intro, the first frame a player can use
  // (start-up measurement); false after 120 frames.
  bool RunUntilFirstPresent();

  eng::Engine& engine() { return *engine_; }
  eng::Input& input() { return input_; }
  eng::sdl::SdlRenderer& renderer() { return *renderer_; }
  bool minimised() const { return minimised_; }
  int framesRun() const { return framesRun_; }
  int framesDrawn() const { return framesDrawn_; }

 private:
  GameApp() = default;
  // Handles one window-system event; returns false when the app should close.
  bool HandleEvent(const SDL_Event& event, bool acceptInput);
  void PumpEvents(bool acceptInput);
  // Sleeps until an event arrives (and handles it) or the time is up (never when negative);
  // false when the time ran out, the window's events just read and none waiting.
  bool WaitForEvent(int milliseconds);
  void UpdatePause();
  void Frame(double dt, bool rested = false);
  // The pace of the interactive loop at `now`: a frame's length in seconds.
  double FrameSeconds(double now);
  // Seconds on the performance counter, the interactive loop's clock.
  static double Now();
  // Ctrl+Q went down in the frame just run.
  bool QuitKeyPressed() const;
  // One fixed script step.
  void Step(bool acceptInput = false);

  AppConfig config_;
  eng::FakeClock* fakeClock_ = nullptr;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Assets> assets_;
  std::unique_ptr<eng::Preferences> preferences_;
  std::unique_ptr<eng::SdlSystem> system_;
  std::unique_ptr<eng::SdlAudioDevice> audio_;
  std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
  eng::Input input_;
  eng::sdl::InputFeeder feeder_;
  bool quit_ = false;
  bool nativeWait_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  bool paused_ = false;
  bool drewLastFrame_ = false;
  int framesRun_ = 0;
  int framesDrawn_ = 0;
  int playerReleases_ = 0;
  double lastTurn_ = 0;  // when RunLoopTurn last ran a frame, in seconds
  double followedAt_ = -1e9;  // Now() at the player's last event or foreground motion
};

// Screen points for a script's canvas pixel (x right, y down from the top-left).
inline eng::Vec2 ScriptToScreen(float x, float y) { return {x, eng::kCanvasHeight - y}; }

}  // namespace app
