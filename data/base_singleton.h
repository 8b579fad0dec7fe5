// BaseSingleton<T>: a plain (non-scene) manager made on the first read of T::Instance() with
// its parameterless constructor and kept for the rest of the run.
#pragma once

#include <memory>

template <class T>
class BaseSingleton {
 public:
  static inline std::unique_ptr<T> instance;

  static T& Instance() {
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }

  // For tests, which stand for many runs in one process: the next read makes a fresh T.
  static void ResetInstanceForTesting() { instance.reset(); }

 protected:
  BaseSingleton() = default;
};
