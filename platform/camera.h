// Orthographic cameras: which part of the world each one shows, where on the canvas, and
// conversions between world positions, screen points and viewport points.
// Screen points are pixels of the 720 x 1280 canvas with the origin at the LOWER-left corner
// and y up (whatever the window's size). Viewport points are 0..1 across the camera's rectangle.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/math.h"
#include "platform/scene.h"

namespace eng {

class Camera : public Component {
 public:
  float orthographicSize = 640.0f;  // half the visible height in world units
  Rect rect{0, 0, 1, 1};            // viewport as fractions of the canvas
  float depth = 0;                  // higher depths draw later (on top) and are hit first
  std::uint32_t cullingMask = ~0u;  // bit n set: objects on layer n are shown
  std::optional<Color> clearColor = Color::Black();  // none: draws over what lies below

  // The viewport in screen points.
  Rect pixelRect() const;
  bool Shows(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  // z of a screen or viewport point is the distance in front of the camera; world z is kept.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  // World (x, y) to screen points. A camera turned about x or y sees the world squashed by
  // the cosine of the angle, as an orthographic camera tilted over a flat scene does.
  Affine2D WorldToScreenMatrix() const;
};

}  // namespace eng
