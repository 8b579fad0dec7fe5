// MonoSingleton<T>: a manager that is a scene component, reached through T::Instance().
// The first read finds the one in the loaded scenes or makes "(singleton) T" for it; after
// the app's quit notification every read gives null, so nothing is recreated at shutdown.
// Making the object survive scene changes is left to T's own Awake.
#pragma once

#include <string>

#include "data/type_name.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

template <class T>
class MonoSingleton : public eng::Component {
 public:
  // The cached instance (always a T); reads null once its object is destroyed. It is held as
  // a Component handle because T is not yet complete where this base is instantiated.
  static inline eng::Ref<eng::Component> _instance;
  // Set by the quit notification; stays set for the rest of the run.
  static inline bool applicationIsQuitting = false;

  static T* Instance() {
    if (applicationIsQuitting) {
      eng::LogWarning("[Singleton] Instance '" + std::string(TypeNameOf<T>()) +
                      "' already destroyed on application quit. Won't create again - returning "
                      "null.");
      return nullptr;
    }
    if (!_instance) {
      eng::Engine* engine = eng::CurrentEngine();
      if (engine == nullptr) return nullptr;
      _instance = static_cast<eng::Component*>(engine->world().template FindObjectOfType<T>());
      if (engine->world().template FindObjectsOfType<T>().size() > 1) {
        eng::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
        return Cached();
      }
      if (!_instance) {
        eng::SceneObject& singleton =
            engine->world().CreateObject("(singleton) " + std::string(TypeNameOf<T>()));
        _instance = static_cast<eng::Component*>(&singleton.AddComponent<T>());
      }
    }
    return Cached();
  }

  // A T that handles the quit notification itself calls this one too.
  void OnApplicationQuit() override {
    applicationIsQuitting = true;
    _instance = nullptr;
  }

 private:
  static T* Cached() { return static_cast<T*>(_instance.get()); }
};
