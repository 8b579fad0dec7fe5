// The per-class accessor of scene managers that keep their first instance for the whole run
// (SoundPlayer, CloudSaveManager): the class holds a static Ref named sInstance, its
// accessor calls FindOrCreateInstance, and its Awake calls KeepFirstInstance.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/scene.h"

// The registered instance; else one found among the loaded scenes; else a new scene object
// called `objectName` with a T added. Null only without an engine.
template <class T>
T* FindOrCreateInstance(const eng::Ref<T>& sInstance, std::string_view objectName) {
  if (T* registered = sInstance.get()) return registered;
  eng::Engine* engine = eng::CurrentEngine();
  if (engine == nullptr) return nullptr;
  if (T* found = engine->world().template FindObjectOfType<T>()) return found;
  eng::SceneObject& object = engine->world().CreateObject(std::string(objectName));
  return &object.AddComponent<T>();
}

// For T's Awake: the first instance of the run registers and survives scene changes (true);
// a later copy, as a scene of its own may hold, removes its scene object (false).
template <class T>
bool KeepFirstInstance(eng::Ref<T>& sInstance, T& self) {
  if (!sInstance) {
    sInstance = &self;
    eng::DontDestroyOnLoad(self.gameObject());
    return true;
  }
  if (sInstance.get() != &self) eng::Destroy(&self.gameObject());
  return false;
}
