// Point tests of the 2D colliders, done in the object's local space.
#include "platform/collider.h"

#include <cmath>

namespace eng {

bool Collider2D::ContainsWorldPoint(Vec2 world) const {
  const Affine2D m = transform().localToWorldMatrix();
  // An object turned edge-on (a quarter turn about x or y) has no area to hit.
  if (std::fabs(m.Determinant()) < 1e-9f) return false;
  return ContainsLocalPoint(m.Inverse().TransformPoint(world) - offset);
}

bool BoxCollider2D::ContainsLocalPoint(Vec2 p) const {
  return std::fabs(p.x) <= std::fabs(size.x) / 2 && std::fabs(p.y) <= std::fabs(size.y) / 2;
}

bool CircleCollider2D::ContainsLocalPoint(Vec2 p) const {
  return p.x * p.x + p.y * p.y <= radius * radius;
}

}  // namespace eng
