// The ad kinds of network B's placements (NetworkBAds::IsReady).
#pragma once

enum class NetworkBPlacement { Banner, Interstitial, RewardedVideo };
