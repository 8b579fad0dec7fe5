// The scene tree: SceneObject (name, tag, layer, active flag, Transform, components),
// Component with its lifecycle, the World that creates, finds and destroys objects, and
// scenes registered by name.
//
// Lifecycle (what the engine calls, and when):
//  1. Awake, then OnEnable (if the component is enabled): when the component is added to an
//     object that is active in the hierarchy. Inside Instantiate and a scene builder they wait
//     until the template or builder returns, so it can fill in fields first, and then run in
//     the order the components were added. On an inactive object both wait for its first
//     activation. Awake runs once in a component's life.
//  2. Start: once, in the Start phase of the first frame in which the component is active
//     and enabled, before its first Update. Components added during a frame start next frame.
//  3. Update each frame, then (after routines, tweens and animations) LateUpdate, for started
//     components that are active and enabled and not waiting to be destroyed.
//  4. OnDisable: when the component is disabled or its object stops being active in the
//     hierarchy (SetActive(false) on it or on an ancestor), and before OnDestroy. OnEnable
//     again when it comes back. Its routines stop on disable.
//  5. OnDestroy: in the end-of-frame flush after Destroy(). A destroyed object takes its
//     children with it; children are called before their parent (OnDisable then OnDestroy for
//     each object, in component order), and memory is freed once the whole flush is done, so
//     a Ref reads null from then on. OnDestroy is only called on components that had Awake.
//  6. OnApplicationPause(bool) and OnApplicationQuit: broadcast to every awake component.
//  A call that throws is logged and skipped; the rest of the frame goes on.
//
// Changing the tree during a frame is safe: objects created in Update are woken at once and
// start next frame; Destroy only marks (the object keeps working until the flush but gets no
// more Update or LateUpdate, and its routines stop resuming); destroying what is already gone or
// marked does nothing. A scene load asked for during a frame completes at the start of the next
// frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sorting_layers.h"

namespace eng {

struct PointerEvent;  // platform/input.h
class SceneObject;
class Component;
class World;

// Object layers: an int per object (0 ... 31) that cameras pick by their culling masks. The
// engine's own are these two; a game numbers its others itself.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerUI = 5;

// Position, rotation and scale of a scene object relative to its parent.
//
// Drawing is 2D: the world matrix is translate(position) * squash(cos y, cos x) *
// rotate(z) * scale(x, y). A rotation about x squashes the drawing vertically by its cosine
// and one about y horizontally (180 degrees is a mirror), while localEulerAngles keeps the
// true angles. World z is the sum of the local z values (it only orders drawing).
class Transform {
 public:
  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees about x, y, z
  Vec3 localScale{1, 1, 1};

  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null when out of range
  // A child by name, or a path of names separated by '/'; null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  // Moves under a new parent (null: to the scene root), as the last child. With
  // worldPositionStays the world position, angles and scale are kept. A parent that is this
  // transform or one of its descendants is refused with a log line.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  // World angles: the sum of the local angles up the tree (exact for the turns about one
  // axis that a 2D game makes).
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;  // product of the local scales up the tree

  Affine2D localMatrix() const;
  Affine2D localToWorldMatrix() const;
  Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class World;
  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// Base of all behaviour. Components are made by SceneObject::AddComponent and owned by their
// object; do set-up that needs the object in Awake, not in the constructor.
class Component : public Object {
 public:
  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component (see platform/routine.h).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Most components have no per-frame work: the empty ones below note it the first time
  // they run, and the world's phases leave them out from then on.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Pointer handlers, called by the input dispatch (platform/input.h).
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // The mouse wheel turned over the object (PointerEvent::scroll).
  virtual void OnScroll(const PointerEvent&) {}

 protected:
  Component() = default;

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;       // Awake has run
  bool live_ = false;         // OnEnable has run and OnDisable not since
  bool started_ = false;      // Start has run
  bool startQueued_ = false;  // waiting in the Start list
  bool awakeQueued_ = false;  // waiting for the end of a template or scene builder
  bool noUpdate_ = false;      // Update is the empty one
  bool noLateUpdate_ = false;  // LateUpdate is the empty one
};

class SceneObject final : public Object {
  friend class Transform;
  friend class Component;

 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = kLayerDefault;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view other) const { return tag == other; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // The first component of type T (or deriving from it, interfaces included), or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object, then its descendants depth first; inactive ones only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  SceneObject(World& world, std::string objectName);
  Component& Attach(std::unique_ptr<Component> component);

  World* world_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesLoad_ = false;
};

// Builds an object tree under `parent` (null: at the root) and returns its top object.
using Template = std::function<SceneObject&(Transform* parent)>;
// Builds the objects of a scene.
using SceneBuilder = std::function<void()>;

// Puts `root`'s object and every descendant on the object layer `layer`.
void SetLayerRecursively(Transform& root, int layer);

// All scene objects of one engine, the registry behind handles, and the scenes.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  SceneObject& CreateObject(std::string name = "Object", Transform* parent = nullptr);
  SceneObject& Instantiate(const Template& objectTemplate, Transform* parent = nullptr);
  // Marks an object (with its children) or a component for the end-of-frame flush. Null, an
  // object already marked and one already gone are skipped.
  void Destroy(Object* object);
  // Keeps a root object (and its children) through scene loads; a child is refused with a
  // warning, as only whole trees can survive.
  void DontDestroyOnLoad(SceneObject& object);

  // Search the loaded scene and the surviving objects, skipping objects marked for
  // destruction and (unless asked) inactive ones.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The first active object with this name, or null.
  SceneObject* Find(std::string_view name) const;

  void RegisterScene(std::string name, SceneBuilder builder);
  // The drawing order of sprites and texts by layer name; a game declares its own layers
  // here when it registers its scenes.
  SortingLayers& sortingLayers() { return sortingLayers_; }
  const SortingLayers& sortingLayers() const { return sortingLayers_; }
  bool HasScene(std::string_view name) const;
  // Completes at the start of the next frame: every object not kept by DontDestroyOnLoad is
  // destroyed, then the builder runs. An unknown name is refused with an error line and
  // changes nothing. A second request in the same frame replaces the first.
  bool LoadScene(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }

  const std::vector<SceneObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }
  // The live object behind a handle issued by this world, or null.
  Object* Resolve(Handle handle) const;

  // Frame phases, called by Engine::RunFrame in this order.
  void FinishSceneLoad();
  void StartPhase();
  void UpdatePhase();
  void LateUpdatePhase();
  void FlushDestroyed();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();
  // Destroys every object at once, with OnDisable and OnDestroy (engine shut-down).
  void DestroyAll();

  // Called with each component that stops being active and enabled (its routines stop).
  void SetOnComponentDisabled(std::function<void(Component&)> callback) {
    onComponentDisabled_ = std::move(callback);
  }

 private:
  friend class Object;
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  Handle Register(Object& object);
  void Unregister(const Object& object);

  void Refresh(Component& component);
  void RefreshTree(SceneObject& object, bool parentActive);
  void BeginBuild() { ++building_; }
  void EndBuild();
  void DestroyNow(std::vector<Object*> marked);
  void FreeDestroyed();
  static bool IsFindable(const Component& component, bool includeInactive);
  // Every component that is a T, in the order added, found again only after components
  // came or went: the renderer and the input ask for the same few kinds every frame.
  template <class T>
  const std::vector<Component*>& ComponentsOfType() const;
  void ComponentsChanged() { ++componentsVersion_; }

  std::uint32_t id_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;  // every component, in the order added
  struct TypeIndex {
    std::uint64_t version = 0;
    std::vector<Component*> components;
  };
  mutable std::unordered_map<std::type_index, TypeIndex> byType_;
  std::uint64_t componentsVersion_ = 1;  // counts changes of components_
  std::vector<Handle> awakeQueue_;
  std::vector<Handle> startQueue_;
  std::vector<Handle> destroyQueue_;
  std::vector<Object*> doomed_;  // called back, waiting to be freed
  std::unordered_map<std::string, SceneBuilder> scenes_;
  SortingLayers sortingLayers_;
  std::string activeScene_;
  std::string pendingScene_;
  std::function<void(Component&)> onComponentDisabled_;
  int building_ = 0;
  bool flushing_ = false;
};

// ---- templates ----

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component");
  return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyPending()) continue;
    if (auto* found = dynamic_cast<T*>(c.get())) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (c->destroyPending()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (Transform* child : transform_.children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  found = GetComponents<T>();
  for (Transform* child : transform_.children()) {
    auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
const std::vector<Component*>& World::ComponentsOfType() const {
  TypeIndex& index = byType_[std::type_index(typeid(T))];
  if (index.version != componentsVersion_) {
    index.version = componentsVersion_;
    index.components.clear();
    for (Component* c : components_) {
      if (dynamic_cast<T*>(c)) index.components.push_back(c);
    }
  }
  return index.components;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Component* c : ComponentsOfType<T>()) {
    if (IsFindable(*c, includeInactive)) return dynamic_cast<T*>(c);
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (Component* c : ComponentsOfType<T>()) {
    if (IsFindable(*c, includeInactive)) found.push_back(dynamic_cast<T*>(c));
  }
  return found;
}

}  // namespace eng
