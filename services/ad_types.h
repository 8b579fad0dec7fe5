// The ad kinds of network B's placements (VideoAdManager::IsReady).
#pragma once

#include <cstdint>

enum ADS_TYPE : int32_t {
  BANNER = 0,
  INTER = 1,
  REWARD = 2,
  NONE = 3,
};
