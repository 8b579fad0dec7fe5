// The 720 x 1280 canvas fitted into a window of any size: scaled to fit, centred, with bars
// on the sides that are too long. Converts between window pixels (y down) and screen points
// (canvas pixels, y up).
#pragma once

#include <algorithm>

#include "platform/math.h"
#include "platform/render.h"

namespace eng::sdl {

struct Letterbox {
  float scale = 1;                 // window pixels per canvas pixel
  float offsetX = 0, offsetY = 0;  // window pixels from the window's top-left to the canvas's

  static Letterbox Fit(float windowWidth, float windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    float s = std::min(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    return {s, (windowWidth - kCanvasWidth * s) / 2, (windowHeight - kCanvasHeight * s) / 2};
  }

  // Screen points (y up) to window pixels (y down).
  Affine2D ScreenToWindow() const {
    return {scale, 0, 0, -scale, offsetX, offsetY + kCanvasHeight * scale};
  }
  Vec2 WindowToScreen(Vec2 window) const {
    return {(window.x - offsetX) / scale, kCanvasHeight - (window.y - offsetY) / scale};
  }
};

}  // namespace eng::sdl
