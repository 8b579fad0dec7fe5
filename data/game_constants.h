// The spin wheel's waits: a day between free spins and between video spins. They belong
// with the lobby's spin clock, which is their only reader.
#pragma once

#include <cstdint>

class GameConstants {
 public:
  static constexpr int32_t kFreeSpinWaitSeconds = 86400;
  static constexpr int32_t kAdSpinWaitSeconds = 86400;
};
