// The lobby's random numbers, all from the system's one seeded generator (so a fixed seed
// replays a lobby exactly); a generator of its own stands in when no system is set.
#pragma once

#include <cstdint>

#include "platform/engine.h"
#include "platform/system.h"

namespace lobby_random {

inline eng::Random& Generator() {
  if (eng::Engine* engine = eng::CurrentEngine()) {
    if (eng::System* system = engine->system()) return system->random();
  }
  static eng::Random fallback(1);
  return fallback;
}
// An integer in min ... max, both included.
inline std::int32_t Between(std::int32_t min, std::int32_t max) {
  return Generator().Range(min, max + 1);
}
// A real number in min ... max.
inline float Real(float min, float max) { return Generator().Range(min, max); }

}  // namespace lobby_random
