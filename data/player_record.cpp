// The carrot basket rule of the player record.
#include "data/player_record.h"

#include <limits>

int32_t PlayerRecord::AddCarrotsToBasket(int32_t count) {
  if (basketCarrots < kBasketCarrotLimit) {
    // Saturate instead of overflowing on absurd counts.
    const int64_t sum = int64_t{basketCarrots} + count;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    basketCarrots = static_cast<int32_t>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
  }
  return basketCarrots;
}
