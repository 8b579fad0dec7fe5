// The strips of the canvas that something drawn over the game covers: the banner ad at the
// top today (a phone's notch or home bar would join it), and the layout element that keeps a
// scene's controls clear of them. Whoever shows the cover tells the service its size; scenes
// put what must stay visible (status bars, titles, close buttons, toasts) under a SafeArea.
#pragma once

#include "platform/scene.h"
#include "platform/service.h"

namespace eng {

class ScreenInsets : public Service {
 public:
  // Canvas reference pixels covered at the top and at the bottom of the 720 x 1280 canvas.
  float top() const { return top_; }
  float bottom() const { return bottom_; }
  // Counts the changes, so that layouts notice one without being told.
  int version() const { return version_; }

  void SetTop(float pixels);
  void SetBottom(float pixels);

 private:
  void Changed();
  float top_ = 0;
  float bottom_ = 0;
  int version_ = 0;
};

// A component that lays something out by the covered strips: Fit runs when it is enabled
// and again whenever they changed since (the banner may arrive a moment after the scene
// was built).
class InsetsFollower : public Component {
 public:
  void OnEnable() override;
  void LateUpdate() override;

 protected:
  // Canvas reference pixels covered at the top and the bottom.
  virtual void Fit(float top, float bottom) = 0;

 private:
  void Refit();
  int fittedVersion_ = -1;
};

// Stretches its element over its parent minus the covered strips, and follows them as they
// change.
class SafeArea : public InsetsFollower {
 protected:
  void Fit(float top, float bottom) override;
};

// A full-canvas element below `parent` (the canvas) with a SafeArea: the parent of a scene's
// controls that must stay visible.
SceneObject& CreateSafeArea(Transform& parent, std::string name = "SafeArea");

}  // namespace eng
