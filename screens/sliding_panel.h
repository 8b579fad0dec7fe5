// SlidingPanel: the base of every panel that drops into view (settings, language list,
// consent, spin wheel, basket, hint, in-game settings). SlideIn places the panel's
// background above the screen and slides it down to its resting place.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/tween.h"

class SlidingPanel : public eng::Component {
 public:
  float slideFromY = 2000;                     // local Y the background starts its slide from
  float slideSeconds = 0.5f;                   // seconds the slide takes
  eng::Ease slideEase = eng::Ease::InOutSine;  // curve of the slide

  // Puts `body` at local Y slideFromY at once, then tweens its local Y back to its
  // resting place over slideSeconds with slideEase (x and z stay). The panel is usable during
  // the slide. Showing again while a slide runs restarts it towards the same resting place,
  // so the panel never settles half-way. Derived panels call this from their own Show()
  // after activating and filling themselves; panels close by deactivating, with no slide.
  void SlideIn(eng::SceneObject& body);

  // The resting place of the last object slid in (its local position before the first slide).
  eng::Vec3 restingPosition() const { return rest_; }
  bool isSliding() const { return slide_.IsActive(); }

 private:
  eng::Ref<eng::SceneObject> moved_;
  eng::Vec3 rest_;
  eng::Tween slide_;
};
