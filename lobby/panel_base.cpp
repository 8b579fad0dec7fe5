// The one way a panel slides into view: from fStartY_ down to its resting place.
#include "lobby/panel_base.h"

#include "platform/engine.h"

void Panel_Base::Show_Base(eng::SceneObject& moveObject) {
  eng::Transform& t = moveObject.transform();
  if (moved_.get() == &moveObject && slide_.IsActive()) {
    // Shown again mid-slide: the current place is not the resting one, the kept one is.
    slide_.Kill();
  } else {
    moved_ = &moveObject;
    rest_ = t.localPosition;
  }
  t.localPosition = {rest_.x, fStartY_, rest_.z};
  slide_ = eng::Tweens().LocalMove(t, rest_, fMoveTime_).SetEase(EasyType_);
}
