// The canvas UI's link to the engine: drawing every canvas into the frame's draw list, the
// UI hit test (top-most element that takes hits under a screen point), and the conversions
// between screen points and an element's local space.
#pragma once

#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui_graphic.h"

namespace eng {

class Engine;
class Component;
class Graphic;
struct UiDrawContext;

// Sets the engine's input hit-test hook and adds the canvas drawing to its renderer, so a
// press on the interface never reaches the world behind it. Calling it again (or after the
// backend swapped its renderer or input) only adds what is missing. Canvases call it when
// enabled and each frame, so a backend need not.
void AttachCanvasUi(Engine& engine);

// The object that receives the pointer events of a press at a screen point, or null: the
// top-most element with raycastTarget whose rectangle holds the point (later canvases by
// order on top, later siblings on top; inactive objects, disabled graphics and groups
// that block no raycasts are skipped), then from it up to its canvas the first object with
// a behaviour component (a control or game component, not just drawing or layout), so a
// press on a button's label or icon goes to the button.
Ref<SceneObject> RaycastUI(World& world, Vec2 screen);
// Every element object under the point that takes hits, top-most first.
std::vector<Ref<SceneObject>> RaycastAllUI(World& world, Vec2 screen);

// The overlap of two rectangles (empty, at the nearer corner, when they do not meet).
Rect Intersect(const Rect& p, const Rect& q);
// The screen bounding box of a rectangle in an element's space, given its matrix to screen.
Rect ScreenBounds(const Affine2D& toScreen, const Rect& local);
// An element's rectangle in its local space (100 x 100 about the origin without a
// RectTransform).
Rect ElementRect(const SceneObject& element);

// One interface graphic as the frame draws it: its element's matrix to screen points, the
// clip and the alpha of the groups above, and whether presses may reach it.
struct UiGraphicVisit {
  const Graphic& graphic;
  const UiDrawContext& context;
  bool blocksRaycasts;  // no canvas group above lets presses through
};
// Visits every graphic of every shown canvas in drawing order (the order AddCanvasCommands
// draws them in), so checks of a screen's layout see exactly what is drawn and pressed.
void VisitUiGraphics(World& world, Renderer* renderer,
                     const std::function<void(const UiGraphicVisit&)>& visit);

// Visits every active element of the showing canvases in drawing order, each after the
// elements below it, with where it is drawn (its matrix to screen points, clip and alpha).
void VisitElements(World& world,
                   const std::function<void(SceneObject&, const UiDrawContext&)>& visit);

// Appends the commands of every canvas to a frame's list: camera canvases after their
// camera's picture, overlay canvases at the end, each in sorting order.
void AddCanvasCommands(World& world, Renderer* renderer, DrawList& list);

// An element's local space (pivot at the origin) to screen points and back; false when
// it is on no canvas that shows.
bool LocalToScreenMatrix(const SceneObject& element, Affine2D& out);
bool ScreenToLocalPoint(const SceneObject& element, Vec2 screen, Vec2& local);

// Draw commands of overlay canvases carry this camera depth, above every camera.
inline constexpr float kOverlayCanvasDepth = 1.0e6f;

}  // namespace eng
