// Camera projection: world (x, y) through the camera's position, turn and tilt onto its
// viewport on the canvas.
#include "platform/camera.h"

#include <cmath>

#include "platform/render.h"

namespace eng {

Rect Camera::pixelRect() const {
  // Fractions outside 0..1 are cut to the canvas, as the screen is all there is.
  float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
  float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
  return {x0 * kCanvasWidth, y0 * kCanvasHeight, std::max(0.0f, x1 - x0) * kCanvasWidth,
          std::max(0.0f, y1 - y0) * kCanvasHeight};
}

Affine2D Camera::WorldToScreenMatrix() const {
  const Rect px = pixelRect();
  const Transform& t = transform();
  Vec3 position = t.position();
  Vec3 angles = t.eulerAngles();
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  float pixelsPerUnit = px.height / (2 * size);
  // Camera space: undo the camera's place and turn, then the tilt squashes what it sees.
  Affine2D view =
      Affine2D::Scaling(std::cos(angles.y * kDegToRad), std::cos(angles.x * kDegToRad)) *
      Affine2D::Rotation(-angles.z) * Affine2D::Translation(-position.x, -position.y);
  Affine2D toPixels = Affine2D::Translation(px.x + px.width / 2, px.y + px.height / 2) *
                      Affine2D::Scaling(pixelsPerUnit, pixelsPerUnit);
  return toPixels * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 p = WorldToScreenMatrix().TransformPoint(world.xy());
  return {p.x, p.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 p = WorldToScreenMatrix().Inverse().TransformPoint(screen.xy());
  return {p.x, p.y, transform().position().z + screen.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  Rect px = pixelRect();
  if (px.width <= 0 || px.height <= 0) return {0, 0, screen.z};
  return {(screen.x - px.x) / px.width, (screen.y - px.y) / px.height, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  Rect px = pixelRect();
  return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

}  // namespace eng
