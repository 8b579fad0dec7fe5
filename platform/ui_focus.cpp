// The keyboard focus: which controls the keys reach, the walk in reading order, the step
// towards the nearest control, presses, Escape, and the ring drawn round the focused one.
#include "platform/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui_kind.h"
#include "platform/ui_system.h"

namespace eng {
namespace {

// The gap between two spans, 0 when they overlap.
float Gap(float min1, float max1, float min2, float max2) {
  return std::max(0.0f, std::max(min2 - max1, min1 - max2));
}

bool IsCancel(const Selectable& control) {
  const auto* button = dynamic_cast<const Button*>(&control);
  return button && button->isCancel;
}

bool WouldTakeAPress(World& world, const SceneObject& element, Vec2 at) {
  const Ref<SceneObject> hit = RaycastUI(world, at);
  return hit && hit->transform().IsChildOf(element.transform());
}

}  // namespace

bool KeyboardFocus::Reaches(const Selectable& control) {
  Engine* engine = CurrentEngine();
  Affine2D toScreen;
  const SceneObject& element = control.gameObject();
  return engine && control.isActiveAndEnabled() && control.IsInteractable() &&
         LocalToScreenMatrix(element, toScreen) &&
         WouldTakeAPress(engine->world(), element,
                         ScreenBounds(toScreen, ElementRect(element)).center());
}

Selectable* KeyboardFocus::focused() const { return shown_ ? focus_.get() : nullptr; }

void KeyboardFocus::Focus(Selectable& control) {
  focus_ = Ref<Selectable>(&control);
  shown_ = true;
}

void KeyboardFocus::Hide() { shown_ = false; }

std::vector<KeyboardFocus::Reach> KeyboardFocus::Reachable(World& world) const {
  std::vector<Reach> reach;
  VisitElements(world, [&](SceneObject& element, const UiDrawContext& context) {
    auto* control = uikind::Find<Selectable>(element, uikind::kSelectable);
    if (!control || !control->isActiveAndEnabled() || !control->IsPressable() ||
        !control->IsInteractable()) {
      return;
    }
    const Rect box =
        Intersect(ScreenBounds(context.toScreen, ElementRect(element)), context.clip);
    if (box.width <= 0 || box.height <= 0) return;
    // A backdrop as large as the screen catches the presses round a panel: nobody aims at it.
    if (box.width >= 0.95f * kCanvasWidth && box.height >= 0.95f * kCanvasHeight) return;
    if (WouldTakeAPress(world, element, box.center())) reach.push_back({control, box});
  });
  return reach;
}

std::vector<KeyboardFocus::Reach> KeyboardFocus::InReadingOrder(std::vector<Reach> reach) {
  std::stable_sort(reach.begin(), reach.end(), [](const Reach& p, const Reach& q) {
    return p.screen.center().y > q.screen.center().y;
  });
  // Controls whose middles lie within half a height of a row's first one share its row.
  for (size_t start = 0; start < reach.size();) {
    size_t end = start + 1;
    const Rect& first = reach[start].screen;
    while (end < reach.size()) {
      const Rect& next = reach[end].screen;
      const float tolerance = std::min(first.height, next.height) / 2;
      if (first.center().y - next.center().y > tolerance) break;
      ++end;
    }
    std::stable_sort(reach.begin() + static_cast<std::ptrdiff_t>(start),
                     reach.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Reach& p, const Reach& q) {
                       return p.screen.center().x < q.screen.center().x;
                     });
    start = end;
  }
  return reach;
}

std::vector<Selectable*> KeyboardFocus::ReachableControls() const {
  std::vector<Selectable*> controls;
  Engine* engine = CurrentEngine();
  if (!engine) return controls;
  for (const Reach& r : InReadingOrder(Reachable(engine->world()))) controls.push_back(r.control);
  return controls;
}

void KeyboardFocus::ShowAgain(World& world, bool backwards) {
  const std::vector<Reach> order = InReadingOrder(Reachable(world));
  auto reachable = [&](const Selectable* control) {
    return control && std::any_of(order.begin(), order.end(),
                                  [&](const Reach& r) { return r.control == control; });
  };
  if (reachable(focus_.get())) {
    shown_ = true;
    return;
  }
  if (ReturnToCovered(order)) return;
  if (order.empty()) return;
  // A panel opens on its first control, not on its close button.
  const Reach* pick = nullptr;
  auto consider = [&](const Reach& r) {
    if (!pick || (IsCancel(*pick->control) && !IsCancel(*r.control))) pick = &r;
  };
  if (backwards) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) consider(*it);
  } else {
    for (const Reach& r : order) consider(r);
  }
  focus_ = Ref<Selectable>(pick->control);
  shown_ = true;
}

bool KeyboardFocus::ReturnToCovered(const std::vector<Reach>& order) {
  std::erase_if(covered_, [](const Ref<Selectable>& c) { return !c; });
  for (auto it = covered_.rbegin(); it != covered_.rend(); ++it) {
    const bool reachable = std::any_of(order.begin(), order.end(),
                                       [&](const Reach& r) { return r.control == it->get(); });
    if (!reachable) continue;
    focus_ = *it;
    covered_.erase(std::next(it).base(), covered_.end());
    shown_ = true;
    return true;
  }
  return false;
}

void KeyboardFocus::Walk(World& world, int step) {
  if (!focused()) {
    ShowAgain(world, step < 0);
    return;
  }
  const std::vector<Reach> order = InReadingOrder(Reachable(world));
  const auto at = std::find_if(order.begin(), order.end(),
                               [&](const Reach& r) { return r.control == focus_.get(); });
  if (at == order.end()) {
    ShowAgain(world, step < 0);
    return;
  }
  const std::ptrdiff_t next = (at - order.begin()) + step;
  if (next < 0 || next >= static_cast<std::ptrdiff_t>(order.size())) {
    // Past either end the ring rests: the next Tab starts again at the first control.
    focus_ = {};
    shown_ = false;
    return;
  }
  focus_ = Ref<Selectable>(order[static_cast<size_t>(next)].control);
}

void KeyboardFocus::Step(World& world, Vec2 direction) {
  if (!focused()) {
    ShowAgain(world, false);
    return;
  }
  const std::vector<Reach> reach = Reachable(world);
  const auto at = std::find_if(reach.begin(), reach.end(),
                               [&](const Reach& r) { return r.control == focus_.get(); });
  if (at == reach.end()) {
    ShowAgain(world, false);
    return;
  }
  const Rect from = at->screen;
  const bool across = direction.x != 0;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Reach& r : reach) {
    if (r.control == focus_.get()) continue;
    const Vec2 d = r.screen.center() - from.center();
    const float along = d.x * direction.x + d.y * direction.y;
    const float aside = across ? Gap(from.y, from.yMax(), r.screen.y, r.screen.yMax())
                               : Gap(from.x, from.xMax(), r.screen.x, r.screen.xMax());
    // Ahead, and more ahead than aside: nothing far off to the side of the way.
    if (along < 1 || aside > along) continue;
    const float score = along + 2 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = r.control;
    }
  }
  if (best) focus_ = Ref<Selectable>(best);
}

void KeyboardFocus::Cancel(World& world) {
  // The top-most close button, even where a banner lies over it or while its panel still
  // slides in: the panel or screen drawn last is the one in front, and a closed panel's
  // button is inactive.
  Button* top = nullptr;
  VisitElements(world, [&](SceneObject& element, const UiDrawContext& context) {
    auto* button = dynamic_cast<Button*>(uikind::Find<Selectable>(element, uikind::kSelectable));
    if (button && button->isCancel && button->isActiveAndEnabled() && button->IsInteractable() &&
        context.alpha > 0) {
      top = button;
    }
  });
  if (top) top->Press();
}

void KeyboardFocus::FollowPointerAndCover(const Input& input) {
  const Vec2 mouse = input.mousePosition();
  const bool moved = mouseSeen_ && (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y);
  mouseSeen_ = true;
  lastMouse_ = mouse;
  if (moved || input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1) ||
      input.GetMouseButtonDown(2)) {
    shown_ = false;
  }
  Selectable* control = focused();
  if (!control) return;
  Engine* engine = CurrentEngine();
  const bool live = control->isActiveAndEnabled() && control->IsInteractable();
  if (live && Reaches(*control)) return;
  // A panel came over the control (it goes back there when the panel closes), or the
  // control went away; a control a panel had covered may be back.
  shown_ = false;
  if (live) covered_.push_back(focus_);
  if (covered_.size() > 8) covered_.erase(covered_.begin());
  // A closed panel gives the ring back to the control it had covered; with none, the ring
  // rests until the next key (the game's board may have the keys back).
  if (engine && !live) ReturnToCovered(InReadingOrder(Reachable(engine->world())));
}

void KeyboardFocus::Update() {
  Engine* engine = CurrentEngine();
  Input* input = engine ? engine->input() : nullptr;
  if (!input) return;
  FollowPointerAndCover(*input);
  World& world = engine->world();
  auto key = [&](std::string_view chord) {
    std::vector<std::string> keys;
    Input::ParseChord(chord, &keys);
    return !input->IsKeyUsed(keys.back()) && input->GetChordDown(chord);
  };
  if (key("Escape")) Cancel(world);
  if (key("Tab")) Walk(world, 1);
  if (key("Shift+Tab")) Walk(world, -1);
  struct Arrow {
    const char* key;
    Vec2 direction;
  };
  for (const Arrow& arrow : {Arrow{"Left", {-1, 0}}, Arrow{"Right", {1, 0}}, Arrow{"Up", {0, 1}},
                             Arrow{"Down", {0, -1}}}) {
    if (key(arrow.key)) Step(world, arrow.direction);
  }
  if (key("Return") || key("Space")) {
    if (Selectable* control = focused()) {
      control->Press();
    } else {
      ShowAgain(world, false);
    }
  }
}

void KeyboardFocus::AddRingCommands(const SceneObject& element, const UiDrawContext& context,
                                    std::vector<DrawCommand>& out) const {
  const Selectable* control = focused();
  if (!control || &control->gameObject() != &element) return;
  const Affine2D& m = context.toScreen;
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  if (sx <= 0 || sy <= 0) return;
  // The margin and outline are screen points whatever the element's scale.
  const FocusRingLook& look = ringLook;
  const Rect inner = ElementRect(element);
  const float mx = look.margin / sx, my = look.margin / sy;
  const Rect ring{inner.x - mx, inner.y - my, inner.width + 2 * mx, inner.height + 2 * my};
  Color color = look.color;
  color.a *= context.alpha;
  if (!look.picture.empty()) {
    AddPictureCommands(look.picture, color, ring, &look.border, context, out);
    return;
  }
  const float tx = look.outline / sx, ty = look.outline / sy;
  const Rect edges[4] = {
      {ring.x, ring.y, ring.width, ty},
      {ring.x, ring.yMax() - ty, ring.width, ty},
      {ring.x, ring.y + ty, tx, ring.height - 2 * ty},
      {ring.xMax() - tx, ring.y + ty, tx, ring.height - 2 * ty},
  };
  for (const Rect& edge : edges) AddPictureCommands("", color, edge, nullptr, context, out);
}

}  // namespace eng
