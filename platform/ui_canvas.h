// The canvas of the interface and its layout pieces: Canvas (720 x 1280 reference pixels,
// origin at the centre, y up, drawn over the cameras or through one), RectTransform (size,
// anchors and pivot of an element; its position is the object's Transform) and CanvasGroup.
#pragma once

#include <string>

#include "platform/camera.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace eng {

enum class CanvasRenderMode : std::uint8_t {
  ScreenSpaceOverlay,  // over every camera's picture, filling the whole canvas
  ScreenSpaceCamera,   // drawn with a camera's picture, fitted into its viewport
};

// Canvas space is the Canvas object's own local space: reference pixels with the origin at
// the centre of the 720 x 1280 canvas, y up. Elements are the objects below it.
// Several canvases stack by sortingOrder (higher on top); camera canvases draw with their
// camera (after its world picture) and overlay canvases above every camera. A canvas inside
// another canvas is drawn as part of the outer one.
class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;  // for ScreenSpaceCamera
  int sortingOrder = 0;

  static constexpr Vec2 kReferenceSize{kCanvasWidth, kCanvasHeight};
  // The canvas rectangle in canvas space: (-360, -640) to (360, 640).
  static constexpr Rect ReferenceRect() {
    return {-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight};
  }

  // Canvas space to screen points, and the screen rectangle it shows in. False when the
  // canvas shows nowhere (a camera canvas whose camera is gone, inactive or has no area).
  bool CanvasToScreen(Affine2D& toScreen, Rect& screenClip) const;
  // A screen point in canvas space (the overlay mapping when the canvas shows nowhere).
  Vec2 ScreenToCanvasPoint(Vec2 screen) const;

  void OnEnable() override;
  void LateUpdate() override;
};

// The rectangle of an element, in its object's local space with the pivot at the origin.
// The object's Transform places the pivot (localPosition relative to the parent's pivot), so
// tweens and world positions work on UI objects as on any other. Anchors give the size on an
// axis where they differ (stretching with the parent: size = parent size * (max - min) +
// sizeDelta) and the reference point of anchoredPosition.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 size() const;
  // Sets sizeDelta so that the size becomes `size` with the current anchors.
  void SetSize(Vec2 size);
  Rect rect() const;

  // The parent's rectangle in the parent's local space: its RectTransform's, else the canvas.
  Rect parentRect() const;
  // The pivot's position from the anchor reference point (the anchor rectangle's point at
  // the pivot's fractions). Setting it writes the Transform's localPosition.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Anchors to the parent's corners with no margin: the element covers its parent.
  void Stretch();
};

// Fades, disables or makes click-through a whole subtree of elements.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;          // multiplies every graphic below
  bool interactable = true;    // false: controls below ignore the pointer
  bool blocksRaycasts = true;  // false: elements below take no hits
};

// A new object for the interface: on the UI layer, with a RectTransform of `size`.
SceneObject& CreateUiObject(std::string name, Transform* parent = nullptr, Vec2 size = {100, 100});

// The canvas an element belongs to: the outermost Canvas above it (itself included), or null.
Canvas* CanvasOf(const SceneObject& object);

}  // namespace eng
