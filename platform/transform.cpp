// Transform: parents and sibling order, world placement through the 2D world matrix (with
// turns about x and y drawn as a squash by their cosine), and conversions of points.
#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/scene.h"

namespace eng {

// Walks up until a transform has no parent, so a root returns itself and the result is never null.
Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Gives null for a negative or too large index, so a caller may probe without checking
// childCount() first.
Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Goes down one level per '/'-separated name and takes the first matching child in sibling order.
// It never backtracks: with two children named "a", "a/b" fails if only the second one holds "b".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->owner_->name == part && !child->owner_->destroyPending()) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    // A trailing slash does no harm: for "a/" the rest is empty, the loop ends and "a" is
    // returned.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and counts as not found.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

// A transform counts as a child of itself; SetParent relies on this to refuse both itself and its
// descendants, either of which would close the parent chain into a loop.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    LogError("Transform.SetParent: '" + owner_->name + "' cannot go under itself or its child");
    return;
  }
  // A doomed parent is replaced by the root, so an object that already is a root has nothing left
  // to do.
  if (parent && parent->owner_->doomed_) {
    LogWarning("Transform.SetParent: the parent of '" + owner_->name +
               "' is being destroyed; kept at the root");
    parent = nullptr;
    if (!parent_) return;
  }
  // Read before relinking, because these getters walk parent_ and would otherwise answer for the
  // new parent.
  Vec3 worldPosition = position(), worldAngles = eulerAngles(), worldScale = lossyScale();
  World& world = owner_->world();
  // A transform is listed in one place: its parent's children_, or its owner in the world's
  // roots_. Both lists and parent_ have to change together.
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    std::erase(world.roots_, owner_);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    world.roots_.push_back(owner_);
  }
  // Without this branch the local values stay and the object jumps with its new parent. Angles are
  // subtracted and scales divided per axis: world scale 2 under a parent of scale 4 becomes local
  // 0.5.
  if (worldPositionStays) {
    Vec3 parentAngles = parent_ ? parent_->eulerAngles() : Vec3{};
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
    localEulerAngles = worldAngles - parentAngles;
    // A parent scale of 0 cannot be divided out, so that axis keeps its old local scale.
    auto divide = [](float value, float by, float keep) { return by != 0 ? value / by : keep; };
    localScale = {divide(worldScale.x, parentScale.x, localScale.x),
                  divide(worldScale.y, parentScale.y, localScale.y),
                  divide(worldScale.z, parentScale.z, localScale.z)};
    SetPosition(worldPosition);
  }
  // The new parent may be inactive, so activity is worked out again for the subtree; at the root
  // the parent counts as active.
  world.RefreshTree(*owner_, parent_ ? parent_->owner_->activeInHierarchy_ : true);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const auto& roots = owner_->world().roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
}

namespace {
// The index counts places after the item is taken out: in A, B, C, moving A to 2 gives B, C, A.
// Too large an index means last, a negative one first.
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveWithin(parent_->children_, this, index);
  } else {
    MoveWithin(owner_->world().roots_, owner_, index);
  }
}

// The rightmost factor acts first: a point is scaled, turned about z, squashed, then moved.
Affine2D Transform::localMatrix() const {
  const Vec3& r = localEulerAngles;
  Affine2D m = Affine2D::Translation(localPosition.x, localPosition.y);
  // Turning about x or y, seen from the front, squashes by the cosine (and mirrors past 90).
  // Most objects are not turned at all: their sines and cosines are not worked out.
  if (r.x != 0 || r.y != 0) {
    // A turn about y narrows x and a turn about x narrows y: 60 degrees halves the size, 180
    // mirrors it.
    m = m * Affine2D::Scaling(std::cos(r.y * kDegToRad), std::cos(r.x * kDegToRad));
  }
  if (r.z != 0) m = m * Affine2D::Rotation(r.z);
  return m * Affine2D::Scaling(localScale.x, localScale.y);
}

// Each ancestor is multiplied on the left, so a point passes through this transform first and the
// root last.
Affine2D Transform::localToWorldMatrix() const {
  Affine2D m = localMatrix();
  for (const Transform* t = parent_; t; t = t->parent_) m = t->localMatrix() * m;
  return m;
}

// Only x and y go through the parent's matrix. Depth is the plain sum of local z values, untouched
// by scale or turns.
Vec3 Transform::position() const {
  if (!parent_) return localPosition;
  Vec2 p = parent_->localToWorldMatrix().TransformPoint(localPosition.xy());
  float z = localPosition.z;
  for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition.z;
  return {p.x, p.y, z};
}

// Undoes position(): with the parent at depth 2, world depth 5 is stored as 3.
void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  Vec2 p = parent_->worldToLocalMatrix().TransformPoint(world.xy());
  localPosition = {p.x, p.y, world.z - parent_->position().z};
}

// Angles are added per axis, not composed as rotations, and not wrapped: 350 under 20 gives 370.
Vec3 Transform::eulerAngles() const {
  Vec3 sum = localEulerAngles;
  for (const Transform* t = parent_; t; t = t->parent_) sum += t->localEulerAngles;
  return sum;
}

void Transform::SetEulerAngles(Vec3 world) {
  localEulerAngles = parent_ ? world - parent_->eulerAngles() : world;
}

// Multiplies the scales per axis and leaves the turns of the parents out.
Vec3 Transform::lossyScale() const {
  Vec3 product = localScale;
  for (const Transform* t = parent_; t; t = t->parent_)
    product = Vec3::Scale(product, t->localScale);
  return product;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec2 p = localToWorldMatrix().TransformPoint(local.xy());
  return {p.x, p.y, position().z + local.z};
}

// Mirrors TransformPoint, including its depth rule: z is only shifted, never scaled, so the two
// have to change together.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec2 p = worldToLocalMatrix().TransformPoint(world.xy());
  return {p.x, p.y, world.z - position().z};
}

}  // namespace eng
