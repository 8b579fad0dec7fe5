// The routine scheduler: resumes coroutines whose wait is over, once per frame. Awaited
// children are resumed from the scheduler's loop (not by symmetric transfer), so long chains
// of children never deepen the native stack, in debug builds too.
#include "platform/routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace eng {

namespace detail {
// Keeps one heap-allocated record per started routine and moves it from start to removal. Start
// fills the record and runs the root coroutine to its first wait, where an awaiter's await_suspend
// writes the wait condition into the record. Tick tests that condition in later frames and calls
// Run again, and Routine::await_suspend pushes awaited children for Run's loop to pick up. Each
// ending goes through Finish, which marks the record and frees the coroutine frames, but the
// record itself stays in tasks_ until Compact, which runs only when no Tick is on the call stack.
struct RoutineTask {
  std::uint64_t id = 0;
  Handle owner;
  RoutineScheduler* scheduler = nullptr;
  Routine root;
  std::vector<Routine::CoHandle> stack;  // root first, innermost running child last
  WaitCondition wait;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  bool failed = false;
};

namespace {
constexpr double kTimeSlack = 1e-7;  // absorbs rounding in sums of frame steps
}

void WaitAwaiter::await_suspend(Routine::CoHandle waiting) const noexcept {
  RoutineTask* task = waiting.promise().task;
  if (!task) return;
  const Time& time = task->scheduler->time();
  double wait = seconds > 0 ? seconds : 0;  // not-a-number waits one frame, as zero does
  // Clearing the whole condition also drops a predicate left by an earlier WaitUntil. In frame 10
  // at time 2.0, Wait(0.5) then gives afterFrame 10 and until 2.5.
  task->wait = {};
  task->wait.kind = kind;
  task->wait.afterFrame = time.frameCount();
  if (kind == WaitKind::ScaledTime) task->wait.until = time.time() + wait;
  if (kind == WaitKind::RealTime) task->wait.until = time.realtimeSinceStartup() + wait;
}

void UntilAwaiter::await_suspend(Routine::CoHandle waiting) noexcept {
  RoutineTask* task = waiting.promise().task;
  if (!task) return;
  task->wait = {};
  task->wait.kind = WaitKind::Until;
  task->wait.afterFrame = task->scheduler->time().frameCount();
  task->wait.predicate = std::move(predicate);
}

namespace {
bool WaitIsOver(const WaitCondition& wait, const Time& time) {
  // Tested before the kind, so a zero wait still costs a frame and a predicate that await_ready
  // just found false is not asked again in the same frame.
  if (time.frameCount() <= wait.afterFrame) return false;
  switch (wait.kind) {
    case WaitKind::Frame:
      return true;
    case WaitKind::ScaledTime:
      // Ten steps of 0.1 add up to slightly under 1.0 in binary floating point; without the slack
      // a one-second wait would take an eleventh frame.
      return time.time() + kTimeSlack >= wait.until;
    case WaitKind::RealTime:
      return time.realtimeSinceStartup() + kTimeSlack >= wait.until;
    case WaitKind::Until:
      return !wait.predicate || wait.predicate();
  }
  return true;
}
}  // namespace
}  // namespace detail

void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  LogError("Routine ended by an exception: " + what);
  if (task) task->failed = true;
}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(CoHandle parent) noexcept {
  detail::RoutineTask* task = parent.promise().task;
  // The child's own awaits find the record through its promise. This function returns void, so
  // control goes back to the resume() call in Run, which sees a new top of stack.
  handle_.promise().task = task;
  if (task) task->stack.push_back(handle_);
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  if (!owner.isActiveAndEnabled()) {
    LogWarning("StartRoutine: '" + owner.gameObject().name +
               "' is not active and enabled; the routine was not started");
    return {};
  }
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = nextId_++;
  task->owner = owner.handle();
  task->scheduler = this;
  task->root = std::move(routine);
  task->root.handle_.promise().task = task.get();
  task->stack.push_back(task->root.handle_);
  detail::RoutineTask& started = *task;
  // The record is listed before it runs, so Stop can already find it during the coroutine's first
  // stretch. `started` stays valid when a nested Start grows the vector, because the record is on
  // the heap.
  tasks_.push_back(std::move(task));
  RoutineHandle handle{started.id};
  Run(started);
  return handle;
}

void RoutineScheduler::Run(detail::RoutineTask& task) {
  task.running = true;
  while (!task.stack.empty()) {
    Routine::CoHandle at = task.stack.back();
    at.resume();
    // Must come before done(): a coroutine that threw also reaches its final suspend point, and
    // popping it would let the parent go on as if the child had succeeded.
    if (task.stopped || task.failed) break;
    if (at.done()) {
      task.stack.pop_back();  // the parent (if any) goes on in the next turn of the loop
      if (task.stack.empty()) task.finished = true;
      continue;
    }
    if (task.stack.back() != at) continue;  // it started a child: run the child now
    break;                                  // it waits
  }
  task.running = false;
  if (task.stopped || task.failed || task.finished) Finish(task);
}

void RoutineScheduler::Finish(detail::RoutineTask& task) {
  task.stopped = true;
  if (task.running) return;  // the loop in Run finishes it when the coroutine suspends
  // The stack holds non-owning handles, so it is emptied before the frames go. Destructors of
  // coroutine locals may call the scheduler again and then find a stopped record with no root.
  task.stack.clear();
  Routine frames = std::move(task.root);  // destroyed here, children with it
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->id == handle.id) {
      Finish(*tasks_[i]);
      return;
    }
  }
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  Handle h = owner.handle();
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->owner == h && !tasks_[i]->stopped) Finish(*tasks_[i]);
  }
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < tasks_.size(); ++i) Finish(*tasks_[i]);
  if (ticking_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& task : tasks_) {
    if (task->id == handle.id) return !task->stopped && !task->finished;
  }
  return false;
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(
      tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped && !t->finished; }));
}

double RoutineScheduler::SecondsToNextResume() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& t : tasks_) {
    if (t->stopped || t->finished) continue;
    const detail::WaitCondition& wait = t->wait;
    switch (wait.kind) {
      case detail::WaitKind::Frame:
      case detail::WaitKind::Until:
        return 0;
      case detail::WaitKind::ScaledTime:
        if (time_.timeScale() > 0) {
          // A wait ending at 10 with the clock at 4 and scale 2 is 3 real seconds away; at scale 0
          // it makes no progress, so it is left out.
          soonest = std::min(soonest, (wait.until - time_.time()) / time_.timeScale());
        }
        break;
      case detail::WaitKind::RealTime:
        soonest = std::min(soonest, wait.until - time_.realtimeSinceStartup());
        break;
    }
  }
  return std::max(0.0, soonest);
}

void RoutineScheduler::Tick() {
  ++ticking_;
  // Nothing is erased while ticking_ is above zero, so these indexes stay valid; routines appended
  // meanwhile lie beyond count.
  size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineTask& task = *tasks_[i];
    if (task.stopped || task.finished || task.running) continue;
    auto* owner = dynamic_cast<Component*>(detail::ResolveHandle(task.owner));
    if (!owner || !owner->isActiveAndEnabled() || owner->destroyPending()) {
      Finish(task);
      continue;
    }
    bool over = false;
    try {
      over = detail::WaitIsOver(task.wait, time_);
    } catch (...) {
      LogError("Routine ended: its WaitUntil condition threw");
      Finish(task);
      continue;
    }
    if (over) Run(task);
  }
  --ticking_;
  if (ticking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  // A stopped record that is still running is kept, since Run goes on reading it after resume()
  // returns.
  std::erase_if(tasks_, [](const auto& t) { return (t->stopped || t->finished) && !t->running; });
}

}  // namespace eng
