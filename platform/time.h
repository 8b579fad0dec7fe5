// Game time: the frame step (scaled and unscaled), the time since start and the frame count.
// The frame loop feeds it once per frame; real time comes from an injectable Clock, so
// nothing in the game reads the system clock directly.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// A source of real time in seconds from an arbitrary origin. Must never run backwards.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

// A clock that only moves when told: tests and scripted runs.
class FakeClock : public Clock {
 public:
  explicit FakeClock(double start = 0.0) : now_(start) {}
  double Now() const override { return now_; }
  // Negative steps are ignored so the clock never runs backwards.
  void Advance(double seconds) {
    if (seconds > 0) now_ += seconds;
  }

 private:
  double now_;
};

class Time {
 public:
  // A frame step longer than this is cut to it, so a stall does not fling tweens.
  static constexpr double kDefaultMaximumDeltaTime = 1.0 / 3.0;

  explicit Time(std::unique_ptr<Clock> clock);

  float deltaTime() const { return static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  // Scaled game time since the first frame.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Real time since the engine started, straight from the clock (moves within a frame).
  double realtimeSinceStartup() const;
  std::int64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  // Negative or not-a-number scales are refused (kept at the previous value) with a warning.
  void SetTimeScale(float scale);
  double maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds);

  Clock& clock() { return *clock_; }

  // Called by the frame loop: starts a new frame of `dt` real seconds. A negative or
  // not-a-number step counts as zero. A step past maximumDeltaTime is cut to it unless
  // the loop `rested` on purpose until a timer was due (a sleep is not a stall).
  void BeginFrame(double dt, bool rested = false);

 private:
  std::unique_ptr<Clock> clock_;
  double start_;
  double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
  double maximumDeltaTime_ = kDefaultMaximumDeltaTime;
  float timeScale_ = 1.0f;
  std::int64_t frameCount_ = 0;
};

}  // namespace eng
