// A small random generator with a fixed algorithm (SplitMix64), so that a seed gives the same
// stages with every compiler and standard library.
#pragma once

#include <cstdint>

class StageRandom {
 public:
  explicit StageRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number from 0 to bound - 1 (bound > 0).
  int Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }
  // A number from low to high inclusive.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  // True with the given chance from 0 to 1.
  bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

 private:
  uint64_t state_;
};
