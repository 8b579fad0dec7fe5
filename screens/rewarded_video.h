// RewardedVideo: the rewarded video with what the player is told, in one call for the
// hint panel's video button and the spin wheel's video spin. A press on a video button
// always ends in the reward or in a message, never in nothing.
#pragma once

#include <functional>

#include "services/ad_placement.h"

class RewardedVideo {
 public:
  // Network A first, then B. `onReward` runs once, in a later frame, when the video was
  // watched to the end; hold Refs in it, as the scene may have changed by then. No video
  // on either network, or one that fails to show: the scene's popup shows `noVideoText`
  // (SI_023 when empty). A video closed early: the popup says no reward was given (SI_034).
  // `onNoReward` (may be empty) runs in those two cases, for a caller that must re-enable
  // its button.
  static void Show(std::function<void()> onReward, std::function<void()> onNoReward = nullptr,
                   const std::string& noVideoText = "");
};
