// The tween manager: each tween reads its start value when its delay is over, then writes
// start + (end - start) * ease(progress) every frame. Targets are held by handle and checked
// before every use, so a tween dies quietly with its object.
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/scene.h"

namespace eng {

namespace {
// Sums of frame steps land a hair short of round times; this much counts as arrived.
constexpr double kTimeSlack = 1e-6;

// Selects which fields of Data are in use; Capture and Apply both switch on it, so a new kind
// needs a case in each. Float, Vector and Delay have no target.
enum class Kind {
  Move,
  LocalMove,
  Rotate,
  LocalRotate,
  Scale,
  Alpha,
  Colour,
  Float,
  Vector,
  Path,
  Delay
};

// Brings an angle into [0, 360): -90 becomes 270. A tiny negative angle plus 360 can round to
// exactly 360, which the last line turns into 0.
float Wrap360(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

// A throwing callback ends nothing but its own call, with a log line.
template <class F>
void Guarded(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogError(std::string("Tween ") + what + " failed: " + e.what());
  } catch (...) {
    LogError(std::string("Tween ") + what + " failed: unknown exception");
  }
}

// Gives the point between p1 (u = 0) and p2 (u = 1); p0 and p3 only bend the curve, so
// neighbouring segments meet smoothly.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}
}  // namespace

// The state of one slot. Add makes it alive, Advance marks it started once the delay is over, and
// Finish ends it. The slot itself stays in place for a later tween.
struct TweenManager::Data {
  // Raised whenever the slot's tween ends; a Tween handle remembers the value it was made with and
  // stops matching.
  std::uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  Kind kind = Kind::Delay;
  Handle target;  // the scene object (transform tweens) or component (colour tweens)
  Handle owner;   // the scene object that holds the target
  Handle link;
  IColorTarget* colour = nullptr;  // valid while `target` resolves
  RotateMode rotateMode = RotateMode::Shortest;
  Ease ease = kDefaultEase;
  float duration = 0;
  float delay = 0;
  // Either -1 for endless or at least 1.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool ambient = false;
  // Counts from the tween's creation, delay included, so the time within the motion is elapsed -
  // delay.
  double elapsed = 0;
  // Positions, scales and angles use places 0 to 2, colours r, g, b, a, a fade only place 3 and a
  // float only place 0.
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  std::vector<Vec3> points;  // a path: the start, then the given points
  std::vector<float> marks;  // where each point falls along the path, 0..1
  std::function<void(float)> onFloat;
  std::function<void(Vec3)> onVector;
  std::function<void()> onComplete;

  // Records the end alone; `from` stays zero until Capture reads the real start.
  static std::unique_ptr<Data> ForTransform(Kind kind, Transform& target, Vec3 end, float seconds) {
    auto d = std::make_unique<Data>();
    d->kind = kind;
    d->target = target.gameObject().handle();
    d->owner = d->target;
    d->duration = seconds;
    d->to[0] = end.x;
    d->to[1] = end.y;
    d->to[2] = end.z;
    return d;
  }
};

// ---- handles ----

Tween& Tween::SetEase(Ease ease) {
  // Like the other setters, this does nothing on an empty or outdated handle yet still returns
  // itself, so a chain of calls needs no checks.
  if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) d->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr;
  // Once the tween has started, a new delay would shift elapsed - delay and make it jump, so it is
  // ignored. Negative and non-finite values become 0.
  if (d && !d->started) d->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) {
    // Any negative count means endless, and 0 is raised to one run.
    d->loops = loops < 0 ? -1 : std::max(1, loops);
    d->loopType = type;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
  if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr)
    d->onComplete = std::move(action);
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) d->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetAmbient() {
  if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) d->ambient = true;
  return *this;
}
Tween& Tween::SetLink(const Object& object) {
  // The link is a second lifetime: the tween ends without completing when this object is gone, and
  // KillTweensOf finds it by this object too.
  if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) d->link = object.handle();
  return *this;
}
void Tween::Kill(bool complete) {
  if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) {
    manager_->Finish(*d, complete);
    // Inside an update or a mass kill the list is being walked by index, so the clean-up is left
    // to the outermost of those calls.
    if (manager_->updating_ == 0) manager_->Compact();
  }
}
// Already false when the target or link is gone, even though the slot stays alive until the next
// Update notices.
bool Tween::IsActive() const {
  const auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr;
  return d && manager_->TargetAlive(*d);
}

// ---- manager ----

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// Every access through a handle passes here. The slot may hold a newer tween by now, so being
// alive is not enough and the generation must match too.
TweenManager::Data* TweenManager::Get(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  Data* d = slots_[index].get();
  return d->alive && d->generation == generation ? d : nullptr;
}

// Slots hold pointers, so a Data& in use stays valid when a callback adds tweens and slots_ grows.
// New tweens go to the end of order_ and so run after the older ones.
Tween TweenManager::Add(std::unique_ptr<Data> data) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
    // Taken over before the old Data is replaced. A fresh Data starts at 1: if the slot's first
    // tween ended and left 2 here, starting again at 1 would revive its old handle.
    data->generation = slots_[index]->generation;
    slots_[index] = std::move(data);
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::move(data));
  }
  Data& d = *slots_[index];
  d.alive = true;
  // A negative or non-finite duration becomes 0, which Advance treats as an immediate finish.
  if (!std::isfinite(d.duration) || d.duration < 0) d.duration = 0;
  order_.push_back(index);
  return Tween(this, index, d.generation);
}

Tween TweenManager::Move(Transform& target, Vec3 to, float duration) {
  return Add(Data::ForTransform(Kind::Move, target, to, duration));
}
Tween TweenManager::LocalMove(Transform& target, Vec3 to, float duration) {
  return Add(Data::ForTransform(Kind::LocalMove, target, to, duration));
}
Tween TweenManager::Rotate(Transform& target, Vec3 toEuler, float duration, RotateMode mode) {
  auto d = Data::ForTransform(Kind::Rotate, target, toEuler, duration);
  d->rotateMode = mode;
  return Add(std::move(d));
}
Tween TweenManager::LocalRotate(Transform& target, Vec3 toEuler, float duration, RotateMode mode) {
  auto d = Data::ForTransform(Kind::LocalRotate, target, toEuler, duration);
  d->rotateMode = mode;
  return Add(std::move(d));
}
Tween TweenManager::Scale(Transform& target, Vec3 to, float duration) {
  return Add(Data::ForTransform(Kind::Scale, target, to, duration));
}
Tween TweenManager::Scale(Transform& target, float to, float duration) {
  return Scale(target, Vec3{to, to, to}, duration);
}

Tween TweenManager::Fade(Component& target, float toAlpha, float duration) {
  // The colour interface is looked up once and kept beside the component's handle; the pointer may
  // be used only while that handle resolves.
  auto* colour = dynamic_cast<IColorTarget*>(&target);
  if (!colour) {
    LogError("Tween.Fade: '" + target.gameObject().name + "' has no colour to fade");
    // The empty handle lets a caller go on chaining setters, which then have no effect.
    return {};
  }
  auto d = std::make_unique<Data>();
  d->kind = Kind::Alpha;
  d->target = target.handle();
  d->owner = target.gameObject().handle();
  d->colour = colour;
  d->duration = duration;
  d->to[3] = toAlpha;
  return Add(std::move(d));
}

Tween TweenManager::ColorTo(Component& target, Color to, float duration) {
  auto* colour = dynamic_cast<IColorTarget*>(&target);
  if (!colour) {
    LogError("Tween.ColorTo: '" + target.gameObject().name + "' has no colour to change");
    return {};
  }
  auto d = std::make_unique<Data>();
  d->kind = Kind::Colour;
  d->target = target.handle();
  // The owner is kept apart from the target so that KillTweensOf on the scene object also reaches
  // colour tweens of its components.
  d->owner = target.gameObject().handle();
  d->colour = colour;
  d->duration = duration;
  float values[4] = {to.r, to.g, to.b, to.a};
  std::copy(values, values + 4, d->to);
  return Add(std::move(d));
}

// The start is given here, so Capture leaves it alone. With no target, the tween lasts until it
// ends, is killed or loses a linked object.
Tween TweenManager::Value(float from, float to, float duration,
                          std::function<void(float)> onValue) {
  auto d = std::make_unique<Data>();
  d->kind = Kind::Float;
  d->duration = duration;
  d->from[0] = from;
  d->to[0] = to;
  d->onFloat = std::move(onValue);
  return Add(std::move(d));
}

Tween TweenManager::Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue) {
  auto d = std::make_unique<Data>();
  d->kind = Kind::Vector;
  d->duration = duration;
  float f[3] = {from.x, from.y, from.z}, t[3] = {to.x, to.y, to.z};
  std::copy(f, f + 3, d->from);
  std::copy(t, t + 3, d->to);
  d->onVector = std::move(onValue);
  return Add(std::move(d));
}

// With no points given, the path holds only its start and the object stays where it is.
Tween TweenManager::Path(Transform& target, std::vector<Vec3> points, float duration) {
  auto d = Data::ForTransform(Kind::Path, target, {}, duration);
  d->points.reserve(points.size() + 1);
  d->points.push_back({});  // the start, read when the tween begins
  d->points.insert(d->points.end(), points.begin(), points.end());
  return Add(std::move(d));
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> action) {
  auto d = std::make_unique<Data>();
  d->kind = Kind::Delay;
  // The wait is stored as duration, not delay, and the action runs as the completion of an
  // otherwise empty tween. Even a wait of 0 fires in a later Update, not inside this call.
  d->duration = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
  d->onComplete = std::move(action);
  return Add(std::move(d));
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
  Handle h = target.handle();
  // Tweens without a target hold an invalid handle themselves, so an invalid one must not be used
  // for matching.
  if (!h.valid()) return 0;
  int killed = 0;
  ++updating_;  // completion actions may add tweens: keep the list as it is
  // The count is fixed first: a tween added by a completion action is not killed, even if it has
  // the same target.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Data& d = *slots_[order_[i]];
    if (d.alive && (d.target == h || d.owner == h || d.link == h)) {
      Finish(d, complete);
      ++killed;
    }
  }
  --updating_;
  if (updating_ == 0) Compact();
  return killed;
}

// Tweens that completion actions add during the call survive it, as the count is taken beforehand.
void TweenManager::KillAll(bool complete) {
  ++updating_;
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) Finish(*slots_[order_[i]], complete);
  --updating_;
  if (updating_ == 0) Compact();
}

// Includes tweens still waiting out their delay, and those whose target has gone until an Update
// ends them.
int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(order_.begin(), order_.end(),
                                        [this](std::uint32_t i) { return slots_[i]->alive; }));
}

// Gives 0 when something has to be drawn now and infinity when nothing is due, so a caller can
// tell how long it may rest.
double TweenManager::SecondsToNextChange(float timeScale) const {
  double soonest = std::numeric_limits<double>::infinity();
  for (std::uint32_t i : order_) {
    const Data& d = *slots_[i];
    if (!d.alive) continue;
    // A delayed call moves nothing: only its end matters.
    const double quiet =
        d.kind == Kind::Delay ? d.delay + d.duration * std::max(1, d.loops) : d.delay;
    if (d.elapsed + kTimeSlack >= quiet) return 0;
    const double left = quiet - d.elapsed;
    // The answer is in real seconds: 3 scaled seconds left at scale 0.5 take 6. At scale 0 scaled
    // tweens never come due and are passed over.
    if (d.unscaled) {
      soonest = std::min(soonest, left);
    } else if (timeScale > 0) {
      soonest = std::min(soonest, left / timeScale);
    }
  }
  return soonest;
}

// Leaves out ambient tweens, delayed calls and tweens still in their delay.
bool TweenManager::AnyForegroundMoving() const {
  return std::any_of(order_.begin(), order_.end(), [this](std::uint32_t i) {
    const Data& d = *slots_[i];
    return d.alive && !d.ambient && d.kind != Kind::Delay && d.elapsed + kTimeSlack >= d.delay;
  });
}

// An invalid handle means none was set and does not count against the tween; only a handle that
// was set and no longer resolves does.
bool TweenManager::TargetAlive(const Data& d) const {
  if (d.target.valid() && !detail::ResolveHandle(d.target)) return false;
  if (d.link.valid() && !detail::ResolveHandle(d.link)) return false;
  return true;
}

// Runs once per tween, at its start or at an early completion. The object is used without a null
// check, so TargetAlive must have been confirmed before, as Update and Finish do.
void TweenManager::Capture(Data& d) {
  bool onObject = d.kind != Kind::Alpha && d.kind != Kind::Colour && d.target.valid();
  auto* object = onObject ? static_cast<SceneObject*>(detail::ResolveHandle(d.target)) : nullptr;
  auto put = [&d](Vec3 v) {
    d.from[0] = v.x;
    d.from[1] = v.y;
    d.from[2] = v.z;
  };
  switch (d.kind) {
    case Kind::Move:
      put(object->transform().position());
      break;
    case Kind::LocalMove:
      put(object->transform().localPosition);
      break;
    case Kind::Scale:
      put(object->transform().localScale);
      break;
    case Kind::Rotate:
    case Kind::LocalRotate: {
      Transform& t = object->transform();
      put(d.kind == Kind::Rotate ? t.eulerAngles() : t.localEulerAngles);
      if (d.rotateMode == RotateMode::Shortest) {
        // The end is moved to the nearest equal angle: from 350 to 10 it becomes 370, a turn of 20
        // instead of -340. Apply wraps the result again.
        for (int i = 0; i < 3; ++i) d.to[i] = d.from[i] + DeltaAngle(d.from[i], d.to[i]);
      }
      break;
    }
    case Kind::Alpha:
    case Kind::Colour: {
      Color c = d.colour->GetColor();
      float values[4] = {c.r, c.g, c.b, c.a};
      std::copy(values, values + 4, d.from);
      break;
    }
    case Kind::Path: {
      Vec3 start = object->transform().position();
      // Fills the place Path reserved. The points are world positions, as is this start.
      d.points[0] = start;
      put(start);
      Vec3 end = d.points.back();
      d.to[0] = end.x;
      d.to[1] = end.y;
      d.to[2] = end.z;
      // Time along the path follows the straight distances between its points.
      d.marks.assign(d.points.size(), 0.0f);
      float total = 0;
      for (size_t i = 1; i < d.points.size(); ++i) {
        total += Vec3::Distance(d.points[i - 1], d.points[i]);
        d.marks[i] = total;
      }
      // Distances become shares of the whole: points at 0, 3 and 4 units get marks 0, 0.75 and 1.
      // If all points coincide, the marks are spread evenly to avoid dividing by zero.
      for (size_t i = 1; i < d.marks.size(); ++i) {
        d.marks[i] = total > 0 ? d.marks[i] / total
                               : static_cast<float>(i) / static_cast<float>(d.marks.size() - 1);
      }
      break;
    }
    case Kind::Float:
    case Kind::Vector:
    case Kind::Delay:
      break;
  }
}

// `progress` runs from 0 to 1 within one loop and `loop` counts from 0. Needs a captured start and
// a living target.
void TweenManager::Apply(Data& d, double progress, int loop) {
  if (d.kind == Kind::Delay) return;
  double p = progress;
  // Odd loops run backwards. Progress is flipped before easing, so the way back retraces the same
  // curve.
  if (d.loopType == LoopType::Yoyo && loop % 2 == 1) p = 1.0 - p;
  float e = EaseValue(d.ease, static_cast<float>(p));
  // Each finished loop adds one full distance: from 0 to 10 with linear easing, halfway through
  // loop 2 gives 10 * 2.5 = 25.
  float shift = d.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = d.from[i] + (d.to[i] - d.from[i]) * (e + shift);
  Vec3 vec{v[0], v[1], v[2]};

  SceneObject* object = d.target.valid() && d.kind != Kind::Alpha && d.kind != Kind::Colour
                            ? static_cast<SceneObject*>(detail::ResolveHandle(d.target))
                            : nullptr;
  switch (d.kind) {
    case Kind::Move:
      object->transform().SetPosition(vec);
      break;
    case Kind::LocalMove:
      object->transform().localPosition = vec;
      break;
    case Kind::Scale:
      object->transform().localScale = vec;
      break;
    case Kind::Rotate:
    case Kind::LocalRotate: {
      // Undoes the shifted end from Capture, so 370 is written as 10. In other modes the angle is
      // written unwrapped.
      if (d.rotateMode == RotateMode::Shortest)
        vec = {Wrap360(vec.x), Wrap360(vec.y), Wrap360(vec.z)};
      if (d.kind == Kind::Rotate) {
        object->transform().SetEulerAngles(vec);
      } else {
        object->transform().localEulerAngles = vec;
      }
      break;
    }
    case Kind::Alpha: {
      // The colour is read afresh each time, so a change of r, g or b made elsewhere during the
      // fade is kept.
      Color c = d.colour->GetColor();
      c.a = v[3];
      d.colour->SetColor(c);
      break;
    }
    case Kind::Colour:
      d.colour->SetColor({v[0], v[1], v[2], v[3]});
      break;
    case Kind::Float:
      if (d.onFloat) Guarded("value callback", [&] { d.onFloat(v[0]); });
      break;
    case Kind::Vector:
      if (d.onVector) Guarded("value callback", [&] { d.onVector(vec); });
      break;
    case Kind::Path: {
      const auto& pts = d.points;
      const auto& marks = d.marks;
      size_t last = pts.size() - 1;
      // For an incremental path the whole curve moves on by its start-to-end distance per loop.
      Vec3 offset = (pts[last] - pts[0]) * shift;
      Vec3 at = pts[0];
      if (last > 0) {
        float along = std::clamp(e, 0.0f, 1.0f);
        // Finds the segment holding this share of the length. With marks 0, 0.75 and 1, a share of
        // 0.9 falls in segment 1 at u = 0.15 / 0.25 = 0.6.
        size_t seg = 0;
        while (seg + 1 < last && along > marks[seg + 1]) ++seg;
        float span = marks[seg + 1] - marks[seg];
        // Two equal neighbouring points give a span of 0; the segment then counts as finished
        // instead of dividing by it.
        float u = span > 0 ? (along - marks[seg]) / span : 1.0f;
        // The first and last segments lack an outer neighbour and use their own end point in its
        // place.
        Vec3 p0 = pts[seg == 0 ? 0 : seg - 1], p1 = pts[seg], p2 = pts[seg + 1];
        Vec3 p3 = pts[seg + 2 <= last ? seg + 2 : last];
        // Curves that overshoot (back, elastic) stop at the ends of the path.
        at = e >= 1 ? pts[last] : (e <= 0 ? pts[0] : CatmullRom(p0, p1, p2, p3, u));
      }
      object->transform().SetPosition(at + offset);
      break;
    }
    case Kind::Delay:
      break;
  }
}

void TweenManager::Advance(Data& d, double dt) {
  d.elapsed += dt;
  if (d.elapsed + kTimeSlack < d.delay) return;
  if (!d.started) {
    d.started = true;
    Capture(d);
  }
  double t = d.elapsed - d.delay;
  // Has to come before the division below. A tween without length finishes here even when set to
  // loop endlessly.
  if (d.duration <= 0) {
    Finish(d, true);
    return;
  }
  // Whole loops done so far: with duration 0.5 and t = 1.2 this is 2, leaving a progress of 0.4.
  double loop = std::floor(t / d.duration + kTimeSlack);
  if (d.loops >= 0 && loop >= d.loops) {
    Finish(d, true);
    return;
  }
  // The slack can count a loop slightly before its time, leaving a tiny negative remainder that is
  // raised to 0.
  Apply(d, std::max(0.0, (t - loop * d.duration) / d.duration), static_cast<int>(loop));
}

void TweenManager::Finish(Data& d, bool complete) {
  if (!d.alive) return;
  bool targetAlive = TargetAlive(d);
  if (complete && targetAlive) {
    // Completion can come before the delay is over. The start must still be captured, because a
    // path has no marks until then and a shortest turn no adjusted end.
    if (!d.started) {
      d.started = true;
      Capture(d);
    }
    // The last loop decides where the target rests: a yoyo of 2 loops ends back at its start. An
    // endless tween is completed as if in its first loop.
    int lastLoop = d.loops > 0 ? d.loops - 1 : 0;
    Apply(d, 1.0, lastLoop);
  }
  // Marked dead before the completion action runs, so an action that kills this tween again finds
  // nothing to finish.
  d.alive = false;
  // From here on older handles fail in Get. Zero is skipped when the counter wraps round.
  if (++d.generation == 0) d.generation = 1;
  // Moved out of the slot first, since the action may add a tween that takes over this slot while
  // it is still running.
  std::function<void()> action = std::move(d.onComplete);
  d.onFloat = nullptr;
  d.onVector = nullptr;
  if (complete && targetAlive && action) Guarded("completion action", action);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  ++updating_;
  // Tweens added by callbacks during this pass get their first step in the next Update.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Data& d = *slots_[order_[i]];
    // A callback of an earlier tween may have ended this one in the same pass; its index stays
    // listed until Compact.
    if (!d.alive) continue;
    if (!TargetAlive(d)) {
      // With its target gone a tween ends without a last write and without its completion action.
      Finish(d, false);
      continue;
    }
    Advance(d, d.unscaled ? unscaledDeltaTime : deltaTime);
  }
  --updating_;
  if (updating_ == 0) Compact();
}

// Must run only when nothing walks order_, hence the updating_ checks before each call. The order
// of the living tweens is kept, and a freed slot keeps its Data so that Add can read the
// generation.
void TweenManager::Compact() {
  std::erase_if(order_, [this](std::uint32_t i) {
    if (slots_[i]->alive) return false;
    free_.push_back(i);
    return true;
  });
}

}  // namespace eng
