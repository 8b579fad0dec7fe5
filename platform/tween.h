// Tweens: timed changes of a position, angle, scale, colour or any value, with the classic
// easing curves, delays, loops and completion actions. One TweenManager (Engine::tweens())
// advances them all once per frame, after the routines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace eng {

class Transform;
class Component;
class TweenManager;

// Robert Penner's curves. The default of every tween is OutQuad.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t in 0..1 (t is clamped); 0 and 1 map to exactly 0 and 1.
float EaseValue(Ease ease, float t);

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop plays backwards
  Incremental,  // each loop goes on from where the last one ended
};

enum class RotateMode {
  Shortest,       // each angle turns the short way (at most 180 degrees); writes 0..360
  FastBeyond360,  // takes the literal difference, so 0 -> 720 turns twice
};

// Anything with a colour that can be faded (sprite renderers, UI images, texts). It must be
// a Component too, so a fade can tell when it is gone.
class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

// A handle to a tween. Setters return the handle for chaining; on a tween that has ended
// they do nothing. Copies name the same tween.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Waits before the first loop; the start value is read when the delay is over.
  Tween& SetDelay(float seconds);
  // `loops` plays in total (-1: for ever; 0 counts as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Called once after the last loop (never for endless loops or a kill without complete).
  Tween& OnComplete(std::function<void()> action);
  // Unscaled time: goes on when the time scale is 0 (pause screens).
  Tween& SetUpdate(bool unscaledTime);
  // Ties the tween's life to another object as well as to its target.
  Tween& SetLink(const Object& object);
  // Background motion (a drifting cloud, a turning planet): while nothing else moves, the
  // game may show it at its lower ambient frame rate.
  Tween& SetAmbient();

  // Ends the tween; with `complete` it first jumps to its end value and runs OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

 private:
  friend class TweenManager;
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  Tween Move(Transform& target, Vec3 to, float duration);       // world position
  Tween LocalMove(Transform& target, Vec3 to, float duration);  // localPosition
  Tween Rotate(Transform& target, Vec3 toEuler, float duration,
               RotateMode mode = RotateMode::Shortest);  // world angles
  Tween LocalRotate(Transform& target, Vec3 toEuler, float duration,
                    RotateMode mode = RotateMode::Shortest);  // localEulerAngles
  Tween Scale(Transform& target, Vec3 to, float duration);    // localScale
  Tween Scale(Transform& target, float to, float duration);
  // The target must implement IColorTarget; anything else is refused with an error line
  // and an empty handle.
  Tween Fade(Component& target, float toAlpha, float duration);
  Tween ColorTo(Component& target, Color to, float duration);
  Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  Tween Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue);
  // A Catmull-Rom curve through the world points, starting at the current world position;
  // time along it is shared out by the straight distances between the points.
  Tween Path(Transform& target, std::vector<Vec3> points, float duration);
  // Runs the action once after the delay (a tween with nothing to move).
  Tween DelayedCall(float delay, std::function<void()> action);

  // Kills the tweens whose target or link is this object, or a component of it when it is a
  // scene object. Returns how many.
  int KillTweensOf(const Object& target, bool complete = false);
  void KillAll(bool complete = false);
  int activeCount() const;
  // Real seconds until a tween next moves: 0 while one plays; the soonest end of a delay
  // (or of a delayed call) otherwise, scaled ones stretched by `timeScale`; infinity when
  // none is alive.
  double SecondsToNextChange(float timeScale) const;
  // Whether a tween that is not ambient moves now (past its delay; delayed calls move
  // nothing).
  bool AnyForegroundMoving() const;

  // One frame. Tweens made during it (in completion actions) first move next frame.
  void Update(float deltaTime, float unscaledDeltaTime);

 private:
  friend class Tween;
  struct Data;
  Data* Get(std::uint32_t index, std::uint32_t generation) const;
  Tween Add(std::unique_ptr<Data> data);
  void Advance(Data& data, double dt);
  void Apply(Data& data, double progress, int loop);
  void Capture(Data& data);
  void Finish(Data& data, bool complete);
  bool TargetAlive(const Data& data) const;
  void Compact();

  std::vector<std::unique_ptr<Data>> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // live slot indices in creation order
  int updating_ = 0;
};

}  // namespace eng
