// Identity of everything that can be destroyed (scene objects and components): a handle of
// slot index and generation in the world's registry, and Ref<T>, the weak handle that reads
// as null once its object is gone. A stale handle is detected, never followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

class World;

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no object
  std::uint32_t world = 0;       // which world issued it, so handles never cross engines

  constexpr bool valid() const { return generation != 0; }
  constexpr bool operator==(const Handle&) const = default;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // True from Destroy() until the end-of-frame flush frees the object.
  bool destroyPending() const { return destroyPending_; }

 protected:
  // Registers with the current engine's world; without an engine the handle stays invalid.
  Object();

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class SceneObject;
  Handle handle_;
  World* registry_ = nullptr;  // the world that issued the handle
  bool destroyPending_ = false;
  bool doomed_ = false;  // OnDestroy has been called; freed at the end of the flush
};

namespace detail {
// The live object behind a handle in the current engine, or null.
Object* ResolveHandle(Handle handle);
}  // namespace detail

// A weak handle to an Object of type T. Reads as null once the object is destroyed (after
// the end-of-frame flush). Cheap to copy; keep these, never raw pointers, across frames.
template <class T>
class Ref {
  static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from eng::Object");

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->handle() : Handle{}) {}
  Ref(T& object) : handle_(object.handle()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle()) {}

  T* get() const { return static_cast<T*>(detail::ResolveHandle(handle_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // The same object as another type (null when it is not one).
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(get())));
  }

  Handle handle() const { return handle_; }
  void Reset() { handle_ = {}; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return handle_ == other.handle();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  Handle handle_;
};

// A callback that runs `method` on the object if it still lives when the callback runs
// (a button press, a tween's end, a service's answer), and does nothing once it is gone.
template <class T, class R, class... Args>
std::function<void(Args...)> Bind(Ref<T> object, R (T::*method)(Args...)) {
  return [object, method](Args... args) {
    if (T* target = object.get()) (target->*method)(std::forward<Args>(args)...);
  };
}
template <class T, class R, class... Args>
std::function<void(Args...)> Bind(T* object, R (T::*method)(Args...)) {
  return Bind(Ref<T>(object), method);
}

}  // namespace eng

template <>
struct std::hash<eng::Handle> {
  std::size_t operator()(const eng::Handle& h) const noexcept {
    // Mixed in 64 bits, then narrowed: size_t has only 32 bits in the browser (wasm32).
    const std::uint64_t mixed = (static_cast<std::uint64_t>(h.index) << 32) ^ h.generation ^
                                (static_cast<std::uint64_t>(h.world) << 20);
    return static_cast<std::size_t>(mixed);
  }
};
