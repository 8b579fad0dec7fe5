// The carrot basket rule of the player record.
#include "data/user_info.h"

#include <limits>

int32_t ZT_sUserInfo::Add_Carrot_To_Basket(int32_t nCount) {
  if (CarrotBasketCount_ < Const::MAX_BASKET_CARROT_COUNT) {
    // Saturate instead of overflowing on absurd counts.
    const int64_t sum = int64_t{CarrotBasketCount_} + nCount;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    CarrotBasketCount_ = static_cast<int32_t>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
  }
  return CarrotBasketCount_;
}
