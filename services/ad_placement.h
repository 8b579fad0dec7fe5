// The places where the game shows ads, as one call each: the rewarded video of the hint
// panel and of the spin wheel (network A first, then B), and the interstitial moments of
// the result screen and the in-game lobby button (decided by UserData_Manager::Get_AdType).
#pragma once

#include <functional>
#include <string>

#include "data/ad_publisher_type.h"

// How a rewarded video ended for the player.
enum class REWARD_RESULT {
  Rewarded,     // watched to the end: grant the reward (exactly once per show)
  NotRewarded,  // closed early or skipped: nothing is granted, the caller's state stays
  NoVideo,      // neither network had one, or it failed to show: tell the player (SI_023)
};

class AdPlacement {
 public:
  using RewardDone = std::function<void(REWARD_RESULT)>;

  // True when network A has a rewarded ad loaded or network B's rewarded video is ready.
  static bool IsReady_Rewarded();
  // The rewarded flow: network A if loaded, else (or when A fails to show it) network B if
  // ready. `onDone` runs exactly once, in a later frame, on the main thread, except with
  // NoVideo when neither network has a video, which it reports at once.
  static void Show_Rewarded(RewardDone onDone);

  // The hint panel's video button and the spin wheel's video spin.
  static void Hint_Video(RewardDone onDone) { Show_Rewarded(std::move(onDone)); }
  static void Spin_Video(RewardDone onDone) { Show_Rewarded(std::move(onDone)); }

  // Asks Get_AdType and shows the interstitial of the network it picks; returns the pick.
  static AD_PUBLISHIER_TYPE Show_Interstitial_IfDue();

  // The texts a caller shows: no video available now (SI_023), and a video not watched to
  // the end (SI_034), in the player's language.
  static std::string NoVideo_Text();
  static std::string NotRewarded_Text();
};
