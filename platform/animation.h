// Clip animation: sprite-frame clips (a list of sprite paths at a frame rate) and key-framed
// transform clips, played by the Animation component, and a small Animator with named
// states and triggers. The AnimationSystem (Engine::animations()) advances them each frame
// after the tweens.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace eng {

// What a sprite-frame clip draws into (the sprite renderer implements it).
class ISpriteTarget {
 public:
  virtual ~ISpriteTarget() = default;
  virtual void SetSprite(std::string path) = 0;
};

struct Vec3Key {
  float time = 0;  // seconds from the start of the clip, ascending
  Vec3 value;
};

// One clip. Empty tracks leave their property alone; values between keys are linear, and
// before the first or after the last key they hold that key's value.
struct AnimationClip {
  std::string name;
  bool loop = false;
  float frameRate = 12;                   // sprite frames per second
  std::vector<std::string> spriteFrames;  // sprite paths, one per frame
  std::vector<Vec3Key> positionKeys;      // localPosition
  std::vector<Vec3Key> rotationKeys;      // localEulerAngles
  std::vector<Vec3Key> scaleKeys;         // localScale

  // The longer of the sprite frames' span and the last key's time.
  float length() const;
  // The sprite frame shown at `time` (clamped into the clip), or -1 without frames.
  int FrameAt(float time) const;
  // Sets the transform tracks at `time` on the target.
  void SampleTransform(float time, Transform& target) const;
};

// Plays one clip at a time on its object: transform tracks on its Transform, sprite frames
// through the object's ISpriteTarget component.
class ClipPlayer {
 public:
  void Play(const AnimationClip* clip);
  // Plays and shows the clip's first moment on the object at once.
  void Play(const AnimationClip* clip, SceneObject& object);
  void Stop() {
    clip_ = nullptr;
    playing_ = false;
  }
  // Advances and applies; returns true when a clip that does not loop reached its end now.
  bool Advance(float dt, SceneObject& object);

  const AnimationClip* clip() const { return clip_; }
  bool playing() const { return playing_; }
  float time() const { return time_; }
  float normalizedTime() const;

 private:
  void Apply(SceneObject& object);
  const AnimationClip* clip_ = nullptr;
  float time_ = 0;
  int shownFrame_ = -1;
  bool playing_ = false;
  bool fresh_ = false;  // nothing applied yet since Play
};

// Base of the components the AnimationSystem drives.
class AnimatedComponent : public Component {
 public:
  AnimatedComponent();
  bool useUnscaledTime = false;
  float speed = 1;
  virtual void Animate(float dt) = 0;
  virtual bool isAnimating() const = 0;
};

// Plays named clips (one at a time).
class Animation : public AnimatedComponent {
 public:
  // Plays the first clip when first enabled.
  bool playAutomatically = false;

  void AddClip(AnimationClip clip);  // replaces a clip of the same name
  const AnimationClip* GetClip(std::string_view name) const;
  // Starts the clip from its beginning, stopping any other. Unknown: warning, false.
  bool Play(std::string_view name);
  bool Play();  // the first clip
  void Stop() { player_.Stop(); }
  bool IsPlaying() const { return player_.playing(); }
  bool IsPlaying(std::string_view name) const;
  const ClipPlayer& player() const { return player_; }

  void Animate(float dt) override;
  bool isAnimating() const override { return player_.playing(); }

 private:
  std::vector<std::unique_ptr<AnimationClip>> clips_;
  ClipPlayer player_;
  bool autoPlayed_ = false;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  // When a clip that does not loop ends: the state to go to ("" stays on its last frame).
  std::string next;
};

struct AnimatorTransition {
  std::string from;  // "" from any state
  std::string trigger;
  std::string to;
};

// Named states with triggers. The first state added is the default, entered when the
// animator first animates. A trigger stays set until a transition uses it or ResetTrigger.
class Animator : public AnimatedComponent {
 public:
  void AddState(AnimatorState state);
  void AddTransition(AnimatorTransition transition);
  // Enters a state at once, from the start of its clip. Unknown: warning, false.
  bool Play(std::string_view state);
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  const std::string& currentState() const { return current_; }
  const ClipPlayer& player() const { return player_; }

  void Animate(float dt) override;
  bool isAnimating() const override;

 private:
  const AnimatorState* FindState(std::string_view name) const;
  std::vector<std::unique_ptr<AnimatorState>> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<std::string> triggers_;
  std::string current_;
  ClipPlayer player_;
};

// Drives every AnimatedComponent that is active and enabled.
class AnimationSystem {
 public:
  void Register(AnimatedComponent& component);
  void Update(float deltaTime, float unscaledDeltaTime);
  bool IsAnimating() const;

 private:
  std::vector<Ref<AnimatedComponent>> components_;
};

}  // namespace eng
