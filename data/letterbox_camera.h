// LetterboxCamera: letterboxes its camera to the 9:16 portrait picture the game is laid out
// for, with bars above and below on narrower screens and left and right on wider ones.
#pragma once

#include "platform/math.h"
#include "platform/scene.h"

class LetterboxCamera : public eng::Component {
 public:
  static constexpr float kTargetAspect = 0.5625f;  // 9:16

  // Applies FitViewport for the game's screen to the camera on this object.
  void Awake() override;

  // The viewport rectangle fitted to a screen of the given size: only the height and y (a
  // narrower screen) or the width and x (a wider one) change. A screen without area leaves
  // the rectangle as it is.
  static eng::Rect FitViewport(eng::Rect rect, float screenWidth, float screenHeight);
};
