// Canvas mapping to the screen, RectTransform sizes and anchors, and the UI object helper.
#include "platform/ui_canvas.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui_kind.h"
#include "platform/ui_system.h"

namespace eng {

bool Canvas::CanvasToScreen(Affine2D& toScreen, Rect& screenClip) const {
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    toScreen = Affine2D::Translation(kCanvasWidth / 2, kCanvasHeight / 2);
    screenClip = {0, 0, kCanvasWidth, kCanvasHeight};
    return true;
  }
  const Camera* camera = worldCamera.get();
  // On both false returns the two outputs stay unwritten, so callers must test the result before
  // using them.
  if (!camera || !camera->isActiveAndEnabled()) return false;
  const Rect viewport = camera->pixelRect();
  if (viewport.width <= 0 || viewport.height <= 0) return false;
  // The whole reference canvas fits into the viewport, centred, keeping its shape.
  const float scale = std::min(viewport.width / kCanvasWidth, viewport.height / kCanvasHeight);
  const Vec2 centre = viewport.center();
  // Scales about the canvas origin first, then moves it to the viewport centre. A 360 x 1280
  // viewport gives scale min(0.5, 1) = 0.5, so the canvas covers 360 x 640 with bands above and
  // below; the clip still takes in the whole viewport.
  toScreen = Affine2D::Translation(centre.x, centre.y) * Affine2D::Scaling(scale, scale);
  screenClip = viewport;
  return true;
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
  Affine2D toScreen;
  Rect clip;
  if (!CanvasToScreen(toScreen, clip))
    toScreen = Affine2D::Translation(kCanvasWidth / 2, kCanvasHeight / 2);
  return toScreen.Inverse().TransformPoint(screen);
}

void Canvas::OnEnable() {
  if (Engine* engine = CurrentEngine()) AttachCanvasUi(*engine);
}

void Canvas::LateUpdate() {
  if (Engine* engine = CurrentEngine()) AttachCanvasUi(*engine);
}

// Recurses upwards through rect() and size() until it meets a canvas, the root or a parent without
// a RectTransform; nothing is cached. The Canvas test comes first, so a RectTransform on the
// canvas object does not change the rectangle its children see.
Rect RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  if (!parent) return Canvas::ReferenceRect();
  const SceneObject& object = parent->gameObject();
  if (uikind::Find<Canvas>(object, uikind::kCanvas)) return Canvas::ReferenceRect();
  if (const auto* rt = uikind::Find<RectTransform>(object, uikind::kRectTransform))
    return rt->rect();
  return Canvas::ReferenceRect();
}

// With a parent 720 wide, anchors 0 to 1 and sizeDelta -40, the width is 680; equal anchors leave
// sizeDelta alone as the size.
Vec2 RectTransform::size() const {
  const Rect parent = parentRect();
  return {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 wanted) {
  const Rect parent = parentRect();
  sizeDelta = {wanted.x - parent.width * (anchorMax.x - anchorMin.x),
               wanted.y - parent.height * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

namespace {
Vec2 AnchorReference(const RectTransform& rt) {
  const Rect parent = rt.parentRect();
  return {parent.x + parent.width * Lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x),
          parent.y + parent.height * Lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y)};
}
}  // namespace

Vec2 RectTransform::anchoredPosition() const {
  return transform().localPosition.xy() - AnchorReference(*this);
}

// z is kept. The offset itself is not stored, so changing the anchors or pivot later alters what
// anchoredPosition() returns and leaves localPosition where it is.
void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec2 local = AnchorReference(*this) + position;
  Vec3& p = transform().localPosition;
  p.x = local.x;
  p.y = local.y;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  // Has to follow the anchor writes, because the reference point is computed from them.
  SetAnchoredPosition({0, 0});
}

SceneObject& CreateUiObject(std::string name, Transform* parent, Vec2 size) {
  SceneObject& object = GetEngine().world().CreateObject(std::move(name), parent);
  object.layer = kLayerUI;
  object.AddComponent<RectTransform>().sizeDelta = size;
  return object;
}

Canvas* CanvasOf(const SceneObject& object) {
  Canvas* outermost = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // No early exit: each canvas further up overwrites the last one found, so the outermost wins.
    if (auto* canvas = uikind::Find<Canvas>(t->gameObject(), uikind::kCanvas)) outermost = canvas;
  }
  return outermost;
}

}  // namespace eng
