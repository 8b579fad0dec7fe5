// The one rule for showing the carrot basket, wherever it appears (the lobby's basket panel,
// the result screen): "c/30", a bar filled c/30, the highlight at 30 and a picture by how
// full the basket is.
#pragma once

#include <cstdint>
#include <string>

// What the basket looks like with `count` carrots (kept to 0 ... 30).
struct BasketLook {
  std::string countText;  // "12/30"
  float fill = 0;         // 0 ... 1
  bool full = false;      // the highlight is shown
  std::string picture;    // basket_0 (empty) ... basket_4 (full)

  static BasketLook Of(int32_t count);
};
