// "AdsDemo": a scene for looking at the advertising and the message popup as a player meets
// them: the house banner, the native card (or the basket when no native ad fills), and
// buttons that open an interstitial, a rewarded video and a two-action message.
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view kAdsDemoScene = "AdsDemo";
// Canvas points (y up) of the scene's buttons; scripts tap them at (360, 640 - y).
inline constexpr float kAdsDemoInterstitialY = -170;
inline constexpr float kAdsDemoRewardedY = -290;
inline constexpr float kAdsDemoMessageY = -410;
inline constexpr float kAdsDemoNetworkBVideoY = -530;

void BuildAdsDemoScene();

}  // namespace app
