// Timed sequences as C++20 coroutines. A function returning Routine may co_await Wait(s)
// (scaled game time), WaitRealtime(s), NextFrame(), WaitUntil(pred) or another Routine.
// Routines belong to a component, run on the main thread between Update and the tweens,
// and stop when their owner is disabled or marked for destruction, or by StopRoutine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/object.h"

namespace eng {

class Component;
class Time;
class RoutineScheduler;

namespace detail {
struct RoutineTask;
}

// Names one started routine; empty when the start was refused.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // An escaping exception is logged and ends the whole routine.
    void unhandled_exception() noexcept;
  };
  using CoHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a child: the child starts at once and the parent goes on when it ends.
  // The scheduler resumes each in turn, so deep or long chains never grow the stack.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(CoHandle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(CoHandle handle) : handle_(handle) {}
  CoHandle handle_;
};

namespace detail {
enum class WaitKind { Frame, ScaledTime, RealTime, Until };

// What the innermost coroutine of a routine is waiting for.
struct WaitCondition {
  WaitKind kind = WaitKind::Frame;
  std::int64_t afterFrame = 0;  // never resumes within the frame it suspended in
  double until = 0;             // time to reach (scaled or real, by kind)
  std::function<bool()> predicate;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle waiting) const noexcept;
  void await_resume() const noexcept {}
};

struct UntilAwaiter {
  std::function<bool()> predicate;
  // An already true condition does not suspend at all.
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(Routine::CoHandle waiting) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first frame after at least `seconds` of scaled game time (Time::time);
// zero or less waits one frame.
inline detail::WaitAwaiter Wait(double seconds) { return {detail::WaitKind::ScaledTime, seconds}; }
// As Wait, in real time (Time::realtimeSinceStartup), unaffected by the time scale.
inline detail::WaitAwaiter WaitRealtime(double seconds) {
  return {detail::WaitKind::RealTime, seconds};
}
// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::Frame, 0}; }
// Resumes in the first frame in which the predicate holds (checked once per frame).
inline detail::UntilAwaiter WaitUntil(std::function<bool()> predicate) {
  return {std::move(predicate)};
}

// Runs every routine once per frame. Reached through Engine::routines(); components use
// Component::StartRoutine.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. Refused (empty handle, warning) when the
  // owner is not active and enabled or the routine is empty.
  RoutineHandle Start(Component& owner, Routine routine);
  // Stopping a routine that has ended or was never started does nothing.
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Component& owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t runningCount() const;
  // Real seconds until a routine may resume: 0 when one waits for a frame or a condition;
  // infinity when none runs (scaled waits are stretched by the time scale).
  double SecondsToNextResume() const;

  // One frame: resumes each routine whose wait is over. Routines started during the tick
  // are first checked in the next frame.
  void Tick();

  const Time& time() const { return time_; }

 private:
  void Run(detail::RoutineTask& task);
  void Finish(detail::RoutineTask& task);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  std::uint64_t nextId_ = 1;
  int ticking_ = 0;
};

}  // namespace eng
