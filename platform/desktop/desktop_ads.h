// The desktop stand-ins of ad networks A and B: house ads that promote the game's own modes,
// the spin wheel and the basket, drawn on a canvas above everything else. Whether a network
// fills, has nothing, or fails is read from TOVELIN_ADS_A / TOVELIN_ADS_B ("fill", "nofill",
// "fail"; default "fill"). Results are delivered kDeliveryFrames frames after the call.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads.h"
#include "platform/environment.h"

namespace eng::desktop {

// fill: requests load and shows work. nofill: every request fails to load ("No fill"), and
// network B has no placement ready. fail: requests load, but every show fails.
enum class AdFill { Fill, NoFill, Fail };

// "fill", "nofill", "fail" (any case); unset gives Fill; anything else gives Fill with a log line.
AdFill ParseAdFill(const std::optional<std::string>& value, const char* variable);

// Frames between a call and the event it causes.
inline constexpr int kDeliveryFrames = 3;
// Seconds of a rewarded "video" (unscaled time), and how long the finished card stays.
inline constexpr float kVideoSeconds = 5.0f;
inline constexpr float kFinishedCardSeconds = 0.5f;
// Sorting order of the ad canvas: above every canvas of the game.
inline constexpr int kAdCanvasOrder = 5000;

// Network B's `rewardedPlacement` pays a reward; its other placements are interstitials
// (a phone network knows this from the placements' set-up). Without one named, every
// placement is taken to pay.
std::shared_ptr<ads::NetworkA> MakeDesktopNetworkA(AdFill fill);
std::shared_ptr<ads::NetworkB> MakeDesktopNetworkB(AdFill fill, std::string rewardedPlacement = {});
// From TOVELIN_ADS_A and TOVELIN_ADS_B.
std::shared_ptr<ads::NetworkA> MakeDesktopNetworkA(const EnvLookup& env);
std::shared_ptr<ads::NetworkB> MakeDesktopNetworkB(const EnvLookup& env,
                                                   std::string rewardedPlacement);

// Names of the objects the stand-ins show, for tests and scripts.
inline constexpr const char* kBannerObject = "HouseAd_Banner";
inline constexpr const char* kInterstitialObject = "HouseAd_Interstitial";
inline constexpr const char* kRewardedObject = "HouseAd_Rewarded";
inline constexpr const char* kCloseButtonObject = "HouseAd_Close";
// Canvas points (origin at the centre, y up) of the close buttons of the full-screen cards.
inline constexpr float kCloseX = 262, kCloseY = 412;

}  // namespace eng::desktop
