// The walk over every canvas that draws the interface and finds what a press hits, and
// the hooks that put both into the engine's renderer and input dispatch.
#include "platform/ui_system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui_controls.h"
#include "platform/ui_focus.h"
#include "platform/ui_input_field.h"
#include "platform/ui_kind.h"

namespace eng {
namespace {

// Turns a world's canvases into draw commands and into lists of pressed elements through one
// shared walk, so presses follow what is drawn. CanvasesInOrder picks and sorts the canvases;
// Walker descends each object tree, handing every child a copy of its parent's matrix, clip and
// alpha; callbacks then append commands or test a point. AttachCanvasUi ties this to an engine by
// setting the input's hit test and adding a renderer overlay that calls AddCanvasCommands. Between
// calls the code remembers just which renderers already carry that overlay.
struct CanvasView {
  Canvas* canvas = nullptr;
  Affine2D toScreen;
  Rect clip;
  bool overlay = true;
  float depth = 0;
};

// Live outermost canvases in drawing order: camera canvases by camera depth, then overlay
// canvases; sortingOrder within each, then the order they were made.
std::vector<CanvasView> CanvasesInOrder(World& world) {
  std::vector<CanvasView> views;
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
    // A canvas nested in another is left out here: the walk of the outer canvas reaches its
    // graphics, and listing it as well would draw them twice.
    if (!canvas->isActiveAndEnabled() || CanvasOf(canvas->gameObject()) != canvas) continue;
    CanvasView v;
    v.canvas = canvas;
    if (!canvas->CanvasToScreen(v.toScreen, v.clip)) continue;
    v.overlay = canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
    // The camera is read only for a canvas that is not an overlay, and only after CanvasToScreen
    // has succeeded.
    v.depth = v.overlay ? kOverlayCanvasDepth : canvas->worldCamera->depth;
    views.push_back(v);
  }
  // The sort must be stable, as ties keep the order in which the canvases were found. For example,
  // depth 0 order 5, an overlay of order 1 and depth 0 order 2 end up as depth 0 order 2, depth 0
  // order 5, overlay: depth decides before sortingOrder.
  std::stable_sort(views.begin(), views.end(), [](const CanvasView& p, const CanvasView& q) {
    if (p.depth != q.depth) return p.depth < q.depth;
    return p.canvas->sortingOrder < q.canvas->sortingOrder;
  });
  return views;
}

// Visits the graphics of one canvas in drawing order (parents before children, siblings in
// order), with each element's matrix, the inherited group alpha and raycast blocking.
class Walker {
 public:
  // Holds references into the running walk, so a callback must copy what it wants to keep after it
  // returns.
  struct Visit {
    const Graphic& graphic;
    const UiDrawContext& context;
    bool blocksRaycasts;
  };
  template <class OnGraphic, class OnLeave>
  static void Run(const CanvasView& view, Renderer* renderer, OnGraphic onGraphic,
                  OnLeave onLeave) {
    UiDrawContext root;
    root.toScreen = view.toScreen;
    root.clip = view.clip;
    root.renderer = renderer;
    Walk(view.canvas->gameObject(), root, true, true, onGraphic, onLeave);
  }

 private:
  // The context and the blocking flag are passed by value: what an object changes reaches its own
  // graphics and its children, but not its siblings or parent.
  template <class OnGraphic, class OnLeave>
  static void Walk(SceneObject& object, UiDrawContext context, bool blocks, bool isRoot,
                   OnGraphic& onGraphic, OnLeave& onLeave) {
    // Returning here skips the whole subtree, and onLeave is not called for the object either.
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    // The root's matrix already leads from canvas to screen, so its own local matrix must not be
    // applied again.
    if (!isRoot) context.toScreen = context.toScreen * object.transform().localMatrix();
    // One pass over the components: the press feedback, the groups, then the graphics.
    const auto& components = object.components();
    // This pass ends before the first graphic is visited, so a group or mask affects the graphics
    // of its own object even when it comes after them in the component list.
    for (const auto& c : components) {
      if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
      const std::uint32_t kind = uikind::Of(*c);
      if (kind & uikind::kSelectable) {
        const auto* s = static_cast<const Selectable*>(c.get());
        const float k = s->feedbackScale();
        if (k != 1.0f) {
          // Press feedback scales about the element's centre.
          const Vec2 centre = ElementRect(object).center();
          // Read from right to left: move the centre to the origin, scale, move back. With centre
          // (50, 20) and k = 0.9 the corner (100, 40) becomes (50, 20), then (45, 18), then (95,
          // 38). Children inherit the matrix and shrink along.
          context.toScreen = context.toScreen * Affine2D::Translation(centre.x, centre.y) *
                             Affine2D::Scaling(k, k) * Affine2D::Translation(-centre.x, -centre.y);
        }
      } else if (kind & uikind::kCanvasGroup) {
        const auto* g = static_cast<const CanvasGroup*>(c.get());
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        context.alpha *= Clamp01(g->alpha);
        // Once a group above lets presses through, a group further down cannot turn blocking on
        // again.
        blocks = blocks && g->blocksRaycasts;
      } else if (kind & uikind::kRectMask) {
        // Intersecting with the inherited clip means a nested mask can narrow the visible area but
        // never widen it.
        context.clip = Intersect(context.clip, ScreenBounds(context.toScreen, ElementRect(object)));
      }
    }
    for (const auto& c : components) {
      if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
      if (uikind::Of(*c) & uikind::kGraphic) {
        onGraphic(Visit{*static_cast<const Graphic*>(c.get()), context, blocks});
      }
    }
    for (Transform* child : object.transform().children()) {
      Walk(child->gameObject(), context, blocks, false, onGraphic, onLeave);
    }
    onLeave(object, context);
  }
};

bool HitsGraphic(const Walker::Visit& v, Vec2 screen) {
  if (!v.graphic.raycastTarget || !v.blocksRaycasts || !v.context.clip.Contains(screen))
    return false;
  // An element scaled to nothing has no usable inverse matrix, so it takes no hit.
  if (std::fabs(v.context.toScreen.Determinant()) < 1e-9f) return false;
  // The point is taken into the element's space, so a turned element is hit by its real shape and
  // not by its screen bounding box.
  const Vec2 local = v.context.toScreen.Inverse().TransformPoint(screen);
  return v.graphic.rect().Contains(local);
}

// Graphic hits in drawing order (the last one is on top).
std::vector<Ref<SceneObject>> HitsInDrawingOrder(World& world, Vec2 screen) {
  std::vector<Ref<SceneObject>> hits;
  Renderer* renderer = CurrentEngine() ? CurrentEngine()->renderer() : nullptr;
  for (const CanvasView& view : CanvasesInOrder(world)) {
    if (!view.clip.Contains(screen)) continue;
    Walker::Run(
        view, renderer,
        [&](const Walker::Visit& v) {
          Ref<SceneObject> object(&v.graphic.gameObject());
          // Comparing with the last hit is enough to list an object once: its graphics are visited
          // one after another, before those of its children.
          if (HitsGraphic(v, screen) && (hits.empty() || !(hits.back() == object))) {
            hits.push_back(object);
          }
        },
        [](SceneObject&, const UiDrawContext&) {});
  }
  return hits;
}

// Components that only draw or lay out; every other component takes pointer events.
bool IsBehaviour(const Component& c) {
  return (uikind::Of(c) & (uikind::kGraphic | uikind::kRectTransform | uikind::kCanvasGroup |
                           uikind::kCanvas)) == 0;
}

SceneObject& EventTargetOf(SceneObject& hit) {
  const Canvas* canvas = CanvasOf(hit);
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    SceneObject& object = t->gameObject();
    // The climb stops below the canvas, so components on the canvas object do not catch presses
    // meant for nothing in particular.
    if (canvas && &object == &canvas->gameObject()) break;
    for (const auto& c : object.components()) {
      // A disabled component counts too, so a press on a disabled control ends there and is not
      // passed to a parent.
      if (!c->destroyPending() && IsBehaviour(*c)) return object;
    }
  }
  // With no behaviour on the way up, the hit element itself is the target, so the press still
  // counts as one on the interface.
  return hit;
}

// One draw overlay per renderer, remembered by a token the overlay owns: when the renderer
// (and with it the overlay) is gone, a new renderer at the same address is attached again.
std::map<const Renderer*, std::weak_ptr<int>>& AttachedRenderers() {
  static std::map<const Renderer*, std::weak_ptr<int>> attached;
  return attached;
}

}  // namespace

Rect ElementRect(const SceneObject& object) {
  if (const auto* rt = uikind::Find<RectTransform>(object, uikind::kRectTransform))
    return rt->rect();
  return {-50, -50, 100, 100};
}

void AttachCanvasUi(Engine& engine) {
  Engine* enginePtr = &engine;
  engine.services().Get<KeyboardFocus>();
  // A hook that is already set stays as it is, which makes repeated calls harmless.
  if (Input* input = engine.input(); input && !input->uiHitTest) {
    input->uiHitTest = [enginePtr](Vec2 screen) { return RaycastUI(enginePtr->world(), screen); };
  }
  Renderer* renderer = engine.renderer();
  if (!renderer) return;
  auto& attached = AttachedRenderers();
  // An unexpired token proves that the overlay added earlier still exists; adding a second one
  // would draw the interface twice.
  if (auto it = attached.find(renderer); it != attached.end() && !it->second.expired()) return;
  std::erase_if(attached, [](const auto& entry) { return entry.second.expired(); });
  auto token = std::make_shared<int>(0);
  attached[renderer] = token;
  // The token is captured only to be owned: the table holds a weak reference, which expires when
  // the renderer drops this overlay.
  renderer->AddOverlay([enginePtr, renderer, token](DrawList& list) {
    AddCanvasCommands(enginePtr->world(), renderer, list);
  });
}

void VisitElements(World& world,
                   const std::function<void(SceneObject&, const UiDrawContext&)>& visit) {
  Renderer* renderer = CurrentEngine() ? CurrentEngine()->renderer() : nullptr;
  for (const CanvasView& view : CanvasesInOrder(world)) {
    Walker::Run(
        view, renderer, [](const Walker::Visit&) {},
        [&](SceneObject& object, const UiDrawContext& context) { visit(object, context); });
  }
}

Ref<SceneObject> RaycastUI(World& world, Vec2 screen) {
  std::vector<Ref<SceneObject>> hits = HitsInDrawingOrder(world, screen);
  if (hits.empty()) return {};
  return Ref<SceneObject>(&EventTargetOf(*hits.back().get()));
}

std::vector<Ref<SceneObject>> RaycastAllUI(World& world, Vec2 screen) {
  std::vector<Ref<SceneObject>> hits = HitsInDrawingOrder(world, screen);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Rect Intersect(const Rect& p, const Rect& q) {
  const float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
  const float x1 = std::min(p.xMax(), q.xMax()), y1 = std::min(p.yMax(), q.yMax());
  // Sizes stop at zero when the rectangles do not meet: spans 0 to 10 and 20 to 30 give x0 = 20,
  // x1 = 10 and width 0, not -10.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ScreenBounds(const Affine2D& m, const Rect& r) {
  // A turned matrix can make any corner the outermost one, so all four are needed. A 100 x 100
  // square turned by 45 degrees gets a box about 141 wide.
  const Vec2 corners[4] = {m.TransformPoint({r.x, r.y}), m.TransformPoint({r.xMax(), r.y}),
                           m.TransformPoint({r.x, r.yMax()}),
                           m.TransformPoint({r.xMax(), r.yMax()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void VisitUiGraphics(World& world, Renderer* renderer,
                     const std::function<void(const UiGraphicVisit&)>& visit) {
  for (const CanvasView& view : CanvasesInOrder(world)) {
    Walker::Run(
        view, renderer,
        [&](const Walker::Visit& v) { visit(UiGraphicVisit{v.graphic, v.context, v.blocksRaycasts}); },
        [](SceneObject&, const UiDrawContext&) {});
  }
}

void AddCanvasCommands(World& world, Renderer* renderer, DrawList& list) {
  const int uiLayer = kUiSortingPlace;
  // Counts on across canvases, so each command's number is higher than that of every command
  // walked before it.
  std::uint64_t sequence = 0;
  const KeyboardFocus* focus = FindService<KeyboardFocus>();
  for (const CanvasView& view : CanvasesInOrder(world)) {
    std::vector<DrawCommand> commands;
    Walker::Run(
        view, renderer, [&](const Walker::Visit& v) { v.graphic.AddCommands(v.context, commands); },
        [&](SceneObject& object, const UiDrawContext& context) {
          // Added on leaving the object, so the ring comes after the commands of the object's
          // children.
          if (focus) focus->AddRingCommands(object, context, commands);
          // The caret lies over the field's text, so it is drawn after the field's children.
          const auto* field = uikind::Find<InputField>(object, uikind::kInputField);
          if (!field || !field->isFocused() || !field->isActiveAndEnabled()) return;
          const Text* text = field->textComponent.get();
          Affine2D textToScreen;
          if (!text || !LocalToScreenMatrix(text->gameObject(), textToScreen)) return;
          const Rect caret = field->CaretRect(renderer);
          DrawCommand cmd;
          cmd.kind = DrawCommand::Kind::Fill;
          cmd.transform =
              textToScreen * Affine2D{caret.width, 0, 0, caret.height, caret.x, caret.y};
          cmd.color = field->caretColor;
          cmd.color.a *= context.alpha;
          cmd.clip = context.clip;
          commands.push_back(std::move(cmd));
        });
    for (DrawCommand& cmd : commands) {
      // All commands of a canvas share depth, layer and order; the sequence alone keeps their
      // drawing order.
      cmd.depth = view.depth;
      cmd.layer = uiLayer;
      cmd.order = view.canvas->sortingOrder;
      cmd.sequence = ++sequence;
    }
    // Camera canvases go right after their camera's picture; overlays after everything.
    auto at = view.overlay
                  ? list.commands.end()
                  : std::find_if(list.commands.begin(), list.commands.end(),
                                 [&](const DrawCommand& c) { return c.depth > view.depth; });
    // The place found is before the first deeper command: with depths 0, 0, 5 in the list, a
    // canvas at depth 0 goes in front of the 5. Because views come sorted, a later canvas of equal
    // depth lands behind the earlier one.
    list.commands.insert(at, std::make_move_iterator(commands.begin()),
                         std::make_move_iterator(commands.end()));
  }
}

bool LocalToScreenMatrix(const SceneObject& element, Affine2D& out) {
  const Canvas* canvas = CanvasOf(element);
  if (!canvas) return false;
  Affine2D canvasToScreen;
  Rect clip;
  if (!canvas->CanvasToScreen(canvasToScreen, clip)) return false;
  // Read from right to left: element to world, world to the canvas's own space, then canvas to
  // screen.
  out = canvasToScreen * canvas->transform().worldToLocalMatrix() *
        element.transform().localToWorldMatrix();
  return true;
}

bool ScreenToLocalPoint(const SceneObject& element, Vec2 screen, Vec2& local) {
  Affine2D m;
  // On false, local is left unwritten, so callers must check the result before using it.
  if (!LocalToScreenMatrix(element, m) || std::fabs(m.Determinant()) < 1e-9f) return false;
  local = m.Inverse().TransformPoint(screen);
  return true;
}

}  // namespace eng
