// The basket's display rule.
#include "screens/basket_look.h"

#include <algorithm>

#include "data/player_record.h"

// Clamps the count first, so text, bar, highlight and picture agree even for a negative or
// oversized count.
BasketLook BasketLook::Of(int32_t count) {
  const int32_t max = PlayerRecord::kBasketCarrotLimit;
  const int32_t carrots = std::clamp(count, 0, max);
  BasketLook look;
  look.countText = std::to_string(carrots) + "/" + std::to_string(max);
  look.fill = static_cast<float>(carrots) / static_cast<float>(max);
  look.full = carrots == max;
  // With a limit of 30, 1 to 9 give 1, 10 to 19 give 2, 20 to 29 give 3.
  const int level = carrots == 0 ? 0 : carrots == max ? 4 : 1 + std::min(carrots / 10, 2);
  look.picture = "basket/basket_" + std::to_string(level);
  return look;
}
