// Input dispatch: key states per frame, and pointer events routed to the UI element or the
// scene object under the pointer, with the drag threshold and click rules.
#include "platform/input.h"

#include <algorithm>
#include <array>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/text.h"

namespace eng {
namespace {

// A pointer's record is kept per pointer and button, so left and right presses of the mouse
// do not mix.
int PointerKey(int pointerId, PointerButton button) {
  // Keys stay distinct while button values are below 8: pointer 1 with button value 2 gives 10,
  // and pointer 2 starts at 16.
  return pointerId * 8 + static_cast<int>(button);
}

// UI elements live on the canvas: their "world" position is the canvas point with the
// origin at the centre, y up.
Vec3 CanvasPoint(Vec2 screen) {
  // On the 720 x 1280 canvas the screen point (360, 640) becomes (0, 0) and the lower-left corner
  // becomes (-360, -640).
  return {screen.x - kCanvasWidth / 2, screen.y - kCanvasHeight / 2, 0};
}

// Calls one handler on each live, enabled component of the target. A target that is gone or about
// to be destroyed gets nothing, so callers need not check first.
template <class Call>
void Deliver(const Ref<SceneObject>& target, Call call) {
  SceneObject* object = target.get();
  if (!object || object->destroyPending()) return;
  // Handlers may add components; walk a copy of the list as it was.
  std::vector<Ref<Component>> components;
  components.reserve(object->components().size());
  for (const auto& c : object->components()) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    // Checked again just before each call, because an earlier handler in this walk may have
    // destroyed or disabled the component.
    if (c && !c->destroyPending() && c->isActiveAndEnabled()) call(*c);
  }
}

// Where an object stands in the drawing order: layer decides first, then order, then z.
struct Sorting {
  int layer = 0;
  int order = 0;
  float z = 0;
};

Sorting SortingOf(const SceneObject& object) {
  Sorting s;
  // An object with a collider but neither a sprite nor a text mesh competes from the default place
  // with order 0.
  s.layer = kDefaultSortingPlace;
  if (auto* sr = object.GetComponent<SpriteRenderer>()) {
    s.layer = sr->sortingLayer();
    s.order = sr->sortingOrder;
  } else if (auto* tm = object.GetComponent<TextMesh>()) {
    s.layer = tm->sortingLayer();
    s.order = tm->sortingOrder;
  }
  s.z = object.transform().position().z;
  return s;
}

}  // namespace

bool Input::IsModifierName(std::string_view name) {
  return name == "Ctrl" || name == "Shift" || name == "Alt";
}

bool Input::IsKeyName(std::string_view name) {
  static const std::array<std::string_view, 15> kNamed = {
      "Escape", "Return", "Space", "Backspace", "Tab",    "Delete",   "Left", "Right",
      "Up",     "Down",   "Home",  "End",       "PageUp", "PageDown", "Minus"};
  if (IsModifierName(name)) return true;
  // Letters must be upper case: "A" is a key name, "a" is not.
  if (name.size() == 1)
    return (name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z');
  // Function keys F1 to F12. "F12" builds n as 1, then 12; "F0" and "F13" fall out of the range,
  // and "F01" fails on its leading zero.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char ch : name.substr(1)) {
      if (ch < '0' || ch > '9') return false;
      n = n * 10 + (ch - '0');
    }
    return n >= 1 && n <= 12 && name[1] != '0';
  }
  return std::find(kNamed.begin(), kNamed.end(), name) != kNamed.end();
}

// Splits a chord such as "Ctrl+Shift+A" at the plus signs and checks the order of its parts.
// `keys` is written only on success and may be null when the caller just wants the check.
bool Input::ParseChord(std::string_view chord, std::vector<std::string>* keys) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t plus = chord.find('+', start);
    const std::string_view part =
        chord.substr(start, plus == std::string_view::npos ? plus : plus - start);
    // An empty part is no key name, so "", "Ctrl+" and "Ctrl++A" are refused here.
    if (!IsKeyName(part)) return false;
    parts.emplace_back(part);
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  // Modifiers first, each once, and one key of another kind last (a lone modifier is a key).
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (!IsModifierName(parts[i])) return false;
    for (size_t j = 0; j < i; ++j) {
      if (parts[j] == parts[i]) return false;
    }
  }
  // "Ctrl" alone passes, but "Ctrl+Shift" is refused because nothing but modifiers is left to
  // press.
  if (parts.size() > 1 && IsModifierName(parts.back())) return false;
  if (keys) *keys = std::move(parts);
  return true;
}

void Input::QueuePointerDown(int pointerId, Vec2 position, PointerButton button) {
  queue_.push_back({Queued::Kind::Down, pointerId, button, position, {}});
}
void Input::QueuePointerMove(int pointerId, Vec2 position) {
  queue_.push_back({Queued::Kind::Move, pointerId, PointerButton::Left, position, {}});
}
void Input::QueuePointerUp(int pointerId, Vec2 position, PointerButton button) {
  queue_.push_back({Queued::Kind::Up, pointerId, button, position, {}});
}
void Input::QueueKeyDown(std::string_view name) {
  // Names that IsKeyName does not know are dropped without a word, so a misspelt key never reaches
  // the held set.
  if (IsKeyName(name)) queue_.push_back({Queued::Kind::KeyDown, 0, {}, {}, std::string(name)});
}
void Input::QueueKeyUp(std::string_view name) {
  if (IsKeyName(name)) queue_.push_back({Queued::Kind::KeyUp, 0, {}, {}, std::string(name)});
}
void Input::QueueScroll(Vec2 position, Vec2 notches) {
  Queued q{Queued::Kind::Scroll, 0, PointerButton::Left, position, {}};
  q.scroll = notches;
  queue_.push_back(std::move(q));
}
void Input::QueueText(std::string_view utf8) {
  if (!utf8.empty()) queue_.push_back({Queued::Kind::Text, 0, {}, {}, std::string(utf8)});
}

// Queues the releases instead of clearing the state, so pressed objects get their usual end of
// press and GetKeyUp reports the keys at the next Dispatch. Each pointer is released where it was
// last seen.
void Input::ReleaseAll() {
  for (const auto& [key, pointer] : pointers_) {
    queue_.push_back({Queued::Kind::Up,
                      pointer.event.pointerId,
                      pointer.event.button,
                      pointer.event.position,
                      {}});
  }
  for (const std::string& name : held_) queue_.push_back({Queued::Kind::KeyUp, 0, {}, {}, name});
}

bool Input::GetKey(std::string_view name) const { return held_.find(name) != held_.end(); }
bool Input::GetKeyDown(std::string_view name) const { return down_.find(name) != down_.end(); }
bool Input::GetKeyUp(std::string_view name) const { return up_.find(name) != up_.end(); }
// True in the frame the chord's last key goes down while exactly the named modifiers are held.
// With Ctrl and Shift both held, pressing S fires "Ctrl+Shift+S" but not "Ctrl+S".
bool Input::GetChordDown(std::string_view chord) const {
  if (down_.empty()) return false;  // most frames: no key went down
  std::vector<std::string> keys;
  if (!ParseChord(chord, &keys) || !GetKeyDown(keys.back())) return false;
  for (std::string_view modifier : {"Ctrl", "Shift", "Alt"}) {
    // For a lone modifier such as "Ctrl", the key itself is held but is not listed among the
    // modifiers before it; without this skip the comparison below would fail.
    if (modifier == keys.back()) continue;
    const bool named = std::find(keys.begin(), keys.end() - 1, modifier) != keys.end() - 1;
    if (named != GetKey(modifier)) return false;
  }
  return true;
}

void Input::UseKey(std::string_view name) {
  // Only a key that went down this frame can be marked as used, and the next Dispatch clears the
  // mark.
  if (GetKeyDown(name)) used_.emplace(name);
}

bool Input::GetMouseButton(int button) const {
  // The range check comes before the shift, since shifting by a negative count is undefined.
  return button >= 0 && button < 8 && (mouseHeld_ >> button) & 1u;
}
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < 8 && (mouseDown_ >> button) & 1u;
}
bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && button < 8 && (mouseUp_ >> button) & 1u;
}

Ref<SceneObject> Input::RaycastUI(Vec2 screen) const {
  // With no hit test installed nothing counts as UI, and presses go on to the world.
  return uiHitTest ? uiHitTest(screen) : Ref<SceneObject>();
}

Ref<SceneObject> Input::RaycastWorld(Engine& engine, Vec2 screen, Vec3* worldOut) const {
  return FindWorldTarget(engine, screen, worldOut, nullptr);
}

// Asks the cameras from front to back and, within one camera, picks the topmost collider under the
// point. The out parameters may be null and are written only when something is hit.
Ref<SceneObject> Input::FindWorldTarget(Engine& engine, Vec2 screen, Vec3* worldOut,
                                        Ref<Camera>* cameraOut) const {
  World& world = engine.world();
  std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
  // The camera drawn last is in front: drawing order (depth, then creation) backwards.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* p, const Camera* q) { return p->depth < q->depth; });
  std::vector<Collider2D*> colliders = world.FindObjectsOfType<Collider2D>();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Camera* camera = *it;
    // A camera that draws to part of the screen takes no presses outside that part.
    if (!camera->pixelRect().Contains(screen)) continue;
    Vec3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    SceneObject* best = nullptr;
    Sorting bestSorting;
    for (Collider2D* collider : colliders) {
      if (!collider->isActiveAndEnabled()) continue;
      SceneObject& object = collider->gameObject();
      // An object this camera does not show cannot be hit through it, even if its collider lies
      // under the point.
      if (!camera->Shows(object.layer) || !collider->ContainsWorldPoint(point.xy())) continue;
      // Within one layer, order 2 at z 5 beats order 1 at z 0; z counts only when layer and order
      // are equal, and then the smaller z is in front.
      Sorting s = SortingOf(object);
      // Later colliders win ties: they were made later and draw on top.
      bool above =
          !best || s.layer > bestSorting.layer ||
          (s.layer == bestSorting.layer &&
           (s.order > bestSorting.order || (s.order == bestSorting.order && s.z <= bestSorting.z)));
      if (above) {
        best = &object;
        bestSorting = s;
      }
    }
    // The first camera with a hit ends the search; those behind it are asked only when it finds
    // nothing.
    if (best) {
      if (worldOut) *worldOut = point;
      if (cameraOut) *cameraOut = Ref<Camera>(camera);
      return Ref<SceneObject>(best);
    }
  }
  return {};
}

void Input::HandleDown(Engine& engine, const Queued& q) {
  // Pointer 0 doubles as the mouse, so its presses also feed the mouse button bits; other pointers
  // leave them alone.
  if (q.pointerId == 0) {
    mousePosition_ = q.position;
    mouseHeld_ |= 1u << static_cast<int>(q.button);
    mouseDown_ |= 1u << static_cast<int>(q.button);
  }
  Pointer pointer;
  PointerEvent& e = pointer.event;
  e.pointerId = q.pointerId;
  e.button = q.button;
  e.position = e.pressPosition = q.position;
  // The UI is asked first, so an element there keeps the press from world objects beneath it.
  if (Ref<SceneObject> ui = RaycastUI(q.position)) {
    pointer.target = ui;
    e.overUI = true;
    e.worldPosition = CanvasPoint(q.position);
  } else {
    // Later positions of this pointer are seen through the camera that found the target.
    pointer.target = FindWorldTarget(engine, q.position, &e.worldPosition, &pointer.camera);
  }
  e.pressObject = pointer.target;
  const int key = PointerKey(q.pointerId, q.button);
  // Stored before the handlers run, so a ReleaseAll called from one of them includes this press.
  // The handlers get the local event, which stays valid whatever happens to the map.
  pointers_[key] = pointer;
  Deliver(pointer.target, [&](Component& c) { c.OnPointerDown(e); });
}

void Input::UpdatePosition(Pointer& pointer, Vec2 position) {
  PointerEvent& e = pointer.event;
  // The delta must be taken before the position is overwritten, or it would come out as zero.
  e.delta = position - e.position;
  e.position = position;
  if (e.overUI) {
    e.worldPosition = CanvasPoint(position);
  } else if (Camera* camera = pointer.camera.get()) {
    // If the camera has been destroyed since the press, the world position keeps its last value.
    e.worldPosition = camera->ScreenToWorldPoint({position.x, position.y, 0});
  }
}

void Input::HandleMove(const Queued& q) {
  if (q.pointerId == 0) mousePosition_ = q.position;
  for (auto& [key, pointer] : pointers_) {
    // One pointer may have several buttons down, each with its own record, and the move goes to
    // all of them.
    if (pointer.event.pointerId != q.pointerId) continue;
    UpdatePosition(pointer, q.position);
    PointerEvent& e = pointer.event;
    // Measured from the press point, not the last position, so many small moves add up to a drag.
    // Once begun, the drag lasts until release even if the pointer comes back.
    if (!e.dragging && Vec2::Distance(e.position, e.pressPosition) > dragThreshold) {
      e.dragging = true;
      pointer.eligibleForClick = false;
      Deliver(pointer.target, [&](Component& c) { c.OnBeginDrag(e); });
    }
    // Not an else: the move that starts the drag sends OnBeginDrag and then OnDrag.
    if (e.dragging) Deliver(pointer.target, [&](Component& c) { c.OnDrag(e); });
  }
}

void Input::HandleUp(Engine& engine, const Queued& q) {
  if (q.pointerId == 0) {
    mousePosition_ = q.position;
    mouseHeld_ &= ~(1u << static_cast<int>(q.button));
    mouseUp_ |= 1u << static_cast<int>(q.button);
  }
  auto it = pointers_.find(PointerKey(q.pointerId, q.button));
  if (it == pointers_.end()) return;  // a release without a press (focus came back mid-press)
  // The record leaves the map before handlers run, so they already see the press as finished and
  // cannot invalidate what is used below.
  Pointer pointer = std::move(it->second);
  pointers_.erase(it);
  UpdatePosition(pointer, q.position);
  PointerEvent& e = pointer.event;
  Deliver(pointer.target, [&](Component& c) { c.OnPointerUp(e); });
  // The target is tested again because OnPointerUp may have destroyed it.
  if (pointer.eligibleForClick && pointer.target) {
    Ref<SceneObject> under = RaycastUI(q.position);
    if (!under) under = RaycastWorld(engine, q.position);
    // A click needs the release to land on the object that was pressed. If the pointer slid off
    // it, or something now lies over it, there is none.
    if (under == pointer.target)
      Deliver(pointer.target, [&](Component& c) { c.OnPointerClick(e); });
  }
  // Sent last, so a dragged object hears OnPointerUp before OnEndDrag.
  if (e.dragging) Deliver(pointer.target, [&](Component& c) { c.OnEndDrag(e); });
}

// A scroll keeps no pointer record: it goes to whatever lies under it now, UI first, even while
// another object is being pressed.
void Input::HandleScroll(Engine& engine, const Queued& q) {
  PointerEvent e;
  e.position = e.pressPosition = q.position;
  e.scroll = q.scroll;
  Ref<SceneObject> target = RaycastUI(q.position);
  if (target) {
    e.overUI = true;
    e.worldPosition = CanvasPoint(q.position);
  } else {
    target = FindWorldTarget(engine, q.position, &e.worldPosition, nullptr);
  }
  e.pressObject = target;
  Deliver(target, [&](Component& c) { c.OnScroll(e); });
}

void Input::Dispatch(Engine& engine) {
  // These sets and bits describe a single frame, so they are emptied before new events are played.
  // What is held carries over until its release arrives.
  down_.clear();
  up_.clear();
  used_.clear();
  mouseDown_ = mouseUp_ = 0;
  typed_.clear();
  // Handlers may queue more (a test injecting from a handler): those wait for the next frame.
  std::deque<Queued> events;
  events.swap(queue_);
  for (const Queued& q : events) {
    switch (q.kind) {
      case Queued::Kind::Down:
        HandleDown(engine, q);
        break;
      case Queued::Kind::Move:
        HandleMove(q);
        break;
      case Queued::Kind::Up:
        HandleUp(engine, q);
        break;
      case Queued::Kind::KeyDown:
        // A repeated key down while the key is held adds nothing, so GetKeyDown is true just once
        // per press.
        if (held_.insert(q.text).second) down_.insert(q.text);
        break;
      case Queued::Kind::KeyUp:
        // A release counts only if the key was held. A press and release in one batch leave
        // GetKeyDown and GetKeyUp both true for the frame, with GetKey false.
        if (held_.erase(q.text) > 0) up_.insert(q.text);
        break;
      case Queued::Kind::Text:
        // Several text events in one frame are joined in the order they came.
        typed_ += q.text;
        break;
      case Queued::Kind::Scroll:
        HandleScroll(engine, q);
        break;
    }
  }
}

}  // namespace eng
