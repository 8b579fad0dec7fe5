// The one way a panel slides into view: from slideFromY down to its resting place.
#include "screens/sliding_panel.h"

#include "platform/engine.h"

void SlidingPanel::SlideIn(eng::SceneObject& body) {
  eng::Transform& t = body.transform();
  if (moved_.get() == &body && slide_.IsActive()) {
    // Shown again mid-slide: the current place is not the resting one, the kept one is.
    slide_.Kill();
  } else {
    moved_ = &body;
    rest_ = t.localPosition;
  }
  t.localPosition = {rest_.x, slideFromY, rest_.z};
  slide_ = eng::Tweens().LocalMove(t, rest_, slideSeconds).SetEase(slideEase);
}
