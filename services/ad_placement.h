// The places where the game shows ads, as one call each: the rewarded video of the hint
// panel and of the spin wheel (network A first, then B), and the interstitial moments of
// the result screen and the in-game lobby button (paced by InterstitialPacing).
#pragma once

#include <functional>
#include <string>

#include "services/interstitial_pacing.h"

// How a rewarded video ended for the player.
enum class RewardOutcome {
  Rewarded,     // watched to the end: grant the reward (exactly once per show)
  NotRewarded,  // closed early or skipped: nothing is granted, the caller's state stays
  NoVideo,      // neither network had one, or it failed to show: tell the player (SI_023)
};

class AdPlacement {
 public:
  using RewardDone = std::function<void(RewardOutcome)>;

  // True when network A has a rewarded ad loaded or network B's rewarded video is ready.
  static bool IsRewardedVideoReady();
  // The rewarded flow: network A if loaded, else (or when A fails to show it) network B if
  // ready. `onDone` runs exactly once, in a later frame, on the main thread, except with
  // NoVideo when neither network has a video, which it reports at once.
  static void ShowRewardedVideo(RewardDone onDone);

  // The hint panel's video button.
  static void ShowHintVideo(RewardDone onDone) { ShowRewardedVideo(std::move(onDone)); }

  // Asks InterstitialPacing and shows the interstitial of the network it picks; returns the pick.
  static InterstitialPick ShowInterstitialIfDue();

  // The texts a caller shows: no video available now (SI_023), and a video not watched to
  // the end (SI_034), in the player's language.
  static std::string NoVideoText();
  static std::string NotRewardedText();
};
