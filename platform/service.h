// The services of a run (the player record, strings, sounds, ads, cloud, ...), owned by the
// engine. Each type has at most one service, made on first use or put in by the app (which
// chooses the platform's clients), kept until the engine shuts down, and destroyed after the
// scene objects in the reverse order of making. A test's fresh engine has fresh services.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

// The base of a service that takes part in the frame and in the application's events. A
// service that needs none of them need not derive from it.
class Service {
 public:
  virtual ~Service() = default;
  // Once per frame, after the components' Update.
  virtual void Update() {}
  // The app was sent to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The app is closing; the services still all exist.
  virtual void OnApplicationQuit() {}
  // True while the service waits for something it checks in Update (an answer due next
  // frame, a deadline): the frame loop keeps running frames instead of sleeping.
  virtual bool IsBusy() const { return false; }
};

// Lets callbacks that may arrive after their owner is gone (from a client that outlives a
// service) find out: a member of the owner; its handles read null once the owner is
// destroyed. The single-threaded counterpart of a scene object's Ref.
template <class T>
class Lifetime {
 public:
  class Handle {
   public:
    T* get() const {
      std::shared_ptr<T*> alive = token_.lock();
      return alive ? *alive : nullptr;
    }

   private:
    friend class Lifetime;
    explicit Handle(std::weak_ptr<T*> token) : token_(std::move(token)) {}
    std::weak_ptr<T*> token_;
  };

  explicit Lifetime(T* owner) : token_(std::make_shared<T*>(owner)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  Handle handle() const { return Handle(token_); }

 private:
  std::shared_ptr<T*> token_;
};

class ServiceRegistry {
 public:
  ServiceRegistry() = default;
  ~ServiceRegistry() { Clear(); }
  ServiceRegistry(const ServiceRegistry&) = delete;
  ServiceRegistry& operator=(const ServiceRegistry&) = delete;

  // The service of type T, or null when there is none.
  template <class T>
  T* Find() const {
    for (const Entry& entry : entries_) {
      if (entry.type == typeid(T)) return static_cast<T*>(entry.object.get());
    }
    return nullptr;
  }

  // The same, shared: for a holder that must keep it even past a replacement.
  template <class T>
  std::shared_ptr<T> FindShared() const {
    for (const Entry& entry : entries_) {
      if (entry.type == typeid(T)) return std::static_pointer_cast<T>(entry.object);
    }
    return nullptr;
  }

  // The service of type T, made with T() on first use.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    // T's constructor may ask for other services; it is added once it is whole.
    BeginMaking(typeid(T));
    auto made = std::make_shared<T>();
    EndMaking(typeid(T));
    return Put<T>(std::move(made));
  }

  // Puts `service` in as the T of this run, in place of an earlier one (which is destroyed).
  template <class T>
  T& Put(std::shared_ptr<T> service) {
    T& ref = *service;
    Service* frame = nullptr;
    if constexpr (std::is_base_of_v<Service, T>) frame = service.get();
    Replace(Entry{typeid(T), std::shared_ptr<void>(service, service.get()), frame});
    return ref;
  }

  // Removes the T of this run, if any.
  template <class T>
  void Remove() {
    Replace(Entry{typeid(T), nullptr, nullptr});
  }

  void UpdateAll();
  bool AnyBusy() const;
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  // Destroys every service, the last made first.
  void Clear();

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> object;
    Service* frame;  // null when the service takes no part in the frame
  };
  void Replace(Entry entry);
  // Catches a service whose constructor asks for itself (it would be made twice).
  void BeginMaking(std::type_index type);
  void EndMaking(std::type_index type);

  std::vector<Entry> entries_;
  std::vector<std::type_index> making_;
};

}  // namespace eng
