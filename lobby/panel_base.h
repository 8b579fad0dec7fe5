// Panel_Base: the base of every panel that drops into view (settings, language list,
// consent, spin wheel, basket, hint, in-game settings). Show_Base places the panel's
// background above the screen and slides it down to its resting place.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/tween.h"

class Panel_Base : public eng::Component {
 public:
  float fStartY_ = 2000;                       // local Y the background starts its slide from
  float fMoveTime_ = 0.5f;                     // seconds the slide takes
  eng::Ease EasyType_ = eng::Ease::InOutSine;  // curve of the slide

  // Puts `moveObject` at local Y fStartY_ at once, then tweens its local Y back to its
  // resting place over fMoveTime_ with EasyType_ (x and z stay). The panel is usable during
  // the slide. Showing again while a slide runs restarts it towards the same resting place,
  // so the panel never settles half-way. Derived panels call this from their own Show()
  // after activating and filling themselves; panels close by deactivating, with no slide.
  void Show_Base(eng::SceneObject& moveObject);

  // The resting place of the last object slid in (its local position before the first slide).
  eng::Vec3 restingPosition() const { return rest_; }
  bool isSliding() const { return slide_.IsActive(); }

 private:
  eng::Ref<eng::SceneObject> moved_;
  eng::Vec3 rest_;
  eng::Tween slide_;
};
