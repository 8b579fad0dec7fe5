// Game time fed once per frame by the frame loop, with real time read from the Clock.
#include "platform/time.h"

#include <cmath>

#include "platform/log.h"

namespace eng {

Time::Time(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = std::make_unique<FakeClock>();
  start_ = clock_->Now();
}

double Time::realtimeSinceStartup() const { return clock_->Now() - start_; }

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f) || std::isinf(scale)) {
    LogWarning("Time: refused time scale (must be a finite number >= 0)");
    return;
  }
  timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(double seconds) {
  if (seconds > 0 && std::isfinite(seconds)) maximumDeltaTime_ = seconds;
}

void Time::BeginFrame(double dt, bool rested) {
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  if (dt > maximumDeltaTime_ && !rested) dt = maximumDeltaTime_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace eng
