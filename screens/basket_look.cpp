// The basket's display rule.
#include "screens/basket_look.h"

#include <algorithm>

#include "data/player_record.h"

BasketLook BasketLook::Of(int32_t count) {
  const int32_t max = PlayerRecord::kBasketCarrotLimit;
  const int32_t c = std::clamp(count, 0, max);
  BasketLook d;
  d.countText = std::to_string(c) + "/" + std::to_string(max);
  d.fill = static_cast<float>(c) / static_cast<float>(max);
  d.full = c == max;
  const int level = c == 0 ? 0 : c == max ? 4 : 1 + std::min(c / 10, 2);
  d.picture = "basket/basket_" + std::to_string(level);
  return d;
}
