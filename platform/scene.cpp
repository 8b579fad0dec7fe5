// The scene tree: registry of handles, objects and components with their lifecycle,
// deferred destruction, scene loading and searches. The order of calls is documented at
// the top of scene.h.
#include "platform/scene.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

// ---- guarded calls ----

namespace {
// Game code that throws loses that one call, with a log line; the frame goes on.
template <class F>
void Guarded(std::string_view what, const std::string& objectName, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogError(std::string(what) + " on '" + objectName + "' failed: " + e.what());
  } catch (...) {
    LogError(std::string(what) + " on '" + objectName + "' failed: unknown exception");
  }
}
}  // namespace

// The method name is turned into text for the log, and the component expression is expanded twice,
// so it must have no side effects. The lambda captures by reference, which holds because Guarded
// calls it before returning.
#define TOVELIN_CALL(component, method, ...) \
  Guarded(#method, (component).gameObject().name, [&] { (component).method(__VA_ARGS__); })

// ---- layers ----

void SetLayerRecursively(Transform& root, int layer) {
  root.gameObject().layer = layer;
  for (Transform* child : root.children()) SetLayerRecursively(*child, layer);
}

// ---- handles ----

Object::Object() {
  if (Engine* engine = CurrentEngine()) {
    registry_ = &engine->world();
    handle_ = registry_->Register(*this);
  }
}

Object::~Object() {
  if (registry_) registry_->Unregister(*this);
}

namespace detail {
Object* ResolveHandle(Handle handle) {
  if (!handle.valid()) return nullptr;
  Engine* engine = CurrentEngine();
  return engine ? engine->world().Resolve(handle) : nullptr;
}
}  // namespace detail

namespace {
std::atomic<std::uint32_t> nextWorldId{1};
}

// Each world takes its own number, so a handle kept from an earlier world fails in Resolve even
// when its index and generation match.
World::World() : id_(nextWorldId++) {}

World::~World() { DestroyAll(); }

Handle World::Register(Object& object) {
  std::uint32_t index;
  // Freed slots are reused before the table grows. If slot 3 is freed at generation 5, it moves to
  // 6, so an old handle {3, 5} resolves to null while the next object there gets {3, 6}.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = &object;
  return {index, slots_[index].generation, id_};
}

void World::Unregister(const Object& object) {
  Handle h = object.handle_;
  if (h.world != id_ || h.index >= slots_.size()) return;
  Slot& slot = slots_[h.index];
  if (slot.object != &object) return;
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 means "no object"
  freeSlots_.push_back(h.index);
}

Object* World::Resolve(Handle handle) const {
  if (handle.world != id_ || handle.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

// ---- components and objects ----

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Attach sets owner_, only the flag changes; Attach calls Refresh itself and the flag
  // takes effect there.
  if (owner_) owner_->world().Refresh(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy_ && !doomed_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetEngine().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { GetEngine().routines().Stop(handle); }
void Component::StopAllRoutines() { GetEngine().routines().StopAllOwnedBy(*this); }

SceneObject::SceneObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world) {}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (doomed_) return;
  // A root counts as having an active parent. The flag set above is kept even if an ancestor is
  // inactive, and takes effect when RefreshTree next comes down from there.
  Transform* parent = transform_.parent();
  world_->RefreshTree(*this, parent ? parent->gameObject().activeInHierarchy_ : true);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = this;
  // A component added to an object already marked for destruction inherits the mark, so the start
  // and update phases skip it.
  added.destroyPending_ = destroyPending();
  components_.push_back(std::move(component));
  world_->components_.push_back(&added);
  world_->ComponentsChanged();
  world_->Refresh(added);
  return added;
}

// ---- the world ----

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  auto* object = new SceneObject(*this, std::move(name));
  objects_.emplace_back(object);
  roots_.push_back(object);
  if (parent) object->transform_.SetParent(parent, false);
  return *object;
}

SceneObject& World::Instantiate(const Template& objectTemplate, Transform* parent) {
  if (!objectTemplate) {
    LogError("Instantiate: empty template; made an empty object instead");
    return CreateObject("Missing template", parent);
  }
  BeginBuild();
  SceneObject* made = nullptr;
  // A throwing template is caught here, so EndBuild below still runs and building_ stays balanced;
  // a null `made` then yields a placeholder, and the caller always gets an object.
  Guarded("Instantiate", parent ? parent->gameObject().name : "the root",
          [&] { made = &objectTemplate(parent); });
  EndBuild();
  return made ? *made : CreateObject("Broken template", parent);
}

void World::EndBuild() {
  // Builds nest: only the outermost one releases the queued Awake calls, when the whole tree is in
  // place.
  if (--building_ > 0) return;
  // The queue is taken out first because an Awake may itself instantiate and fill awakeQueue_
  // again. Handles rather than pointers let components freed meanwhile drop out.
  std::vector<Handle> queue = std::move(awakeQueue_);
  awakeQueue_.clear();
  for (Handle h : queue) {
    auto* c = dynamic_cast<Component*>(Resolve(h));
    if (!c) continue;
    c->awakeQueued_ = false;
    Refresh(*c);
  }
}

// Compares what the component should be (enabled, on an active object, not doomed) with live_, the
// last state reported to it, and sends the one callback that closes the gap. Awake comes first and
// waits until the object is active; a disabled component on an active object still gets it.
void World::Refresh(Component& c) {
  if (c.doomed_) return;
  if (!c.awoken_) {
    if (!c.owner_->activeInHierarchy_) return;
    if (building_ > 0) {
      if (!c.awakeQueued_) {
        c.awakeQueued_ = true;
        awakeQueue_.push_back(c.handle());
      }
      return;
    }
    // Set before the call, so a Refresh from within Awake does not run Awake twice.
    c.awoken_ = true;
    TOVELIN_CALL(c, Awake);
  }
  // Computed after Awake, which may have disabled the component or deactivated its object.
  bool want = c.enabled_ && c.owner_->activeInHierarchy_ && !c.doomed_;
  if (want && !c.live_) {
    c.live_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(c.handle());
    }
    TOVELIN_CALL(c, OnEnable);
  } else if (!want && c.live_) {
    c.live_ = false;
    if (onComponentDisabled_) onComponentDisabled_(c);
    TOVELIN_CALL(c, OnDisable);
  }
}

void World::RefreshTree(SceneObject& object, bool parentActive) {
  if (object.doomed_) return;
  bool now = parentActive && object.activeSelf_;
  // An unchanged state ends the descent: deactivating a parent whose child was already off by its
  // own flag touches nothing below that child.
  if (now == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = now;
  // Indexes, not iterators: callbacks may add components or children.
  for (size_t i = 0; i < object.components_.size(); ++i) Refresh(*object.components_[i]);
  // A copy, since callbacks may reparent; the parent_ check skips children that have moved away,
  // and the current activeInHierarchy_ is passed on in case a callback changed it.
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children) {
    if (child->parent_ == &object.transform_) {
      RefreshTree(child->gameObject(), object.activeInHierarchy_);
    }
  }
}

void World::Destroy(Object* object) {
  if (!object || object->destroyPending_ || object->doomed_) return;
  if (auto* so = dynamic_cast<SceneObject*>(object)) {
    std::vector<SceneObject*> stack{so};
    while (!stack.empty()) {
      SceneObject* at = stack.back();
      stack.pop_back();
      // The whole subtree is marked at once so updates and searches skip it, but only the top
      // object is queued; DestroyNow finds the rest by walking the tree.
      at->destroyPending_ = true;
      for (auto& c : at->components_) c->destroyPending_ = true;
      for (Transform* child : at->transform_.children_) stack.push_back(&child->gameObject());
    }
  } else {
    object->destroyPending_ = true;
  }
  destroyQueue_.push_back(object->handle());
}

void World::DontDestroyOnLoad(SceneObject& object) {
  if (object.transform_.parent()) {
    LogWarning("DontDestroyOnLoad: '" + object.name +
               "' is not a root object; only whole trees survive");
    return;
  }
  object.survivesLoad_ = true;
}

// Runs the closing callbacks and collects the dead in doomed_; FreeDestroyed releases the memory
// later. Null entries come from handles that no longer resolve, and objects already taken along
// with their parent are recognised by their doomed_ flag.
void World::DestroyNow(std::vector<Object*> marked) {
  for (Object* target : marked) {
    if (!target || target->doomed_) continue;
    if (auto* so = dynamic_cast<SceneObject*>(target)) {
      // Children before their parent: a post-order walk of the tree as it is now.
      std::vector<SceneObject*> order;
      std::vector<std::pair<SceneObject*, size_t>> stack{{so, 0}};
      while (!stack.empty()) {
        auto& [at, next] = stack.back();
        if (next < at->transform_.children_.size()) {
          // next++ has to be stored before push_back, which may move the vector and leave both
          // references dangling. With A holding B and D, and B holding C, the order is C, B, D, A.
          SceneObject* child = &at->transform_.children_[next++]->gameObject();
          stack.push_back({child, 0});
        } else {
          order.push_back(at);
          stack.pop_back();
        }
      }
      for (SceneObject* o : order) {
        if (o->doomed_) continue;
        o->destroyPending_ = true;
        // The components of an object get OnDisable before the first of them gets OnDestroy.
        // Indexes are used because a callback may attach another component.
        for (size_t i = 0; i < o->components_.size(); ++i) {
          Component& c = *o->components_[i];
          c.destroyPending_ = true;
          if (c.live_) {
            c.live_ = false;
            if (onComponentDisabled_) onComponentDisabled_(c);
            TOVELIN_CALL(c, OnDisable);
          }
        }
        o->doomed_ = true;
        // Cleared before OnDestroy runs, so a component attached by that callback gets neither
        // Awake nor OnEnable.
        o->activeInHierarchy_ = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
          Component& c = *o->components_[i];
          if (c.doomed_) continue;
          c.doomed_ = true;
          // A second call to the hook covers work begun during OnDisable; doomed_ now makes
          // isActiveAndEnabled() false, so RoutineScheduler::Start refuses anything later.
          if (onComponentDisabled_) onComponentDisabled_(c);
          if (c.awoken_) TOVELIN_CALL(c, OnDestroy);
        }
        doomed_.push_back(o);
      }
    } else if (auto* c = dynamic_cast<Component*>(target)) {
      if (c->live_) {
        c->live_ = false;
        if (onComponentDisabled_) onComponentDisabled_(*c);
        TOVELIN_CALL(*c, OnDisable);
      }
      c->doomed_ = true;
      if (onComponentDisabled_) onComponentDisabled_(*c);
      if (c->awoken_) TOVELIN_CALL(*c, OnDestroy);
      doomed_.push_back(c);
    }
  }
}

void World::FlushDestroyed() {
  // A flush requested from one of the callbacks returns here; the running loop picks up whatever
  // was queued.
  if (flushing_) return;
  flushing_ = true;
  while (!destroyQueue_.empty()) {
    std::vector<Handle> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<Object*> marked;
    marked.reserve(queue.size());
    for (Handle h : queue) marked.push_back(Resolve(h));
    DestroyNow(std::move(marked));
    // Searched only when the queue has run dry; each find is queued and so causes another round,
    // until no live child hangs under a dying parent.
    if (destroyQueue_.empty() && !doomed_.empty()) {
      // Objects put under a dying parent by its own callbacks go with it.
      for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        Transform* parent = o.transform_.parent_;
        if (!o.doomed_ && parent && parent->owner_->doomed_) {
          o.destroyPending_ = false;  // so Destroy takes it even if it was marked already
          Destroy(&o);
        }
      }
    }
  }
  FreeDestroyed();
  flushing_ = false;
}

void World::FreeDestroyed() {
  if (doomed_.empty()) return;
  doomed_.clear();
  // Lists first, memory last: destructors then see a consistent world.
  std::vector<std::unique_ptr<Component>> freedComponents;
  std::vector<std::unique_ptr<SceneObject>> freedObjects;
  // owner_ is checked too, because a component attached during its owner's OnDestroy is not doomed
  // itself. This must precede the moves below, while both are still in memory.
  std::erase_if(components_, [](Component* c) { return c->doomed_ || c->owner_->doomed_; });
  ComponentsChanged();
  for (auto& object : objects_) {
    if (object->doomed_) {
      Transform* parent = object->transform_.parent_;
      if (parent && !parent->owner_->doomed_) std::erase(parent->children_, &object->transform_);
      continue;
    }
    // Lone components of objects that live on.
    auto& list = object->components_;
    for (auto& c : list) {
      if (c->doomed_) freedComponents.push_back(std::move(c));
    }
    std::erase(list, nullptr);
  }
  std::erase_if(roots_, [](SceneObject* o) { return o->doomed_; });
  for (auto& object : objects_) {
    if (object->doomed_) freedObjects.push_back(std::move(object));
  }
  std::erase(objects_, nullptr);
}

void World::DestroyAll() {
  // OnDestroy may make new objects; after a few rounds the rest go without callbacks.
  for (int round = 0; round < 4 && !objects_.empty(); ++round) {
    std::vector<SceneObject*> roots = roots_;
    // Roots marked survivesLoad_ are included here, unlike in FinishSceneLoad; children go with
    // their roots.
    for (SceneObject* root : roots) Destroy(root);
    FlushDestroyed();
  }
  if (!objects_.empty()) {
    LogWarning("World: objects made while shutting down were freed without OnDestroy");
    for (auto& object : objects_) {
      object->doomed_ = true;
      for (auto& c : object->components_) c->doomed_ = true;
    }
    components_.clear();
    ComponentsChanged();
    roots_.clear();
    objects_.clear();
  }
  awakeQueue_.clear();
  startQueue_.clear();
  destroyQueue_.clear();
}

bool World::IsFindable(const Component& c, bool includeInactive) {
  if (c.destroyPending() || c.doomed_) return false;
  return includeInactive || c.owner_->activeInHierarchy_;
}

SceneObject* World::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy_ && !object->destroyPending() && object->name == name) {
      return object.get();
    }
  }
  return nullptr;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const { return scenes_.count(std::string(name)) > 0; }

bool World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    LogError("LoadScene: no scene named '" + name + "'");
    return false;
  }
  pendingScene_ = name;
  return true;
}

void World::FinishSceneLoad() {
  if (pendingScene_.empty()) return;
  // Taken out before any callback runs, so a LoadScene called during the change is kept for the
  // next FinishSceneLoad.
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  std::vector<SceneObject*> roots = roots_;
  for (SceneObject* root : roots) {
    if (!root->survivesLoad_) Destroy(root);
  }
  FlushDestroyed();
  activeScene_ = name;
  SceneBuilder builder = scenes_[name];  // a copy: the builder may register scenes
  BeginBuild();
  if (builder) Guarded("Building the scene", name, builder);
  EndBuild();
}

void World::StartPhase() {
  // Components enabled by a Start callback land in the emptied startQueue_ and wait for the next
  // call.
  std::vector<Handle> queue = std::move(startQueue_);
  startQueue_.clear();
  for (Handle h : queue) {
    auto* c = dynamic_cast<Component*>(Resolve(h));
    if (!c) continue;
    // Cleared even if the component is skipped below: one disabled before its Start is queued
    // again by Refresh when it is next enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->live_ || c->destroyPending()) continue;
    c->started_ = true;
    TOVELIN_CALL(*c, Start);
  }
}

void World::UpdatePhase() {
  // Fixed up front: components attached by an Update are appended behind count and join in the
  // next pass.
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->live_ && !c->destroyPending_ && !c->noUpdate_) {
      TOVELIN_CALL(*c, Update);
    }
  }
}

void World::LateUpdatePhase() {
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->live_ && !c->destroyPending_ && !c->noLateUpdate_) {
      TOVELIN_CALL(*c, LateUpdate);
    }
  }
}

void World::BroadcastApplicationPause(bool paused) {
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // Disabled components are told too, as awoken_ is tested and not live_.
    if (c->awoken_ && !c->doomed_) TOVELIN_CALL(*c, OnApplicationPause, paused);
  }
}

void World::BroadcastApplicationQuit() {
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->awoken_ && !c->doomed_) TOVELIN_CALL(*c, OnApplicationQuit);
  }
}

}  // namespace eng
