// Clip sampling, the clip player, the Animation and Animator components and the system that
// advances them each frame.
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

namespace {
// Advances sprite and transform clips frame by frame. AnimationSystem::Update gives each active
// component its scaled time step; Animation and Animator pass it to their ClipPlayer, which moves
// its clock, then writes the sprite frame and the key tracks to the object. The player holds a
// bare pointer to a clip its component owns, so clips and states sit behind unique_ptr and are
// replaced in place, keeping that pointer valid.
Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Vec3Key& key) { return t < key.time; });
  // The two early returns leave time strictly between the first and last key, so `after` has a
  // predecessor. Keys at 1 s and 3 s with time 1.5 give u = 0.25.
  auto before = after - 1;
  float span = after->time - before->time;
  float u = span > 0 ? (time - before->time) / span : 1.0f;
  return Vec3::Lerp(before->value, after->value, u);
}
}  // namespace

float AnimationClip::length() const {
  // Each frame is held for a full 1 / frameRate: 6 frames at 12 per second last 0.5 s, and a last
  // key at 0.8 s stretches the clip to 0.8 s.
  float span = frameRate > 0 ? static_cast<float>(spriteFrames.size()) / frameRate : 0.0f;
  for (const auto* track : {&positionKeys, &rotationKeys, &scaleKeys}) {
    if (!track->empty()) span = std::max(span, track->back().time);
  }
  return span;
}

int AnimationClip::FrameAt(float time) const {
  if (spriteFrames.empty()) return -1;
  int last = static_cast<int>(spriteFrames.size()) - 1;
  // Written as negations so that a NaN time or rate also yields frame 0.
  if (!(frameRate > 0) || !(time > 0)) return 0;
  // The small slack keeps a frame boundary reached by summed steps on the later frame.
  double index = std::floor(static_cast<double>(time) * frameRate + 1e-4);
  // Compared as a double before the cast, so a huge time cannot overflow int.
  return index >= last ? last : static_cast<int>(index);
}

void AnimationClip::SampleTransform(float time, Transform& target) const {
  if (!positionKeys.empty()) target.localPosition = SampleKeys(positionKeys, time);
  if (!rotationKeys.empty()) target.localEulerAngles = SampleKeys(rotationKeys, time);
  if (!scaleKeys.empty()) target.localScale = SampleKeys(scaleKeys, time);
}

// ---- player ----

void ClipPlayer::Play(const AnimationClip* clip) {
  clip_ = clip;
  time_ = 0;
  // Forgetting the shown frame makes Apply set the sprite even when the new clip starts on the
  // same frame number.
  shownFrame_ = -1;
  playing_ = clip != nullptr;
  fresh_ = true;
}

void ClipPlayer::Play(const AnimationClip* clip, SceneObject& object) {
  Play(clip);
  if (clip_) Apply(object);
}

float ClipPlayer::normalizedTime() const {
  float length = clip_ ? clip_->length() : 0.0f;
  return length > 0 ? time_ / length : 0.0f;
}

bool ClipPlayer::Advance(float dt, SceneObject& object) {
  if (!playing_ || !clip_) return false;
  fresh_ = false;
  time_ += std::max(0.0f, dt);
  float length = clip_->length();
  bool ended = false;
  if (clip_->loop) {
    // The remainder carries the overshoot into the next round: a 0.5 s clip reaching 0.55 goes on
    // at 0.05. Zero length would make fmod return NaN, hence the check.
    time_ = length > 0 ? std::fmod(time_, length) : 0.0f;
  } else if (time_ >= length) {
    // Pinned to the end so that Apply below shows the final pose; clearing playing_ makes the end
    // reported once.
    time_ = length;
    playing_ = false;
    ended = true;
  }
  Apply(object);
  return ended;
}

void ClipPlayer::Apply(SceneObject& object) {
  int frame = clip_->FrameAt(time_);
  if (frame >= 0 && frame != shownFrame_) {
    if (auto* sprite = object.GetComponent<ISpriteTarget>()) {
      sprite->SetSprite(clip_->spriteFrames[static_cast<size_t>(frame)]);
      // Recorded only when a sprite target took the frame, so a target added later still receives
      // it.
      shownFrame_ = frame;
    }
  }
  clip_->SampleTransform(time_, object.transform());
}

// ---- components ----

AnimatedComponent::AnimatedComponent() {
  if (Engine* engine = CurrentEngine()) engine->animations().Register(*this);
}

void Animation::AddClip(AnimationClip clip) {
  for (auto& existing : clips_) {
    if (existing->name == clip.name) {
      *existing = std::move(clip);  // same address: a playing clip goes on with the new keys
      return;
    }
  }
  clips_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const auto& clip : clips_) {
    if (clip->name == name) return clip.get();
  }
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* clip = GetClip(name);
  if (!clip) {
    LogWarning("Animation.Play: '" + gameObject().name + "' has no clip '" + std::string(name) +
               "'");
    return false;
  }
  player_.Play(clip, gameObject());
  return true;
}

bool Animation::Play() {
  if (clips_.empty()) return false;
  player_.Play(clips_.front().get(), gameObject());
  return true;
}

bool Animation::IsPlaying(std::string_view name) const {
  return player_.playing() && player_.clip() && player_.clip()->name == name;
}

void Animation::Animate(float dt) {
  if (playAutomatically && !autoPlayed_) {
    autoPlayed_ = true;
    // A clip already started by code is not restarted, yet the automatic start counts as used.
    if (!player_.playing()) Play();
  }
  player_.Advance(dt, gameObject());
}

void Animator::AddState(AnimatorState state) {
  for (auto& existing : states_) {
    if (existing->name == state.name) {
      *existing = std::move(state);
      return;
    }
  }
  states_.push_back(std::make_unique<AnimatorState>(std::move(state)));
}

void Animator::AddTransition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
}

const AnimatorState* Animator::FindState(std::string_view name) const {
  for (const auto& state : states_) {
    if (state->name == name) return state.get();
  }
  return nullptr;
}

bool Animator::Play(std::string_view state) {
  const AnimatorState* found = FindState(state);
  if (!found) {
    LogWarning("Animator.Play: '" + gameObject().name + "' has no state '" + std::string(state) +
               "'");
    return false;
  }
  current_ = found->name;
  player_.Play(&found->clip, gameObject());
  return true;
}

void Animator::SetTrigger(std::string_view trigger) {
  // Setting a trigger twice before it is used still causes one transition.
  if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end()) {
    triggers_.emplace_back(trigger);
  }
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase_if(triggers_, [trigger](const std::string& t) { return t == trigger; });
}

void Animator::Animate(float dt) {
  if (current_.empty()) {
    if (states_.empty()) return;
    Play(states_.front()->name);
  }
  // Transitions are tried in the order added, and at most one fires per call. Its trigger is spent
  // even if the target state is unknown; triggers that match nothing stay set.
  for (const auto& transition : transitions_) {
    if (!transition.from.empty() && transition.from != current_) continue;
    auto it = std::find(triggers_.begin(), triggers_.end(), transition.trigger);
    if (it == triggers_.end()) continue;
    triggers_.erase(it);
    Play(transition.to);
    break;
  }
  // A state entered just above already gets this frame's step. On an end, the next state starts at
  // 0 and the overshoot is dropped.
  if (player_.Advance(dt, gameObject())) {
    const AnimatorState* state = FindState(current_);
    if (state && !state->next.empty()) Play(state->next);
  }
}

bool Animator::isAnimating() const {
  // A default state not yet entered counts as animating, since the next Animate will start it.
  return player_.playing() || (current_.empty() && !states_.empty());
}

// ---- system ----

void AnimationSystem::Register(AnimatedComponent& component) {
  components_.emplace_back(component);
}

void AnimationSystem::Update(float deltaTime, float unscaledDeltaTime) {
  // Animate may create components, which register here and can reallocate the vector. The fixed
  // count and index access keep the loop valid, and newcomers start with the next update.
  size_t count = components_.size();
  bool gone = false;
  for (size_t i = 0; i < count; ++i) {
    AnimatedComponent* c = components_[i].get();
    if (!c) {
      gone = true;
      continue;
    }
    if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
    c->Animate((c->useUnscaledTime ? unscaledDeltaTime : deltaTime) * c->speed);
  }
  // Dead entries are removed after the loop so that indices do not shift during it.
  if (gone) std::erase_if(components_, [](const Ref<AnimatedComponent>& r) { return !r; });
}

bool AnimationSystem::IsAnimating() const {
  for (const auto& ref : components_) {
    AnimatedComponent* c = ref.get();
    if (c && c->isActiveAndEnabled() && c->isAnimating()) return true;
  }
  return false;
}

}  // namespace eng
