// Which ad network an interstitial decision picked. Value 1 is reserved and never produced.
#pragma once

#include <cstdint>

enum AD_PUBLISHIER_TYPE : int32_t {
  APT_NONE = 0,
  APT_NETWORK_A = 2,
  APT_NETWORK_B = 3,
  APT_COUNT = 4,
};
