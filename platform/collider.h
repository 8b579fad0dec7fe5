// 2D colliders: the shapes by which pointer presses find scene objects in the world.
// Shapes are in the object's local space and follow its world matrix (scale, rotation and
// the squash of a turn about x or y).
#pragma once

#include "platform/math.h"
#include "platform/scene.h"

namespace eng {

class Collider2D : public Component {
 public:
  Vec2 offset;  // centre of the shape from the object's position, local units
  // Whether a world point lies in the shape.
  bool ContainsWorldPoint(Vec2 world) const;

 protected:
  virtual bool ContainsLocalPoint(Vec2 local) const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

 protected:
  bool ContainsLocalPoint(Vec2 local) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  bool ContainsLocalPoint(Vec2 local) const override;
};

}  // namespace eng
